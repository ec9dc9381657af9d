/*
 * Feeds drawing calls NaN, infinite, huge, vanishing, reversed and INT_MIN/INT_MAX arguments, and
 * bitmaps impossible or zero sizes, then checks what is left. Each table row pairs an operation
 * with an acceptance rule. The table test runs the operation on a fresh kW by kH pattern and hands
 * the rule a snapshot from before and one from after. Some rules redraw that pattern with a
 * well-formed call or work out the XOR themselves, so they depend on its size and on its pixels
 * being repeatable. The remaining tests take the bitmap's own size as the bad input and look for
 * an empty bitmap with null data.
 */
#include "raster_test_util.h"

#include <climits>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace LedControl;

using rastertest::PatternBitmap;
using rastertest::Snap;
using rastertest::Snapshot;
using rastertest::Xor;

namespace {

// NaN compares false with everything, so a range check such as `x < 0` does not catch it; that is
// why the ellipse rows put it in each argument in turn.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr TBGRAPixel kInk = BGRA(0, 200, 100, 255);
constexpr TBGRAPixel kC1 = BGRA(250, 10, 10, 255);
// Not opaque, unlike kC1: the gradient rule compares with this exact value, so a fill that blended
// it over the pattern would be rejected.
constexpr TBGRAPixel kC2 = BGRA(10, 10, 250, 90);
// Table coordinates are chosen around this size: a 3-wide image at x = -3 ends at column -1, and
// row kH is one past the last row. Changing it means rechecking the rows.
constexpr int kW = 7, kH = 5;

using Op = std::function<void(TBGRABitmap &)>;
using Accept = std::function<bool(const Snapshot &before, const Snapshot &after)>;

Accept Unchanged()
{
    return [](const Snapshot &before, const Snapshot &after) { return after == before; };
}

// Either nothing is drawn or the result equals `alt` applied to the original: bad input may be
// refused, or clipped to what it would have drawn.
Accept UnchangedOr(Op alt)
{
    // `alt` is held by value because the rule runs after the table has been built. The result is
    // all or nothing: a partly drawn shape matches neither outcome.
    return [alt](const Snapshot &before, const Snapshot &after) {
        if (after == before)
            return true;
        // The expected image starts from a second pattern, not from `before`, so this works only
        // while PatternBitmap gives the same pixels on each call with the same size.
        TBGRABitmap expected = PatternBitmap(kW, kH);
        alt(expected);
        return after == Snap(expected);
    };
}

// kInk is opaque, so a shape covering the whole bitmap should end up identical to a plain fill,
// with no blending difference.
Op FillInk()
{
    return [](TBGRABitmap &b) { b.Fill(kInk); };
}

// A degenerate gradient may draw nothing or pick an end colour, never garbage.
Accept EachPixelOriginalOrEnd()
{
    return [](const Snapshot &before, const Snapshot &after) {
        // Must come before the loop, which uses one index for both pixel arrays.
        if (after.width != before.width || after.height != before.height)
            return false;
        // Pixels are judged one by one, so a mix of originals, kC1 and kC2 passes, while a single
        // interpolated colour fails.
        for (std::size_t k = 0; k < after.pixels.size(); ++k)
            if (after.pixels[k] != before.pixels[k] && after.pixels[k] != kC1 && after.pixels[k] != kC2)
                return false;
        return true;
    };
}

// XOR with exact integer clipping: `hit` is evaluated in 64 bits so no case overflows in the test.
Accept XoredWhere(std::function<bool(std::int64_t x, std::int64_t y)> hit)
{
    return [hit](const Snapshot &before, const Snapshot &after) {
        Snapshot expected = before;
        for (int y = 0; y < before.height; ++y)
            for (int x = 0; x < before.width; ++x)
                if (hit(x, y))
                    expected.pixels[std::size_t(y) * std::size_t(before.width) + std::size_t(x)] =
                        Xor(before.at(x, y), kInk);
        return after == expected;
    };
}

// The far edges are exclusive: the last column is x2 - 1 and the last row y2 - 1. For (-1, -1, 1,
// 1) these are both 0, so pixel (0, 0) is the one visible change.
Accept XorRectOutline(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2)
{
    return XoredWhere([=](std::int64_t x, std::int64_t y) {
        // With INT_MIN and INT_MAX as ends, x2 - x1 is 4294967295, which fits 64 bits but not int.
        // A rectangle one pixel wide or high, or less, has no outline at all.
        if (x2 - x1 <= 1 || y2 - y1 <= 1 || x < x1 || x >= x2 || y < y1 || y >= y2)
            return false;
        return x == x1 || x == x2 - 1 || y == y1 || y == y2 - 1;
    });
}

// One table row; `name` identifies the row when a check fails.
struct BadInputCase {
    std::string name;
    Op op;
    Accept accept;
};

std::vector<BadInputCase> BadInputCases()
{
    // Static because the operations run after this function has returned; the lambdas below use it
    // without capturing it, and a plain local would be gone by then.
    static const TBGRABitmap src(3, 2, kInk);
    auto put = [](int x, int y) -> Op { return [x, y](TBGRABitmap &b) { b.PutImage(x, y, src); }; };
    auto ellipse = [](double cx, double cy, double rx, double ry) -> Op {
        return [=](TBGRABitmap &b) { b.FillEllipseAntialias(cx, cy, rx, ry, kInk); };
    };
    auto rect = [](double x1, double y1, double x2, double y2, double rx, double ry) -> Op {
        return [=](TBGRABitmap &b) { b.FillRoundRectAntialias(x1, y1, x2, y2, rx, ry, kInk); };
    };
    auto gradient = [](TGradientType type, TPointF o1, TPointF o2) -> Op {
        return [=](TBGRABitmap &b) { b.GradientFill(kC1, kC2, type, o1, o2); };
    };
    const auto lin = TGradientType::gtLinear, rad = TGradientType::gtRadial;

    // 1e300 and 1e-300 are finite, but their squares overflow to infinity and underflow to zero,
    // so they reach trouble that a check of the arguments alone misses. Since 2 + 1e-300 rounds to
    // 2, the last radial row really has coinciding points. Reversed XOR ends may be refused or
    // treated as swapped.
    return {
        {"ellipse NaN centre x", ellipse(kNaN, 2, 2, 2), Unchanged()},
        {"ellipse NaN centre y", ellipse(3, kNaN, 2, 2), Unchanged()},
        {"ellipse NaN radius x", ellipse(3, 2, kNaN, 2), Unchanged()},
        {"ellipse NaN radius y", ellipse(3, 2, 2, kNaN), Unchanged()},
        {"ellipse infinite centre", ellipse(kInf, 2, 2, 2), Unchanged()},
        {"ellipse -infinite centre", ellipse(3, -kInf, 2, 2), Unchanged()},
        {"ellipse infinite radii", ellipse(3, 2, kInf, -kInf), UnchangedOr(FillInk())},
        {"ellipse huge radii", ellipse(3, 2, 1e300, 1e300), UnchangedOr(FillInk())},
        {"ellipse huge centre", ellipse(1e300, -1e300, 5, 5), Unchanged()},
        {"ellipse off to the left", ellipse(-100, 2, 3, 3), Unchanged()},
        {"ellipse vanishing radius", ellipse(3, 2, 1e-300, 1e-300), Unchanged()},

        {"round rect NaN corner", rect(kNaN, 0, 5, 4, 1, 1), Unchanged()},
        {"round rect NaN far corner", rect(0, 0, 5, kNaN, 1, 1), Unchanged()},
        {"round rect NaN radius", rect(0, 0, 5, 4, kNaN, 1), Unchanged()},
        {"round rect infinite extent", rect(-kInf, -kInf, kInf, kInf, 0, 0), UnchangedOr(FillInk())},
        {"round rect huge extent", rect(-1e300, -1e300, 1e300, 1e300, 0, 0), UnchangedOr(FillInk())},
        {"round rect huge extent huge radii", rect(-1e300, -1e300, 1e300, 1e300, 1e300, 1e300),
         UnchangedOr(FillInk())},
        {"round rect infinite radii", rect(0.5, 0.5, 5.5, 3.5, kInf, kInf),
         UnchangedOr(rect(0.5, 0.5, 5.5, 3.5, 1e9, 1e9))},
        {"round rect far away", rect(-1e300, 0, -1e299, 4, 0, 0), Unchanged()},
        {"round rect negative coordinates", rect(-20, -20, -3, -1, 2, 2), Unchanged()},
        {"round rect zero height", rect(0, 2, 7, 2, 0, 0), Unchanged()},

        {"linear gradient o1 == o2", gradient(lin, {2, 2}, {2, 2}), EachPixelOriginalOrEnd()},
        {"radial gradient o1 == o2", gradient(rad, {2, 2}, {2, 2}), EachPixelOriginalOrEnd()},
        {"linear gradient NaN origin", gradient(lin, {kNaN, 0}, {3, 0}), EachPixelOriginalOrEnd()},
        {"radial gradient NaN end", gradient(rad, {1, 1}, {3, kNaN}), EachPixelOriginalOrEnd()},
        {"linear gradient infinite end", gradient(lin, {0, 0}, {kInf, 0}), EachPixelOriginalOrEnd()},
        {"radial gradient infinite end", gradient(rad, {0, 0}, {0, -kInf}), EachPixelOriginalOrEnd()},
        {"linear gradient huge end", gradient(lin, {0, 0}, {1e300, 1e300}), EachPixelOriginalOrEnd()},
        {"radial gradient huge end", gradient(rad, {0, 0}, {1e300, 1e300}), EachPixelOriginalOrEnd()},
        {"linear gradient vanishing length", gradient(lin, {0, 0}, {1e-300, 0}), EachPixelOriginalOrEnd()},
        {"radial gradient vanishing length", gradient(rad, {3, 2}, {3, 2 + 1e-300}), EachPixelOriginalOrEnd()},

        {"put at INT_MAX", put(INT_MAX, 0), Unchanged()},
        {"put at INT_MIN", put(INT_MIN, 0), Unchanged()},
        {"put at INT_MAX, INT_MAX", put(INT_MAX, INT_MAX), Unchanged()},
        {"put at INT_MIN, INT_MIN", put(INT_MIN, INT_MIN), Unchanged()},
        {"put at INT_MAX - 1", put(INT_MAX - 1, 1), Unchanged()},
        {"put at 0, INT_MIN + 1", put(0, INT_MIN + 1), Unchanged()},
        {"put just left", put(-3, 0), Unchanged()},
        {"put just below", put(0, kH), Unchanged()},

        {"xor row across the whole int range", [](TBGRABitmap &b) { b.XorHorizLine(INT_MIN, 2, INT_MAX, kInk); },
         XoredWhere([](std::int64_t, std::int64_t y) { return y == 2; })},
        {"xor row at INT_MIN", [](TBGRABitmap &b) { b.XorHorizLine(0, INT_MIN, 5, kInk); }, Unchanged()},
        {"xor row at INT_MAX", [](TBGRABitmap &b) { b.XorHorizLine(0, INT_MAX, 5, kInk); }, Unchanged()},
        {"xor row reversed ends", [](TBGRABitmap &b) { b.XorHorizLine(5, 1, 2, kInk); },
         UnchangedOr([](TBGRABitmap &b) { b.XorHorizLine(2, 1, 5, kInk); })},
        {"xor column across the whole int range", [](TBGRABitmap &b) { b.XorVertLine(3, INT_MIN, INT_MAX, kInk); },
         XoredWhere([](std::int64_t x, std::int64_t) { return x == 3; })},
        {"xor column at INT_MAX", [](TBGRABitmap &b) { b.XorVertLine(INT_MAX, 0, 4, kInk); }, Unchanged()},
        {"xor column reversed ends", [](TBGRABitmap &b) { b.XorVertLine(1, 4, 0, kInk); },
         UnchangedOr([](TBGRABitmap &b) { b.XorVertLine(1, 0, 4, kInk); })},
        {"xor rectangle whole int range",
         [](TBGRABitmap &b) { b.XorRectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX, kInk); },
         XorRectOutline(INT_MIN, INT_MIN, INT_MAX, INT_MAX)},
        {"xor rectangle full width", [](TBGRABitmap &b) { b.XorRectangle(INT_MIN, 1, INT_MAX, 4, kInk); },
         XorRectOutline(INT_MIN, 1, INT_MAX, 4)},
        {"xor rectangle full height", [](TBGRABitmap &b) { b.XorRectangle(2, INT_MIN, 5, INT_MAX, kInk); },
         XorRectOutline(2, INT_MIN, 5, INT_MAX)},
        {"xor rectangle one wide at INT_MAX", [](TBGRABitmap &b) { b.XorRectangle(INT_MAX - 1, 0, INT_MAX, 3, kInk); },
         Unchanged()},
        {"xor rectangle corner only", [](TBGRABitmap &b) { b.XorRectangle(-1, -1, 1, 1, kInk); },
         XorRectOutline(-1, -1, 1, 1)},
    };
}

