/*
 * Checks the operations that combine new pixels with those already in a bitmap: blending, masking
 * by the green channel, and XOR lines and rectangles. Blending is compared with a reference
 * formula and with results worked out by hand, within one level where rounding comes in; masking
 * and XOR must match exactly. The placement tests take a snapshot first, work out for each pixel
 * whether the operation should reach it, and expect the old value everywhere else, so clipping
 * errors and stray writes show up alike.
 */
#include "raster_test_util.h"

#include <string>
#include <vector>

using namespace LedControl;

using rastertest::Near;
using rastertest::PatternBitmap;
using rastertest::RefBlend;
using rastertest::Snap;
using rastertest::Snapshot;
using rastertest::Xor;

namespace {

// ---------------------------------------------------------------- PutImage / BlendPixel

struct BlendCase {
    // `dest` is the pixel already in the bitmap, `src` the one drawn over it.
    TBGRAPixel dest, src;
};

const BlendCase kBlendCases[] = {
    {BGRA(10, 20, 30, 255), BGRA(200, 100, 50, 0)},   // source alpha 0: target kept
    {BGRA(7, 8, 9, 0), BGRA(200, 100, 50, 0)},        // ... even a transparent one
    {BGRA(10, 20, 30, 255), BGRA(200, 100, 50, 255)}, // opaque source: copied
    {BGRA(10, 20, 30, 90), BGRA(200, 100, 50, 255)},
    {BGRA(1, 2, 3, 0), BGRA(200, 100, 50, 77)},       // transparent target: copied
    {BGRABlack, BGRA(255, 255, 255, 128)},
    {BGRA(30, 60, 250, 255), BGRA(240, 10, 10, 1)},
    {BGRA(30, 60, 250, 255), BGRA(240, 10, 10, 254)},
    {BGRA(100, 150, 200, 128), BGRA(255, 0, 60, 128)},
    {BGRA(255, 255, 255, 1), BGRA(0, 0, 0, 1)},
    {BGRA(12, 240, 99, 200), BGRA(180, 33, 99, 40)},
};

// PutImage of a one-pixel source is one BlendPixel; both follow the documented mix.
TEST(Compositing, PixelRulesFollowFormula)
{
    for (const BlendCase &c : kBlendCases) {
        const TBGRAPixel expected = RefBlend(c.dest, c.src);
        // In these three cases the result is one of the two pixels unchanged, so no rounding can
        // excuse a difference. A real mix may be one level off the reference per channel.
        const bool exact = c.src.alpha == 0 || c.src.alpha == 255 || c.dest.alpha == 0;
        const int tol = exact ? 0 : 1;
        ::testing::Message trace;
        trace << ::testing::PrintToString(c.src) << " over " << ::testing::PrintToString(c.dest);
        SCOPED_TRACE(trace);

        // BlendPixel writes its result into its first argument, so it works on a copy and `c.dest`
        // stays intact for the PutImage check.
        TBGRAPixel blended = c.dest;
        TBGRABitmap::BlendPixel(blended, c.src);
        EXPECT_PRED3(Near, blended, expected, tol) << "BlendPixel";

        TBGRABitmap target(1, 1, c.dest), source(1, 1, c.src);
        target.PutImage(0, 0, source);
        EXPECT_PRED3(Near, target.GetPixel(0, 0), expected, tol) << "PutImage";
    }
}

// Worked by hand from the formula: over opaque black, white at alpha 128 is
// compress(65535 * 128 / 255 = 32896) = 170 and at alpha 64 compress(16448) = 113.
// Red alpha 128 over opaque blue: red compress(32896) = 170, blue compress(32639) = 169.
// Both alphas 128: W = 65025 - 127 * 127 = 48896, alpha 191.7. White over black:
// 65535 * 128 * 255 / 48896 = 43749 -> 201. Black over white: 65535 * 128 * 127 / 48896 = 21788 -> 133.
TEST(Compositing, HandComputedMixes)
{
    struct Case {
        TBGRAPixel dest, src, expected;
    };
    // The expected values are literals and not RefBlend results, so a mistake shared by the
    // reference and the bitmap code would still be caught. The last two rows swap source and
    // target: 201 against 133 shows that the upper pixel weighs more even at equal alpha.
    const Case cases[] = {
        {BGRABlack, BGRA(255, 255, 255, 128), BGRA(170, 170, 170, 255)},
        {BGRABlack, BGRA(255, 255, 255, 64), BGRA(113, 113, 113, 255)},
        {BGRA(0, 0, 255, 255), BGRA(255, 0, 0, 128), BGRA(170, 0, 169, 255)},
        {BGRA(0, 0, 0, 128), BGRA(255, 255, 255, 128), BGRA(201, 201, 201, 192)},
        {BGRA(255, 255, 255, 128), BGRA(0, 0, 0, 128), BGRA(133, 133, 133, 192)},
    };
    for (const Case &c : cases) {
        TBGRABitmap target(1, 1, c.dest), source(1, 1, c.src);
        target.PutImage(0, 0, source);
        EXPECT_PRED3(Near, target.GetPixel(0, 0), c.expected, 1)
            << ::testing::PrintToString(c.src) << " over " << ::testing::PrintToString(c.dest);
    }
}

// A 3 x 2 source and a 5 x 4 target of one plain colour. Red tells the source column and green the
// row: pixel (2, 1) is 52, 101, 7. Opaque pixels are copied without mixing, so the tests can
// compare exactly.
class PutImagePlacement : public ::testing::Test {
protected:
    // Opaque source pixels, all distinct, so each must land at exactly one place.
    PutImagePlacement() : source(3, 2), target(5, 4, BGRA(1, 1, 1, 255))
    {
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 3; ++i)
                source.SetPixel(i, j, BGRA(std::uint8_t(50 + i), std::uint8_t(100 + j), 7, 255));
    }
    TBGRABitmap source;
    TBGRABitmap target;
};

