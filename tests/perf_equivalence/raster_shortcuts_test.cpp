// The raster engine's compositing, masks, gradients and shared pixels give exactly what the
// plain per-pixel rules give.
#include "bgrabitmap.h"
#include "bitmap_pixels.h"
#include "gamma.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

using namespace LedControl;

namespace {

// Source-over, one pixel at a time, as the compositing rule reads, with the engine's rounding
// of the division (to nearest, W / 2 added first).
TBGRAPixel PlainBlend(TBGRAPixel d, TBGRAPixel s)
{
    // This test comes first, so when both alphas are 0 the target is returned, keeping whatever
    // colour its invisible pixel holds.
    if (s.alpha == 0)
        return d;
    if (s.alpha == 255 || d.alpha == 0)
        return s;
    const std::uint64_t sA = s.alpha, dA = d.alpha;
    // The resulting alpha scaled by 255 * 255. Both alphas are at least 1 here, so w is at least
    // 65025 - 254 * 254 = 509 and the divisions below cannot divide by zero. With both alphas at
    // 128, w = 65025 - 127 * 127 = 48896.
    const std::uint64_t w = 65025 - (255 - dA) * (255 - sA);
    auto mix = [&](std::uint8_t dc, std::uint8_t sc) {
        // The two weights, dA * (255 - sA) and sA * 255, add up to exactly w, so this is a
        // weighted average of the expanded colours, and mixing two equal colours gives that colour
        // back.
        const std::uint64_t linear =
            (GammaExpansion(dc) * dA * (255 - sA) + GammaExpansion(sc) * sA * 255 + w / 2) / w;
        return GammaCompression(std::uint16_t(std::min<std::uint64_t>(linear, 65535)));
    };
    // Alpha is averaged without gamma: adding 127 rounds w / 255 to the nearest value, so w =
    // 48896 gives 192.
    return BGRA(mix(d.red, s.red), mix(d.green, s.green), mix(d.blue, s.blue), std::uint8_t((w + 127) / 255));
}

// Every pair of alphas in one composite: source alpha along x, target alpha along y.
TEST(RasterShortcuts, PutImageMatchesThePlainRuleForEveryAlphaPair)
{
    const std::pair<TBGRAPixel, TBGRAPixel> colours[] = {
        {BGRA(0, 255, 0), BGRA(255, 255, 255)},
        {BGRA(255, 255, 255), BGRA(0, 0, 0)},
        {BGRA(12, 200, 77), BGRA(250, 3, 128)},
        {BGRA(0, 0, 0), BGRA(255, 255, 255)},
    };
    for (const auto &[targetColour, sourceColour] : colours) {
        // The side of 256 gives each 8-bit alpha its own row and column, so the narrowing casts
        // below lose nothing.
        TBGRABitmap target(256, 256);
        TBGRABitmap source(256, 256);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                TBGRAPixel d = targetColour, s = sourceColour;
                d.alpha = std::uint8_t(y);
                s.alpha = std::uint8_t(x);
                target.SetPixel(x, y, d);
                source.SetPixel(x, y, s);
            }
        // PutImage overwrites its target, so the inputs for the expected values have to be kept
        // first. Sharing keeps them only if the write below detaches, which the last check of the
        // loop body confirms.
        const TBGRABitmap before = target.Share();
        target.PutImage(0, 0, source);
        // Counts each mismatch but reports only the first five, so a broad failure stays readable
        // while the total is still shown.
        int wrong = 0;
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                if (target.GetPixel(x, y) != PlainBlend(before.GetPixel(x, y), source.GetPixel(x, y)) && ++wrong <= 5)
                    ADD_FAILURE() << "source alpha " << x << ", target alpha " << y;
        EXPECT_EQ(wrong, 0);
        EXPECT_TRUE(AllPixels(before) != AllPixels(target)) << "the shared original must stay as it was";
    }
}

// Every mask level over every alpha: A becomes A * (m + 1) div 256, and a pixel left with alpha
// 0 becomes transparent black, even where the mask is white.
TEST(RasterShortcuts, ApplyMaskMatchesThePlainRuleForEveryLevel)
{
    TBGRABitmap bmp(256, 256);
    TBGRABitmap mask(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            // Red follows x and blue follows y, so a pixel written to the wrong place shows up in
            // its colour as well as in its alpha.
            bmp.SetPixel(x, y, BGRA(std::uint8_t(x), 77, std::uint8_t(255 - y), std::uint8_t(y)));
            // The mask level is the green channel. Red and blue hold other, constant values, so
            // reading the level from either of them would fail.
            mask.SetPixel(x, y, BGRA(3, std::uint8_t(x), 250));
        }
    const TBGRABitmap before = bmp.Share();
    bmp.ApplyMask(mask);
    int wrong = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            TBGRAPixel expected = before.GetPixel(x, y);
            // The product is computed as int, so it does not wrap. Level 255 keeps alpha as it is,
            // level 127 turns 200 into 200 * 128 / 256 = 100, and level 0 gives 0 for any alpha.
            // Alpha 1 survives only level 255.
            expected.alpha = std::uint8_t(expected.alpha * (x + 1) / 256);
            if (expected.alpha == 0)
                expected = BGRAPixelTransparent;
            if (bmp.GetPixel(x, y) != expected && ++wrong <= 5)
                ADD_FAILURE() << "mask " << x << ", alpha " << y;
        }
    EXPECT_EQ(wrong, 0);
}

