#include "raster_test_util.h"

#include <cmath>
#include <functional>
#include <sstream>
#include <string>

using namespace LedControl;

using rastertest::EllipseCoverage;
using rastertest::Near;
using rastertest::RefBlend;
using rastertest::RoundRectCoverage;
using rastertest::Snap;

namespace {

struct Box {
    double x1, y1, x2, y2;
};

// Checks a shape drawn in `color` on a transparent bitmap pixel by pixel: squares wholly inside
// the shape must be exactly `color`, squares wholly outside its bounding box untouched, and edge
// squares `color` with alpha scaled by the reference coverage (within 2 levels, since the
// rounding is not pinned down). A transparent target takes the source pixel as it is.
void ExpectCoverage(const TBGRABitmap &bmp, TBGRAPixel color, const std::function<bool(double, double)> &inside,
                    const Box &box, const std::function<double(int, int)> &coverage)
{
    const TBGRAPixel bg = BGRAPixelTransparent;
    for (int j = 0; j < bmp.Height(); ++j) {
        for (int i = 0; i < bmp.Width(); ++i) {
            const TBGRAPixel got = bmp.GetPixel(i, j);
            std::ostringstream where;
            where << "pixel (" << i << ", " << j << ")";
            const bool whollyInside = inside(i - 0.5, j - 0.5) && inside(i + 0.5, j - 0.5) &&
                                      inside(i - 0.5, j + 0.5) && inside(i + 0.5, j + 0.5);
            const bool whollyOutside = i + 0.5 <= box.x1 || i - 0.5 >= box.x2 || j + 0.5 <= box.y1 || j - 0.5 >= box.y2;
            if (whollyInside) {
                EXPECT_EQ(got, color) << where.str();
            } else if (whollyOutside) {
                EXPECT_EQ(got, bg) << where.str();
            } else {
                const long a = std::lround(color.alpha * coverage(i, j));
                if (got == bg) {
                    EXPECT_LE(a, 2) << where.str() << " left untouched";
                } else {
                    EXPECT_EQ(BGRA(got.red, got.green, got.blue, color.alpha), color) << where.str();
                    EXPECT_NEAR(got.alpha, a, 2) << where.str();
                }
            }
        }
    }
}

struct EllipseCase {
    double cx, cy, rx, ry;
};

const EllipseCase kEllipses[] = {
    {7, 5, 4, 4},          // circle centred on a pixel
    {7.5, 5.25, 5.5, 3.2}, // off-grid ellipse
    {0, 0, 3, 3},          // clipped by the top-left corner
    {7, 5, 0.3, 0.3},      // smaller than a pixel
    {7.3, 5.6, 9, 1.5},    // wider than the bitmap
    {12.9, 9.1, 2.2, 6.4}, // clipped right and bottom
};

TEST(FillEllipseAntialias, CoverageFromSixteenSubRows)
{
    for (const TBGRAPixel color : {BGRAWhite, BGRA(30, 160, 90, 200)}) {
        for (const EllipseCase &e : kEllipses) {
            SCOPED_TRACE("ellipse (" + std::to_string(e.cx) + ", " + std::to_string(e.cy) + ") radii " +
                         std::to_string(e.rx) + " x " + std::to_string(e.ry));
            TBGRABitmap bmp(16, 12);
            bmp.FillEllipseAntialias(e.cx, e.cy, e.rx, e.ry, color);
            ExpectCoverage(
                bmp, color,
                [&](double x, double y) {
                    const double u = (x - e.cx) / e.rx, v = (y - e.cy) / e.ry;
                    return u * u + v * v <= 1;
                },
                {e.cx - e.rx, e.cy - e.ry, e.cx + e.rx, e.cy + e.ry},
                [&](int i, int j) { return EllipseCoverage(e.cx, e.cy, e.rx, e.ry, i, j); });
        }
    }
}

// Edge pixels are composited like PutImage; drawing on a transparent bitmap reveals the alpha
// each pixel received, which must then blend exactly that way over opaque black.
TEST(FillEllipseAntialias, EdgesCompositeOverExistingPixels)
{
    const TBGRAPixel color = BGRA(250, 200, 20, 255);
    for (const EllipseCase &e : kEllipses) {
        SCOPED_TRACE("ellipse (" + std::to_string(e.cx) + ", " + std::to_string(e.cy) + ")");
        TBGRABitmap clear(16, 12), black(16, 12, BGRABlack);
        clear.FillEllipseAntialias(e.cx, e.cy, e.rx, e.ry, color);
        black.FillEllipseAntialias(e.cx, e.cy, e.rx, e.ry, color);
        for (int j = 0; j < 12; ++j)
            for (int i = 0; i < 16; ++i) {
                const TBGRAPixel src = clear.GetPixel(i, j);
                const TBGRAPixel expected = src.alpha == 0 ? BGRABlack : RefBlend(BGRABlack, src);
                EXPECT_PRED3(Near, black.GetPixel(i, j), expected, 1) << "pixel (" << i << ", " << j << ")";
            }
    }
}

// With a faint colour most edge coverage rounds to alpha 0; those pixels must keep their old
// value instead of taking the colour with alpha 0.
TEST(FillEllipseAntialias, ZeroAlphaCoverageLeavesPixelAlone)
{
    const TBGRAPixel bg = BGRA(10, 20, 30, 0), faint = BGRA(255, 255, 255, 3);
    TBGRABitmap bmp(16, 12, bg);
    bmp.FillEllipseAntialias(7.5, 5.5, 5.2, 4.1, faint);
    EXPECT_EQ(bmp.GetPixel(7, 5), faint);
    for (int j = 0; j < 12; ++j)
        for (int i = 0; i < 16; ++i) {
            const TBGRAPixel got = bmp.GetPixel(i, j);
            if (got != bg) {
                EXPECT_EQ(BGRA(got.red, got.green, got.blue), BGRAWhite) << "pixel (" << i << ", " << j << ")";
                EXPECT_GT(got.alpha, 0) << "pixel (" << i << ", " << j << ")";
            }
        }
}

// Fully covered pixels are replaced, not blended, even with a translucent colour.
TEST(FillEllipseAntialias, InteriorTakesColourAsIs)
{
    const TBGRAPixel color = BGRA(200, 100, 50, 128);
    TBGRABitmap bmp(11, 11, BGRABlack);
    bmp.FillEllipseAntialias(5, 5, 4, 4, color);
    for (int j = 3; j <= 7; ++j)
        for (int i = 3; i <= 7; ++i)
            EXPECT_EQ(bmp.GetPixel(i, j), color) << "pixel (" << i << ", " << j << ")";
    EXPECT_EQ(bmp.GetPixel(0, 0), BGRABlack);
}

TEST(FillEllipseAntialias, NegativeRadiiActLikePositive)
{
    TBGRABitmap expected(16, 12);
    expected.FillEllipseAntialias(7.2, 5.6, 4.3, 3.1, BGRAWhite);
    for (auto [rx, ry] : {std::pair{-4.3, 3.1}, {4.3, -3.1}, {-4.3, -3.1}}) {
        TBGRABitmap bmp(16, 12);
        bmp.FillEllipseAntialias(7.2, 5.6, rx, ry, BGRAWhite);
        EXPECT_EQ(Snap(bmp), Snap(expected)) << "radii " << rx << ", " << ry;
    }
}

struct RectCase {
    double x1, y1, x2, y2, rx, ry;
};

TEST(FillRoundRectAntialias, CoverageFromSixteenSubRows)
{
    const RectCase cases[] = {
        {0, 0, 12, 10, 0, 0},        // whole bitmap, square corners
        {0.5, 0.5, 3.5, 2.5, 0, 0},  // edges on pixel boundaries: no partial pixels
        {1.25, 2.25, 8.75, 7.5, 0, 0},
        {1, 1, 10, 8, 2, 3},
        {2, 1, 9.5, 8, 100, 100},    // radii clamped to half the size: an ellipse
        {10, 8, 1, 1, -2, -3},       // corners out of order, negative radii
        {-3, -2, 5.4, 4.6, 1.5, 1.5}, // clipped
        {1, -6, 10, 8.5, 2, 2},        // straight sides already at the top row
    };
    for (const TBGRAPixel color : {BGRAWhite, BGRA(30, 160, 90, 200)}) {
        for (const RectCase &c : cases) {
            SCOPED_TRACE("round rect (" + std::to_string(c.x1) + ", " + std::to_string(c.y1) + ")-(" +
                         std::to_string(c.x2) + ", " + std::to_string(c.y2) + ") radii " + std::to_string(c.rx) +
                         " x " + std::to_string(c.ry));
            TBGRABitmap bmp(12, 10);
            bmp.FillRoundRectAntialias(c.x1, c.y1, c.x2, c.y2, c.rx, c.ry, color);
            const double x1 = std::min(c.x1, c.x2), x2 = std::max(c.x1, c.x2);
            const double y1 = std::min(c.y1, c.y2), y2 = std::max(c.y1, c.y2);
            const double rx = std::min(std::abs(c.rx), (x2 - x1) / 2), ry = std::min(std::abs(c.ry), (y2 - y1) / 2);
            ExpectCoverage(
                bmp, color,
                [&](double x, double y) {
                    if (x < x1 || x > x2 || y < y1 || y > y2)
                        return false;
                    if (rx == 0 || ry == 0)
                        return true;
                    const double ex = std::clamp(x, x1 + rx, x2 - rx), ey = std::clamp(y, y1 + ry, y2 - ry);
                    const double u = (x - ex) / rx, v = (y - ey) / ry;
                    return u * u + v * v <= 1;
                },
                {x1, y1, x2, y2},
                [&](int i, int j) { return RoundRectCoverage(c.x1, c.y1, c.x2, c.y2, c.rx, c.ry, i, j); });
        }
    }
}

// Integer corners spanning the whole bitmap: the left column and top row are half covered,
// the top-left pixel a quarter, the rest fully.
TEST(FillRoundRectAntialias, WholeBitmapHasSoftTopLeftHardBottomRight)
{
    const int w = 7, h = 5;
    TBGRABitmap bmp(w, h);
    bmp.FillRoundRectAntialias(0, 0, w, h, 0, 0, BGRAWhite);
    auto alphaAt = [&](int x, int y) { return int(bmp.GetPixel(x, y).alpha); };
    EXPECT_NEAR(alphaAt(0, 0), 63.75, 1);
    for (int x = 1; x < w; ++x)
        EXPECT_NEAR(alphaAt(x, 0), 127.5, 1) << "top row x = " << x;
    for (int y = 1; y < h; ++y)
        EXPECT_NEAR(alphaAt(0, y), 127.5, 1) << "left column y = " << y;
    for (int y = 1; y < h; ++y)
        for (int x = 1; x < w; ++x)
            EXPECT_EQ(bmp.GetPixel(x, y), BGRAWhite) << "pixel (" << x << ", " << y << ")";
}

// A white mask edge over opaque black mixes in linear light, so half coverage reads about 169.
TEST(FillRoundRectAntialias, HalfCoveredMaskEdgeIsGammaBright)
{
    TBGRABitmap bmp(6, 4, BGRABlack);
    bmp.FillRoundRectAntialias(0, 0, 6, 4, 0, 0, BGRAWhite);
    for (const auto &[x, y] : {std::pair{0, 2}, {3, 0}}) {
        const TBGRAPixel p = bmp.GetPixel(x, y);
        EXPECT_GE(p.red, 168) << "(" << x << ", " << y << ")";
        EXPECT_LE(p.red, 170) << "(" << x << ", " << y << ")";
        EXPECT_EQ(p, BGRA(p.red, p.red, p.red, 255)) << "(" << x << ", " << y << ")";
    }
    EXPECT_EQ(bmp.GetPixel(3, 2), BGRAWhite);
}

// Calls that must give identical pixels: reordered corners, negative radii, oversized radii.
TEST(FillRoundRectAntialias, EquivalentArgumentsGiveIdenticalPixels)
{
    const TBGRAPixel color = BGRA(90, 200, 10, 230);
    auto draw = [&](double x1, double y1, double x2, double y2, double rx, double ry) {
        TBGRABitmap bmp(12, 10, BGRA(5, 5, 60, 255));
        bmp.FillRoundRectAntialias(x1, y1, x2, y2, rx, ry, color);
        return Snap(bmp);
    };
    const auto reference = draw(1.3, 0.8, 10.6, 8.2, 2.5, 1.75);
    EXPECT_EQ(draw(10.6, 8.2, 1.3, 0.8, 2.5, 1.75), reference);
    EXPECT_EQ(draw(1.3, 8.2, 10.6, 0.8, 2.5, 1.75), reference);
    EXPECT_EQ(draw(10.6, 0.8, 1.3, 8.2, -2.5, -1.75), reference);

    const auto halfSize = draw(1, 2, 9, 8, 4, 3);
    EXPECT_EQ(draw(1, 2, 9, 8, 40, 3), halfSize);
    EXPECT_EQ(draw(1, 2, 9, 8, 4, 1e6), halfSize);
}

// Fully rounded, the rectangle is the inscribed ellipse, drawn with the same coverage rule.
TEST(FillRoundRectAntialias, FullyRoundedMatchesEllipse)
{
    TBGRABitmap rect(12, 10), ellipse(12, 10);
    rect.FillRoundRectAntialias(1.5, 0.5, 10.5, 8.5, 4.5, 4, BGRAWhite);
    ellipse.FillEllipseAntialias(6, 4.5, 4.5, 4, BGRAWhite);
    for (int j = 0; j < 10; ++j)
        for (int i = 0; i < 12; ++i)
            EXPECT_PRED3(Near, rect.GetPixel(i, j), ellipse.GetPixel(i, j), 2) << "pixel (" << i << ", " << j << ")";
}

TEST(AntialiasShapes, DegenerateShapesDrawNothing)
{
    const std::function<void(TBGRABitmap &)> calls[] = {
        [](TBGRABitmap &b) { b.FillEllipseAntialias(4, 3, 0, 2, BGRAWhite); },
        [](TBGRABitmap &b) { b.FillEllipseAntialias(4, 3, 2, 0, BGRAWhite); },
        [](TBGRABitmap &b) { b.FillEllipseAntialias(4, 3, 0, 0, BGRAWhite); },
        [](TBGRABitmap &b) { b.FillEllipseAntialias(4, 3, -0.0, 3, BGRAWhite); },
        [](TBGRABitmap &b) { b.FillRoundRectAntialias(3, 1, 3, 5, 0, 0, BGRAWhite); },
        [](TBGRABitmap &b) { b.FillRoundRectAntialias(1, 4, 6, 4, 1, 1, BGRAWhite); },
        [](TBGRABitmap &b) { b.FillRoundRectAntialias(2.5, 2.5, 2.5, 2.5, 0, 0, BGRAWhite); },
    };
    int index = 0;
    for (const auto &call : calls) {
        TBGRABitmap bmp = rastertest::PatternBitmap(8, 6);
        const auto before = Snap(bmp);
        call(bmp);
        EXPECT_EQ(Snap(bmp), before) << "call #" << index++;
    }
}

} // namespace