TEST_F(PutImagePlacement, CopiesToOffsetAndClips)
{
    // Inside, over each kind of edge, and wholly outside. At (4, 3) only source pixel (0, 0)
    // lands, in the bottom-right corner; at (-2, 3) only (2, 0) does, in the bottom-left one; the
    // last four offsets miss the target altogether.
    const std::pair<int, int> offsets[] = {{0, 0}, {2, 2}, {-1, -1}, {4, 3}, {-2, 3}, {5, 0}, {0, 4}, {-3, 0}, {0, -2}};
    const Snapshot before = Snap(target);
    for (const auto &[ox, oy] : offsets) {
        // A fresh target for each offset, with the same fill as the fixture's, whose snapshot
        // therefore serves as the untouched background.
        TBGRABitmap t(5, 4, BGRA(1, 1, 1, 255));
        t.PutImage(ox, oy, source);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x) {
                // Maps a target pixel back to the source. With offset (-1, -1), target (0, 0)
                // takes source (1, 1), and target (2, 0) would need column 3, which does not
                // exist, so it keeps its old value.
                const int i = x - ox, j = y - oy;
                const bool covered = i >= 0 && i < 3 && j >= 0 && j < 2;
                EXPECT_EQ(t.GetPixel(x, y), covered ? source.GetPixel(i, j) : before.at(x, y))
                    << "offset (" << ox << ", " << oy << ") pixel (" << x << ", " << y << ")";
            }
    }
}

TEST_F(PutImagePlacement, EmptySourceChangesNothing)
{
    const Snapshot before = Snap(target);
    for (const auto &[w, h] : {std::pair{0, 0}, {0, 3}, {3, 0}, {-2, 2}}) {
        TBGRABitmap empty(w, h, BGRAWhite);
        target.PutImage(0, 0, empty);
        EXPECT_EQ(Snap(target), before) << w << " x " << h;
    }
}

// ---------------------------------------------------------------- ApplyMask