// The bitmap is rebuilt for each row, so damage from one operation cannot leak into the next.
TEST(BadInput, DrawsNothingOrClips)
{
    for (const BadInputCase &c : BadInputCases()) {
        TBGRABitmap bmp = PatternBitmap(kW, kH);
        const Snapshot before = Snap(bmp);
        c.op(bmp);
        // The size is asserted before the rule sees the pixels; a mismatch ends the whole test,
        // whereas a rejected image is reported and the loop goes on.
        ASSERT_EQ(bmp.Width(), kW) << c.name;
        ASSERT_EQ(bmp.Height(), kH) << c.name;
        EXPECT_TRUE(c.accept(before, Snap(bmp))) << c.name;
    }
}

// Sizes whose byte count overflows or cannot be allocated leave the bitmap empty.
TEST(BadInput, UnallocatableSizesGiveEmptyBitmap)
{
    // At four bytes a pixel the first needs just under 2^64 bytes, too many for a signed 64-bit
    // count. The second needs just under 2^63, which fits but cannot be allocated. The third has a
    // negative width.
    const std::pair<int, int> sizes[] = {{INT_MAX, INT_MAX}, {INT_MAX, INT_MAX / 2}, {INT_MIN, INT_MAX}};
    for (const auto &[w, h] : sizes) {
        // The colour constructor also has pixels to fill, so it must notice the failed allocation
        // before writing.
        TBGRABitmap a(w, h), b(w, h, BGRAWhite);
        TBGRABitmap c(3, 3, BGRAWhite);
        // `c` already holds nine white pixels: a failed resize has to drop them, not keep the old
        // image.
        c.SetSize(w, h);
        for (TBGRABitmap *bmp : {&a, &b, &c}) {
            EXPECT_TRUE(bmp->Empty()) << w << " x " << h;
            EXPECT_EQ(bmp->Data(), nullptr) << w << " x " << h;
        }
    }
}

