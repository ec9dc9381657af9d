// The composited form of the buffer: every straight-alpha pixel premultiplied with Qt's own
// rounding, in place when the image is ours alone, never through an image someone else holds.
#include "premultiplied_p.h"

#include <QRgb>

#include <gtest/gtest.h>

using namespace LedControl;

namespace {

// Every colour value against every alpha, in rows of the given width (the compiler converts
// several pixels at a time: rows of any length, their tails too).
TBGRABitmap EveryChannelAndAlpha(int width)
{
    const int height = (65536 + width - 1) / width;
    TBGRABitmap bmp(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int n = y * width + x;
            const auto v = std::uint8_t(n), a = std::uint8_t(n >> 8);
            bmp.SetPixel(x, y, BGRA(v, std::uint8_t(255 - v), std::uint8_t(v * 7 + a), a));
        }
    return bmp;
}

QRgb Expected(TBGRAPixel p)
{
    return qPremultiply(qRgba(p.red, p.green, p.blue, p.alpha));
}

TEST(Premultiplied, EveryPixelIsQtsPremultiplyOfTheStraightPixel)
{
    for (const int width : {256, 257, 3}) {
        const TBGRABitmap bmp = EveryChannelAndAlpha(width);
        QImage image;
        UpdatePremultiplied(bmp, image);
        ASSERT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
        ASSERT_EQ(image.size(), QSize(bmp.Width(), bmp.Height()));
        int wrong = 0;
        for (int y = 0; y < bmp.Height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < width; ++x)
                if (line[x] != Expected(bmp.GetPixel(x, y)) && wrong++ < 5)
                    ADD_FAILURE() << "width " << width << ", pixel " << x << "," << y << ": " << std::hex << line[x]
                                  << " instead of " << Expected(bmp.GetPixel(x, y));
        }
        EXPECT_EQ(wrong, 0) << "width " << width;
    }
}

TEST(Premultiplied, RewritesItsOwnImageButNeverOneThatIsShared)
{
    TBGRABitmap bmp(5, 3, BGRA(10, 20, 30, 255));
    QImage image;
    UpdatePremultiplied(bmp, image);
    const uchar *first = image.constBits();

    bmp.Fill(BGRA(200, 100, 0, 255));
    UpdatePremultiplied(bmp, image);
    EXPECT_EQ(image.constBits(), first) << "an image of the right size held by no one else is reused";
    EXPECT_EQ(image.pixel(4, 2), qRgb(200, 100, 0));

    const QImage kept = image;  // e.g. a look store's copy
    bmp.Fill(BGRA(1, 2, 3, 255));
    UpdatePremultiplied(bmp, image);
    EXPECT_EQ(kept.pixel(0, 0), qRgb(200, 100, 0)) << "the other owner's pixels are untouched";
    EXPECT_EQ(image.pixel(0, 0), qRgb(1, 2, 3));

    bmp.SetSize(0, 0);
    UpdatePremultiplied(bmp, image);
    EXPECT_TRUE(image.isNull());
}

} // namespace