TEST(ApplyMask, ScalesAlphaByGreen)
{
    struct Case {
        TBGRAPixel pixel, mask, expected;
    };
    // A' = A * (m + 1) div 256, worked by hand; red, blue and alpha of the mask play no part.
    const Case cases[] = {
        {BGRA(10, 20, 30, 255), BGRA(0, 255, 0, 255), BGRA(10, 20, 30, 255)},
        {BGRA(10, 20, 30, 255), BGRA(0, 127, 0, 255), BGRA(10, 20, 30, 127)},     // 255 * 128 / 256
        {BGRA(10, 20, 30, 200), BGRA(0, 100, 0, 255), BGRA(10, 20, 30, 78)},      // 20200 / 256 = 78.9
        {BGRA(10, 20, 30, 200), BGRA(255, 100, 255, 0), BGRA(10, 20, 30, 78)},    // mask alpha ignored
        {BGRA(10, 20, 30, 77), BGRA(9, 255, 9, 0), BGRA(10, 20, 30, 77)},
        {BGRA(10, 20, 30, 2), BGRA(0, 128, 0, 255), BGRA(10, 20, 30, 1)},         // 2 * 129 / 256
        {BGRA(10, 20, 30, 255), BGRA(255, 0, 255, 255), BGRAPixelTransparent},    // 255 / 256 = 0
        {BGRA(10, 20, 30, 1), BGRA(0, 254, 0, 255), BGRAPixelTransparent},        // 255 / 256 = 0
        {BGRA(10, 20, 30, 0), BGRA(0, 255, 0, 255), BGRAPixelTransparent},
    };
    // The cases lie side by side in one row, so a single ApplyMask call handles them all and pixel
    // i belongs to case i. Where the alpha comes out as 0 the colour must be cleared too, even if
    // the alpha was 0 before.
    TBGRABitmap bmp(int(std::size(cases)), 1), mask(int(std::size(cases)), 1);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        bmp.SetPixel(i, 0, cases[i].pixel);
        mask.SetPixel(i, 0, cases[i].mask);
    }
    bmp.ApplyMask(mask);
    for (int i = 0; i < int(std::size(cases)); ++i)
        EXPECT_EQ(bmp.GetPixel(i, 0), cases[i].expected)
            << ::testing::PrintToString(cases[i].pixel) << " masked by " << ::testing::PrintToString(cases[i].mask);
}

// Masks of other sizes act on the shared top-left area only; an empty mask does nothing.
TEST(ApplyMask, OnlyOverlapIsTouched)
{
    // The 2 x 6 mask is narrower but taller than the bitmap and clears columns 0 and 1 in all four
    // rows; the 9 x 1 mask is wider but lower and clears row 0 only. Such shapes would expose a
    // loop that uses one bitmap's width or height for both.
    for (const auto &[mw, mh] : {std::pair{2, 6}, {9, 1}, {3, 3}, {0, 0}, {0, 4}}) {
        TBGRABitmap bmp = PatternBitmap(5, 4);
        const Snapshot before = Snap(bmp);
        // Green 0 makes the factor 1 / 256, which takes even alpha 255 down to 0, so each pixel
        // the mask reaches becomes fully transparent.
        TBGRABitmap mask(mw, mh, BGRA(0, 0, 0, 255));
        bmp.ApplyMask(mask);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x) {
                const bool masked = x < mw && y < mh;
                EXPECT_EQ(bmp.GetPixel(x, y), masked ? BGRAPixelTransparent : before.at(x, y))
                    << "mask " << mw << " x " << mh << " pixel (" << x << ", " << y << ")";
            }
    }
}

// ---------------------------------------------------------------- XOR drawing

class XorDrawing : public ::testing::Test {
protected:
    static constexpr TBGRAPixel kRed = BGRA(255, 0, 0, 255);
    // Snapshot of `before` with `hit(x, y)` pixels XORed once with `color`.
    template <class Hit>
    static Snapshot Expected(const Snapshot &before, TBGRAPixel color, Hit hit)
    {
        // `hit` is asked only about pixels that exist, so callers can describe a shape that runs
        // off the bitmap and need no clipping of their own.
        Snapshot s = before;
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x)
                if (hit(x, y))
                    s.pixels[std::size_t(y) * std::size_t(s.width) + std::size_t(x)] = Xor(s.at(x, y), color);
        return s;
    }
};

TEST_F(XorDrawing, TransparentBecomesOpaqueRedAndSecondPassRestores)
{
    TBGRABitmap bmp(4, 3);
    bmp.XorHorizLine(0, 1, 3, kRed);
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(bmp.GetPixel(x, 1), kRed);
    EXPECT_EQ(bmp.GetPixel(0, 0), BGRAPixelTransparent);
    // XOR with the same colour undoes itself, alpha included: 0 becomes 255 and then 0 again.
    bmp.XorHorizLine(0, 1, 3, kRed);
    EXPECT_EQ(Snap(bmp), Snap(TBGRABitmap(4, 3)));
}