// Larger than this machine's memory but not absurd: either it is allocated in full or the
// bitmap stays empty.
TEST(BadInput, HugeSizeAllocatesOrStaysEmpty)
{
    // 10^10 pixels, about 40 GB. The count itself exceeds 32 bits, so a product taken in int would
    // not give the true size.
    TBGRABitmap bmp(100000, 100000);
    // Which branch runs depends on the machine, so both count as a pass; a bitmap that reports the
    // full size with null data does not.
    if (bmp.Empty()) {
        EXPECT_EQ(bmp.Data(), nullptr);
    } else {
        EXPECT_EQ(bmp.Width(), 100000);
        EXPECT_EQ(bmp.Height(), 100000);
        EXPECT_NE(bmp.Data(), nullptr);
    }
}

// An empty bitmap ignores everything done to it.
TEST(BadInput, EmptyBitmapIgnoresEveryOperation)
{
    const TBGRABitmap other(4, 4, BGRAWhite);
    // The arguments are ordinary ones that would draw on a bitmap of normal size, so emptiness is
    // what has to stop them. Failure messages give the position in this list, counted from 0: #6
    // is ApplyMask.
    const Op ops[] = {
        [](TBGRABitmap &b) { b.Fill(BGRAWhite); },
        [](TBGRABitmap &b) { b.SetPixel(0, 0, BGRAWhite); },
        [](TBGRABitmap &b) { b.GradientFill(kC1, kC2, TGradientType::gtLinear, {0, 0}, {1, 1}); },
        [](TBGRABitmap &b) { b.GradientFill(kC1, kC2, TGradientType::gtRadial, {0, 0}, {1, 1}); },
        [](TBGRABitmap &b) { b.FillEllipseAntialias(0, 0, 5, 5, BGRAWhite); },
        [](TBGRABitmap &b) { b.FillRoundRectAntialias(-1, -1, 5, 5, 1, 1, BGRAWhite); },
        [&other](TBGRABitmap &b) { b.ApplyMask(other); },
        [&other](TBGRABitmap &b) { b.PutImage(0, 0, other); },
        [](TBGRABitmap &b) { b.XorHorizLine(-5, 0, 5, BGRAWhite); },
        [](TBGRABitmap &b) { b.XorVertLine(0, -5, 5, BGRAWhite); },
        [](TBGRABitmap &b) { b.XorRectangle(-1, -1, 5, 5, BGRAWhite); },
    };
    // Covers no size, one zero side either way, and a failed allocation. Naming std::pair in the
    // first entry lets the bare braces after it be read as pairs.
    for (const auto &[w, h] : {std::pair{0, 0}, {5, 0}, {0, 5}, {INT_MAX, INT_MAX}}) {
        int index = 0;
        for (const Op &op : ops) {
            TBGRABitmap bmp(w, h);
            op(bmp);
            EXPECT_TRUE(bmp.Empty()) << w << " x " << h << " op #" << index;
            EXPECT_EQ(bmp.Data(), nullptr) << w << " x " << h << " op #" << index;
            // Even (0, 0) lies outside an empty bitmap, and reading it must give transparent.
            EXPECT_EQ(bmp.GetPixel(0, 0), BGRAPixelTransparent) << w << " x " << h << " op #" << index;
            ++index;
        }
    }
}

} // namespace
