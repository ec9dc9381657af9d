// A bitmap seen as a QImage: the same straight-alpha pixels, the bitmap's own memory until the
// image is written, nothing for an empty bitmap.
#include "bitmapimage_p.h"

#include <gtest/gtest.h>

using namespace LedControl;

namespace {

TEST(BitmapImageView, ShowsThePixelsInPlace)
{
    TBGRABitmap bitmap(3, 2, BGRA(10, 20, 30, 255));
    bitmap.SetPixel(2, 1, BGRA(200, 100, 50, 128));
    const QImage view = BitmapImageView(bitmap);
    ASSERT_EQ(view.format(), QImage::Format_RGBA8888);
    ASSERT_EQ(view.size(), QSize(3, 2));
    EXPECT_EQ(view.constBits(), reinterpret_cast<const uchar *>(bitmap.Data())) << "no copy";
    EXPECT_EQ(view.pixel(0, 0), qRgba(10, 20, 30, 255));
    EXPECT_EQ(view.pixel(2, 1), qRgba(200, 100, 50, 128)) << "straight alpha, not premultiplied";
}

TEST(BitmapImageView, WritingTheImageLeavesTheBitmapAlone)
{
    TBGRABitmap bitmap(2, 2, BGRA(10, 20, 30, 255));
    QImage view = BitmapImageView(bitmap);
    view.setPixel(0, 0, qRgba(1, 2, 3, 4));
    EXPECT_EQ(view.pixel(0, 0), qRgba(1, 2, 3, 4));
    EXPECT_EQ(bitmap.GetPixel(0, 0), BGRA(10, 20, 30, 255));
}

TEST(BitmapImageView, IsNullForAnEmptyBitmap)
{
    EXPECT_TRUE(BitmapImageView(TBGRABitmap()).isNull());
    EXPECT_TRUE(BitmapImageView(TBGRABitmap(0, 5)).isNull());
}

} // namespace