TEST_F(XorDrawing, LinesIncludeBothEndsAndClip)
{
    const TBGRAPixel color = BGRA(0x5A, 0xC3, 0x0F, 0xF0);
    struct Case {
        bool horizontal;
        // `b` changes its meaning with the direction: it is the row of a horizontal line but the
        // first row of a vertical one. `c` is the last pixel drawn, not one past it.
        int a, b, c; // horizontal: x1, y, x2; vertical: x, y1, y2
    };
    // The bitmap is 7 x 6. The line -4, 5, 2 must show as columns 0 to 2 of row 5. Lines in row 6
    // or -1, or in column 7 or -1, and lines that end before 0 or start past the far edge must
    // draw nothing.
    const Case cases[] = {
        {true, 1, 2, 4}, {true, 3, 0, 3},  {true, -4, 5, 2}, {true, 2, 1, 40}, {true, -9, 3, 99},
        {true, 0, 6, 4}, {true, 0, -1, 4}, {true, 7, 2, 9},  {true, -5, 2, -1},
        {false, 2, 1, 4}, {false, 0, 3, 3}, {false, 6, -3, 2}, {false, 4, 2, 70}, {false, 7, 0, 5},
        {false, -1, 0, 5}, {false, 3, 6, 8}, {false, 3, -8, -1},
    };
    for (const Case &c : cases) {
        TBGRABitmap bmp = PatternBitmap(7, 6);
        const Snapshot before = Snap(bmp);
        Snapshot expected;
        if (c.horizontal) {
            bmp.XorHorizLine(c.a, c.b, c.c, color);
            expected = Expected(before, color, [&](int x, int y) { return y == c.b && x >= c.a && x <= c.c; });
        } else {
            bmp.XorVertLine(c.a, c.b, c.c, color);
            expected = Expected(before, color, [&](int x, int y) { return x == c.a && y >= c.b && y <= c.c; });
        }
        EXPECT_EQ(Snap(bmp), expected) << (c.horizontal ? "horizontal " : "vertical ") << c.a << ", " << c.b << ", "
                                       << c.c;
    }
}

TEST_F(XorDrawing, RectangleOutlineEachPixelOnce)
{
    const TBGRAPixel color = BGRA(0x81, 0x42, 0x24, 0x18);
    struct Case {
        int x1, y1, x2, y2;
    };
    const Case cases[] = {
        {1, 1, 5, 4},   // ordinary
        {2, 2, 4, 4},   // 2 x 2: every pixel is border
        {0, 0, 7, 6},   // whole bitmap
        {-2, -2, 3, 3}, // clipped top-left: the left and top sides are off the bitmap
        {4, 3, 12, 12}, // clipped bottom-right
        {-3, 1, 20, 4}, // wider than the bitmap: only the top and bottom rows show
        {1, 1, 2, 5},   // 1 pixel wide: nothing
        {1, 2, 6, 3},   // 1 pixel high: nothing
        {3, 3, 3, 5},   // empty
    };
    for (const Case &c : cases) {
        TBGRABitmap bmp = PatternBitmap(7, 6);
        const Snapshot before = Snap(bmp);
        bmp.XorRectangle(c.x1, c.y1, c.x2, c.y2, color);
        // A rectangle needs at least 2 pixels each way: from 1 to 2 is one pixel wide and draws
        // nothing at all, not even a line.
        const bool drawn = c.x2 - c.x1 > 1 && c.y2 - c.y1 > 1;
        // Right and bottom are exclusive here, unlike the ends of the XOR lines, so the last
        // border column is x2 - 1. Each border pixel is flipped once; a corner drawn by both a row
        // and a column would flip back to its old value and leave a gap.
        const Snapshot expected = Expected(before, color, [&](int x, int y) {
            const bool inRect = x >= c.x1 && x < c.x2 && y >= c.y1 && y < c.y2;
            const bool border = x == c.x1 || x == c.x2 - 1 || y == c.y1 || y == c.y2 - 1;
            return drawn && inRect && border;
        });
        EXPECT_EQ(Snap(bmp), expected) << "rectangle (" << c.x1 << ", " << c.y1 << ")-(" << c.x2 << ", " << c.y2
                                       << ")";
    }
}

} // namespace
