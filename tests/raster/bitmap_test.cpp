/*
 * Checks how a bitmap owns its pixels: its size and emptiness, access by coordinates, moving, the
 * change stamp and copy-on-write sharing. The stamp and sharing tests both run through one table
 * of writes, so a new kind of write added there is checked for moving the stamp, for leaving the
 * other side of a share alone and, unless it resizes, for giving the same pixels as on an unshared
 * bitmap. Snapshots taken before a write serve as the reference afterwards.
 */
#include "raster_test_util.h"

#include <climits>
#include <functional>
#include <string>
#include <utility>

using namespace LedControl;

using rastertest::PatternBitmap;
using rastertest::Snap;

namespace {

// Stops at the first wrong pixel, but ASSERT leaves only this helper, not the calling test. An
// empty bitmap passes without a single comparison, so sizes need a check of their own.
void ExpectAll(const TBGRABitmap &bmp, TBGRAPixel p)
{
    for (int y = 0; y < bmp.Height(); ++y)
        for (int x = 0; x < bmp.Width(); ++x)
            ASSERT_EQ(bmp.GetPixel(x, y), p) << "pixel (" << x << ", " << y << ")";
}

TEST(BitmapBasics, NewBitmapIsTransparentOrFilled)
{
    TBGRABitmap clear(5, 3);
    EXPECT_EQ(clear.Width(), 5);
    EXPECT_EQ(clear.Height(), 3);
    EXPECT_FALSE(clear.Empty());
    ASSERT_NE(clear.Data(), nullptr);
    ExpectAll(clear, BGRAPixelTransparent);

    const TBGRAPixel p = BGRA(1, 2, 3, 4);
    TBGRABitmap filled(4, 6, p);
    EXPECT_EQ(filled.Width(), 4);
    EXPECT_EQ(filled.Height(), 6);
    ExpectAll(filled, p);
}

TEST(BitmapBasics, NonPositiveSizesAreEmpty)
{
    for (const auto &[w, h] : {std::pair{0, 0}, {0, 4}, {4, 0}, {-1, 4}, {4, -1}, {-7, -7}}) {
        TBGRABitmap a(w, h), b(w, h, BGRAWhite);
        for (TBGRABitmap *bmp : {&a, &b}) {
            EXPECT_TRUE(bmp->Empty()) << w << " x " << h;
            EXPECT_EQ(bmp->Data(), nullptr) << w << " x " << h;
            // Only the side that was not positive must read 0; for 0 x 4 the height is left open.
            if (w <= 0) {
                EXPECT_EQ(bmp->Width(), 0) << w << " x " << h;
            }
            if (h <= 0) {
                EXPECT_EQ(bmp->Height(), 0) << w << " x " << h;
            }
        }
    }
    EXPECT_TRUE(TBGRABitmap().Empty());
}

TEST(BitmapBasics, SetSizeThenFill)
{
    TBGRABitmap bmp(2, 2, BGRAWhite);
    bmp.SetSize(7, 3);
    EXPECT_EQ(bmp.Width(), 7);
    EXPECT_EQ(bmp.Height(), 3);
    // Pixels are undefined after SetSize, so they are filled before being compared.
    bmp.Fill(BGRA(9, 8, 7, 6));
    ExpectAll(bmp, BGRA(9, 8, 7, 6));

    bmp.SetSize(-3, 2);
    EXPECT_TRUE(bmp.Empty());
    EXPECT_EQ(bmp.Width(), 0);
    bmp.SetSize(3, 3);
    bmp.Fill(BGRABlack);
    ExpectAll(bmp, BGRABlack);
}

TEST(BitmapBasics, PixelAccessOutsideIsHarmless)
{
    TBGRABitmap bmp = PatternBitmap(4, 3);
    const auto before = Snap(bmp);
    // One step past each edge, then extremes that would overflow careless index arithmetic. In a
    // 4-wide bitmap (4, 0) gives index 0 * 4 + 4 = 4, which is the valid pixel (0, 1), so x needs
    // its own bounds check.
    for (const auto &[x, y] : {std::pair{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {INT_MIN, INT_MIN}, {INT_MAX, 1}}) {
        EXPECT_EQ(bmp.GetPixel(x, y), BGRAPixelTransparent) << x << ", " << y;
        bmp.SetPixel(x, y, BGRAWhite);
    }
    EXPECT_EQ(Snap(bmp), before);
    // The last valid pixel, so that bounds drawn one too tight fail as well.
    bmp.SetPixel(3, 2, BGRA(5, 6, 7, 8));
    EXPECT_EQ(bmp.GetPixel(3, 2), BGRA(5, 6, 7, 8));
    EXPECT_EQ(bmp.ScanLine(2)[3], BGRA(5, 6, 7, 8));
}

TEST(BitmapBasics, MoveTransfersPixels)
{
    TBGRABitmap a = PatternBitmap(3, 2);
    const auto pixels = Snap(a);
    TBGRABitmap b(std::move(a));
    EXPECT_EQ(Snap(b), pixels);
    // The target already has a pixel and another size, both of which the move must replace.
    TBGRABitmap c(1, 1);
    c = std::move(b);
    EXPECT_EQ(Snap(c), pixels);
}

// One kind of write with the name shown when it fails. `apply` is run on fresh 4 x 4 pattern
// bitmaps, so its coordinates are chosen for that size.
struct Change {
    const char *name;
    std::function<void(TBGRABitmap &)> apply;
    bool resizes = false; // contents are undefined afterwards
};

// Every kind of write, with translucent colours where it matters so the old pixels count.
const Change kChanges[] = {
    {"SetSize", [](TBGRABitmap &b) { b.SetSize(6, 2); }, true},
    {"Fill", [](TBGRABitmap &b) { b.Fill(BGRAWhite); }},
    {"SetPixel", [](TBGRABitmap &b) { b.SetPixel(1, 1, BGRAWhite); }},
    {"GradientFill",
     [](TBGRABitmap &b) { b.GradientFill(BGRAWhite, BGRABlack, TGradientType::gtLinear, {0, 0}, {3, 0}); }},
    {"FillEllipseAntialias", [](TBGRABitmap &b) { b.FillEllipseAntialias(1.5, 1.5, 1, 1, BGRA(250, 0, 90, 120)); }},
    {"FillRoundRectAntialias",
     [](TBGRABitmap &b) { b.FillRoundRectAntialias(0, 0, 3, 3, 1, 1, BGRA(0, 250, 90, 120)); }},
    {"PutImage", [](TBGRABitmap &b) { b.PutImage(1, 1, TBGRABitmap(2, 2, BGRA(250, 250, 250, 120))); }},
    {"ApplyMask", [](TBGRABitmap &b) { b.ApplyMask(TBGRABitmap(4, 4, BGRA(0, 100, 0))); }},
    {"XorHorizLine", [](TBGRABitmap &b) { b.XorHorizLine(0, 0, 3, BGRAWhite); }},
    {"XorVertLine", [](TBGRABitmap &b) { b.XorVertLine(0, 0, 3, BGRAWhite); }},
    {"XorRectangle", [](TBGRABitmap &b) { b.XorRectangle(0, 0, 3, 3, BGRAWhite); }},
};

// Caches compare stamps, so every kind of change must move it forward.
TEST(BitmapBasics, ChangeStampGrowsOnEveryChange)
{
    for (const Change &change : kChanges) {
        TBGRABitmap bmp = PatternBitmap(4, 4);
        const auto before = bmp.ChangeStamp();
        change.apply(bmp);
        EXPECT_GT(bmp.ChangeStamp(), before) << change.name;
    }
}

// A shared bitmap is copy-on-write: writing either side leaves the other as it was, and the
// written side starts from the shared pixels, exactly like an unshared bitmap would.
TEST(BitmapSharing, WritesNeverLeakToTheOtherSide)
{
    for (const Change &change : kChanges) {
        for (const bool writeCopy : {true, false}) {
            SCOPED_TRACE(std::string(change.name) + (writeCopy ? " on the copy" : " on the original"));
            TBGRABitmap original = PatternBitmap(4, 4);
            const auto pixels = Snap(original);
            TBGRABitmap copy = original.Share();
            EXPECT_TRUE(original.IsShared());
            EXPECT_TRUE(copy.IsShared());
            EXPECT_EQ(Snap(copy), pixels);

            TBGRABitmap &written = writeCopy ? copy : original;
            const TBGRABitmap &kept = writeCopy ? original : copy;
            change.apply(written);
            EXPECT_EQ(Snap(kept), pixels);
            // There were only two holders, so once the written side has pixels of its own the
            // other is the sole owner again.
            EXPECT_FALSE(kept.IsShared());
            if (!change.resizes) {
                // The same write on a bitmap that was never shared gives the expected result. A
                // translucent fill mixes with what was there, so a private copy that did not start
                // from the shared pixels would differ here.
                TBGRABitmap alone = PatternBitmap(4, 4);
                change.apply(alone);
                EXPECT_EQ(Snap(written), Snap(alone));
            }
        }
    }
}

// Raw access hands out pixels of the bitmap's own before any write through it.
TEST(BitmapSharing, RawWritesAreCopyOnWrite)
{
    TBGRABitmap original = PatternBitmap(3, 2);
    const auto pixels = Snap(original);
    TBGRABitmap viaData = original.Share(), viaScanLine = original.Share();
    // Index 4 in a 3-wide bitmap is 1 * 3 + 1, the pixel (1, 1). The write itself goes through a
    // bare pointer and calls no bitmap method, hence MarkChanged after it.
    viaData.Data()[4] = BGRAWhite;
    viaData.MarkChanged();
    viaScanLine.ScanLine(1)[0] = BGRABlack;
    viaScanLine.MarkChanged();
    EXPECT_EQ(Snap(original), pixels);
    EXPECT_EQ(viaData.GetPixel(1, 1), BGRAWhite);
    // Each view must keep the original at the place the other one wrote, which shows that the two
    // have separate pixels and that the rest of the picture was copied.
    EXPECT_EQ(viaData.GetPixel(0, 1), pixels.at(0, 1));
    EXPECT_EQ(viaScanLine.GetPixel(0, 1), BGRABlack);
    EXPECT_EQ(viaScanLine.GetPixel(1, 1), pixels.at(1, 1));
}

TEST(BitmapSharing, SharingAnEmptyBitmapGivesAnEmptyOne)
{
    const TBGRABitmap empty(0, 3);
    const TBGRABitmap shared = empty.Share();
    EXPECT_TRUE(shared.Empty());
    EXPECT_EQ(shared.Data(), nullptr);
}

} // namespace
