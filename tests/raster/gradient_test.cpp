#include "raster_test_util.h"

#include <cmath>
#include <string>
#include <vector>

using namespace LedControl;

namespace {

// The documented mix at parameter t: q = round(t * 65536), colours through linear light,
// alpha on a 16-bit scale keeping the high byte.
TBGRAPixel RefGradient(TBGRAPixel c1, TBGRAPixel c2, double t)
{
    if (t <= 0)
        return c1;
    if (t >= 1)
        return c2;
    const std::uint64_t q = std::uint64_t(std::llround(t * 65536));
    auto mix = [&](std::uint8_t a, std::uint8_t b) {
        const std::uint64_t lin =
            (std::uint64_t(GammaExpansion(a)) * (65536 - q) + std::uint64_t(GammaExpansion(b)) * q + 32768) / 65536;
        return GammaCompression(std::uint16_t(lin));
    };
    const std::uint64_t a16 = (c1.alpha * 257ull * (65536 - q) + c2.alpha * 257ull * q + 32768) / 65536;
    return BGRA(mix(c1.red, c2.red), mix(c1.green, c2.green), mix(c1.blue, c2.blue), std::uint8_t(a16 >> 8));
}

double RefT(TGradientType type, TPointF o1, TPointF o2, double x, double y)
{
    const double dx = o2.x - o1.x, dy = o2.y - o1.y;
    if (type == TGradientType::gtRadial)
        return std::hypot(x - o1.x, y - o1.y) / std::hypot(dx, dy);
    return ((x - o1.x) * dx + (y - o1.y) * dy) / (dx * dx + dy * dy);
}

const char *Name(TGradientType t) { return t == TGradientType::gtLinear ? "linear" : "radial"; }

// With o1 = (0, 0) and o2 = (4, 0) on a 5 x 1 bitmap the pixel centres sit at t = 0, 1/4, 1/2, 3/4, 1
// for both gradient types, which is where the documented reference values live.
TEST(GradientFill, DocumentedQuarterSteps)
{
    const TBGRAPixel aqua = BGRA(0, 255, 255, 255);
    const TBGRAPixel white128 = BGRA(255, 255, 255, 128), white0 = BGRA(255, 255, 255, 0);
    struct Case {
        TBGRAPixel c1, c2;
        std::vector<TBGRAPixel> expected;
    };
    const Case cases[] = {
        {aqua, BGRABlack,
         {aqua, BGRA(0, 215, 215, 255), BGRA(0, 170, 170, 255), BGRA(0, 113, 113, 255), BGRABlack}},
        {white128, white0,
         {white128, BGRA(255, 255, 255, 96), BGRA(255, 255, 255, 64), BGRA(255, 255, 255, 32), white0}},
    };
    for (TGradientType type : {TGradientType::gtLinear, TGradientType::gtRadial}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(Name(type));
            TBGRABitmap bmp(5, 1, BGRA(9, 9, 9, 9));
            bmp.GradientFill(c.c1, c.c2, type, {0, 0}, {4, 0});
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(bmp.GetPixel(x, 0), c.expected[std::size_t(x)]) << "x = " << x;
        }
    }
}

// Every pixel, including those before o1 and beyond o2, against the documented formula.
TEST(GradientFill, EveryPixelFollowsTheFormula)
{
    struct Case {
        TGradientType type;
        TPointF o1, o2;
        TBGRAPixel c1, c2;
    };
    const Case cases[] = {
        {TGradientType::gtLinear, {1.5, 2}, {6, 4.5}, BGRA(200, 30, 90, 255), BGRA(10, 240, 60, 100)},
        {TGradientType::gtLinear, {8, 1}, {2, 1}, BGRA(0, 0, 0, 0), BGRA(255, 128, 1, 255)},
        {TGradientType::gtLinear, {4, 0}, {4, 6}, BGRA(250, 250, 250, 255), BGRA(5, 100, 200, 7)},
        // Straight down and up, reaching the far end halfway: the rows past it keep its colour.
        {TGradientType::gtLinear, {2, 0.5}, {2, 3.25}, BGRA(255, 255, 255, 160), BGRA(255, 255, 255, 0)},
        {TGradientType::gtLinear, {2, 5.5}, {2, 2.75}, BGRA(40, 80, 120, 255), BGRA(200, 10, 0, 30)},
        {TGradientType::gtRadial, {4, 3}, {7, 5}, BGRA(255, 255, 0, 255), BGRA(0, 0, 255, 0)},
        {TGradientType::gtRadial, {0.3, 6.2}, {0.3, 0}, BGRA(17, 200, 99, 180), BGRA(240, 3, 99, 20)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(Name(c.type)) + " from (" + std::to_string(c.o1.x) + ", " + std::to_string(c.o1.y) +
                     ") to (" + std::to_string(c.o2.x) + ", " + std::to_string(c.o2.y) + ")");
        TBGRABitmap bmp(9, 7, BGRA(1, 2, 3, 4));
        bmp.GradientFill(c.c1, c.c2, c.type, c.o1, c.o2);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 9; ++x)
                EXPECT_EQ(bmp.GetPixel(x, y), RefGradient(c.c1, c.c2, RefT(c.type, c.o1, c.o2, x, y)))
                    << "at (" << x << ", " << y << ")";
    }
}

// The gradient replaces pixels rather than compositing over them: a fully transparent gradient
// over opaque content leaves transparent pixels behind.
TEST(GradientFill, OverwritesInsteadOfBlending)
{
    const TBGRAPixel clear = BGRA(10, 20, 30, 0);
    TBGRABitmap bmp(6, 4, BGRAWhite);
    bmp.GradientFill(clear, clear, TGradientType::gtLinear, {0, 0}, {5, 3});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(bmp.GetPixel(x, y), clear) << "at (" << x << ", " << y << ")";
}

} // namespace
