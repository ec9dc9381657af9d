// The raster engine's memory guard, as the control relies on it: a bitmap whose size cannot be
// had becomes empty, drops its old pixels, stays usable by every operation, and can be sized
// again afterwards.

#include "robustness_util.h"

#include <gtest/gtest.h>

#include <climits>

using namespace LedControl;

using namespace robustness;

namespace {

struct UnallocatableSize {
    const char *why;
    int width, height;
};

const UnallocatableSize kUnallocatableSizes[] = {
    {"byte count overflows", INT_MAX, INT_MAX},
    {"byte count fits, allocation fails", 1 << 30, 1 << 30},
    {"larger than this machine", 1 << 20, 1 << 20},
};

TEST(BitmapGuard, UnallocatableSizeEmptiesAndTheBitmapGoesOn)
{
    const TBGRABitmap ink(3, 3, BGRA(10, 200, 30));
    for (const UnallocatableSize &c : kUnallocatableSizes) {
        SCOPED_TRACE(c.why);
        TBGRABitmap bmp(6, 5, BGRAWhite);
        const auto stamp = bmp.ChangeStamp();
        bmp.SetSize(c.width, c.height);
        EXPECT_TRUE(bmp.Empty());
        EXPECT_EQ(bmp.Width(), 0);
        EXPECT_EQ(bmp.Height(), 0);
        EXPECT_EQ(bmp.Data(), nullptr);
        EXPECT_NE(bmp.ChangeStamp(), stamp) << "a cached copy of the old pixels must be seen as stale";

        // Both as target and as source it is simply nothing.
        bmp.PutImage(0, 0, ink);
        bmp.FillEllipseAntialias(1, 1, 5, 5, BGRAWhite);
        TBGRABitmap target(3, 3, BGRABlack);
        target.PutImage(0, 0, bmp);
        target.ApplyMask(bmp);
        EXPECT_EQ(Pixels(target), Pixels(TBGRABitmap(3, 3, BGRABlack)));

        bmp.SetSize(4, 2);
        bmp.Fill(BGRA(1, 2, 3));
        EXPECT_EQ(Pixels(bmp), Pixels(TBGRABitmap(4, 2, BGRA(1, 2, 3))));
    }
}

} // namespace