// The gradient colour at one pixel straight from its definition.
TBGRAPixel PlainGradient(TBGRAPixel c1, TBGRAPixel c2, TGradientType type, TPointF o1, TPointF o2, int i, int j)
{
    const double vx = o2.x - o1.x, vy = o2.y - o1.y;
    // Pixels are measured at their whole coordinates, with no half-pixel offset to a centre.
    const double dx = i - o1.x, dy = j - o1.y;
    // Radial: distance from o1 in units of the radius |o2 - o1|. Linear: projection onto the line
    // from o1 to o2, being 0 at o1 and 1 at o2.
    const double t = type == TGradientType::gtRadial ? std::sqrt(dx * dx + dy * dy) / std::sqrt(vx * vx + vy * vy)
                                                     : (dx * vx + dy * vy) / (vx * vx + vy * vy);
    // Written as a negation so that NaN lands here too, and it must precede the next test, which
    // NaN would also pass. With o1 equal to o2, a linear gradient is 0 / 0 everywhere and gives
    // c1. A radial one gives c1 at the centre pixel but c2 elsewhere, where the distance over 0 is
    // infinite.
    if (!(t > 0))
        return c1;
    if (!(t < 1))
        return c2;
    // Position as a 16-bit fraction: t = 0.5 gives q = 32768. A t just below 1 may round up to
    // 65536, which leaves p at 0 and yields c2.
    const std::uint64_t q = std::uint64_t(std::nearbyint(t * 65536));
    const std::uint64_t p = 65536 - q;
    auto channel = [&](std::uint8_t a, std::uint8_t b) {
        return GammaCompression(std::uint16_t((GammaExpansion(a) * p + GammaExpansion(b) * q + 32768) >> 16));
    };
    // Alpha skips gamma: 257 widens 0..255 to 0..65535, the blend is rounded at 16 bits, and the
    // final shift truncates. Halfway from 240 to 0 this is 30840, which gives 120.
    const std::uint64_t alpha16 = (c1.alpha * 257 * p + c2.alpha * 257 * q + 32768) >> 16;
    return BGRA(channel(c1.red, c2.red), channel(c1.green, c2.green), channel(c1.blue, c2.blue),
                std::uint8_t(alpha16 >> 8));
}

// One gradient to compare: o1 is where c1 sits, o2 where c2 is reached; for a radial gradient, o2
// is a point on the outer circle.
struct GradientCase {
    const char *name;
    int width, height;
    TGradientType type;
    TPointF o1, o2;
};

TEST(RasterShortcuts, GradientsMatchTheirDefinitionEverywhere)
{
    const GradientCase cases[] = {
        {"radial, centre on a pixel corner", 24, 24, TGradientType::gtRadial, {12, 12}, {0, 12}},
        {"radial, centre on a pixel", 25, 13, TGradientType::gtRadial, {12, 6}, {37.5, 19.5}},
        {"radial, centre low (8/15)", 14, 14, TGradientType::gtRadial, {7, 14 * 8 / 15.0}, {21, 21}},
        {"radial, centre off the grid", 31, 17, TGradientType::gtRadial, {10.3, 4.7}, {0, 0}},
        {"radial, centre outside", 20, 9, TGradientType::gtRadial, {-6, 30}, {10, 2}},
        {"radial, wide glow", 88, 12, TGradientType::gtRadial, {44, 6}, {0, 9}},
        {"radial, degenerate", 6, 6, TGradientType::gtRadial, {3, 3}, {3, 3}},
        {"linear, vertical", 13, 8, TGradientType::gtLinear, {6.5, 0}, {6.5, 4.8}},
        {"linear, vertical upwards", 9, 20, TGradientType::gtLinear, {4.5, 15}, {4.5, -2}},
        {"linear, horizontal", 21, 7, TGradientType::gtLinear, {3, 2.5}, {17, 2.5}},
        {"linear, diagonal", 16, 16, TGradientType::gtLinear, {1, 2}, {14, 11}},
        {"linear, degenerate", 5, 5, TGradientType::gtLinear, {2, 2}, {2, 2}},
        {"linear, centre not finite", 5, 4, TGradientType::gtLinear, {NAN, 1}, {NAN, 3}},
    };
    // The last pair changes all four channels, some rising and some falling, so mixed-up channels
    // or swapped ends show.
    const std::pair<TBGRAPixel, TBGRAPixel> colours[] = {
        {BGRA(0, 255, 0, 240), BGRA(0, 255, 0, 0)},
        {BGRA(0, 255, 255), BGRA(0, 0, 0)},
        {BGRA(255, 255, 255, 160), BGRA(255, 255, 255, 0)},
        {BGRA(17, 99, 201, 33), BGRA(240, 5, 60, 222)},
    };
    for (const GradientCase &c : cases)
        for (const auto &[c1, c2] : colours) {
            TBGRABitmap bmp(c.width, c.height);
            // The expected colour takes no account of earlier pixels, so the fill has to replace
            // them, translucent colours included, rather than blend.
            bmp.GradientFill(c1, c2, c.type, c.o1, c.o2);
            int wrong = 0;
            for (int j = 0; j < c.height; ++j)
                for (int i = 0; i < c.width; ++i)
                    if (bmp.GetPixel(i, j) != PlainGradient(c1, c2, c.type, c.o1, c.o2, i, j) && ++wrong <= 3)
                        ADD_FAILURE() << c.name << " at (" << i << ", " << j << ")";
            EXPECT_EQ(wrong, 0) << c.name;
        }
}

// Writing to either side of a shared bitmap gives it its own pixels: the other side keeps its
// look, and the written side ends exactly as an unshared bitmap would.
TEST(RasterShortcuts, WritingASharedBitmapLeavesTheOtherSideAlone)
{
    // ScanLine and Data hand out access that is written through after the call returns, so the
    // pixels must already be separate by then.
    const std::pair<const char *, std::function<void(TBGRABitmap &)>> writes[] = {
        {"Fill", [](TBGRABitmap &b) { b.Fill(BGRAWhite); }},
        {"SetPixel", [](TBGRABitmap &b) { b.SetPixel(1, 2, BGRAWhite); }},
        {"ScanLine", [](TBGRABitmap &b) { b.ScanLine(1)[2] = BGRAWhite; }},
        {"Data", [](TBGRABitmap &b) { b.Data()[3] = BGRAWhite; }},
        {"GradientFill",
         [](TBGRABitmap &b) { b.GradientFill(BGRAWhite, BGRABlack, TGradientType::gtRadial, {2, 2}, {0, 0}); }},
        {"FillEllipseAntialias", [](TBGRABitmap &b) { b.FillEllipseAntialias(2, 2, 1.5, 1.5, BGRAWhite); }},
        {"FillRoundRectAntialias", [](TBGRABitmap &b) { b.FillRoundRectAntialias(0, 0, 3, 3, 1, 1, BGRAWhite); }},
        {"PutImage", [](TBGRABitmap &b) { b.PutImage(1, 1, TBGRABitmap(2, 2, BGRA(9, 8, 7, 100))); }},
        {"ApplyMask", [](TBGRABitmap &b) { b.ApplyMask(TBGRABitmap(4, 4, BGRA(0, 60, 0))); }},
        {"XorHorizLine", [](TBGRABitmap &b) { b.XorHorizLine(0, 0, 3, BGRAWhite); }},
        {"XorVertLine", [](TBGRABitmap &b) { b.XorVertLine(0, 0, 3, BGRAWhite); }},
        {"XorRectangle", [](TBGRABitmap &b) { b.XorRectangle(0, 0, 4, 4, BGRAWhite); }},
    };
    for (const auto &[name, write] : writes) {
        TBGRABitmap original(4, 5, BGRA(20, 40, 60, 200));
        const auto look = AllPixels(original);
        // Never shared, so its result after the write is the reference for both rounds below.
        TBGRABitmap alone(4, 5, BGRA(20, 40, 60, 200));
        write(alone);
        ASSERT_NE(AllPixels(alone), look) << name << " must change something for this check to mean anything";

        TBGRABitmap copy = original.Share();
        EXPECT_TRUE(original.IsShared()) << name;
        write(copy);
        EXPECT_EQ(AllPixels(original), look) << name << ": the original changed";
        EXPECT_EQ(AllPixels(copy), AllPixels(alone)) << name;
        // Once the copy has its own pixels, the original is their sole owner again.
        EXPECT_FALSE(original.IsShared()) << name;

        // Second round, with the roles reversed. The original still has its starting look, so one
        // write to it must again match the unshared bitmap.
        TBGRABitmap other = original.Share();
        write(original);
        EXPECT_EQ(AllPixels(other), look) << name << ": the share changed";
        EXPECT_EQ(AllPixels(original), AllPixels(alone)) << name;
    }
}

} // namespace
