// The composited form of the buffer: every straight-alpha pixel premultiplied with Qt's own
// rounding, in place when the image is ours alone, never through an image someone else holds.
#include "premultiplied.h"

#include <QRgb>

#include <gtest/gtest.h>

using namespace LedControl;

namespace {

// Every colour value against every alpha, in rows of the given width: rows of 4 and more go
// four pixels at a time, shorter rows and the tails of longer ones one pixel at a time.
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

// Each way of converting a row (wider vectors where the processor has them, four pixels, one
// pixel) over rows that mix opaque, clear and translucent pixels in every grouping.
TEST(Premultiplied, EveryRowVariantGivesTheSameResult)
{
    // Runs of 1 to 20 pixels of each kind in turn (opaque, clear, translucent), so runs fall
    // across every alignment of four and eight.
    std::vector<TBGRAPixel> row;
    for (int length = 1, kind = 0; row.size() < 4096; length = length % 20 + 1, kind = (kind + 1) % 3) {
        for (int k = 0; k < length; ++k) {
            const int n = int(row.size());
            const std::uint8_t alpha = kind == 0 ? 255 : kind == 1 ? 0 : std::uint8_t(1 + n % 254);
            row.push_back(BGRA(std::uint8_t(n), std::uint8_t(n * 7), std::uint8_t(n >> 4), alpha));
        }
    }
    const auto variants = PremultiplyRowVariants();
    ASSERT_FALSE(variants.empty());
    for (std::size_t v = 0; v < variants.size(); ++v) {
        for (const int count : {4096, 4093, 7, 3}) {
            std::vector<QRgb> out(std::size_t(count), 0x12345678u);
            variants[v](row.data(), reinterpret_cast<uchar *>(out.data()), count);
            for (int i = 0; i < count; ++i)
                ASSERT_EQ(out[std::size_t(i)], Expected(row[std::size_t(i)]))
                    << "variant " << v << ", " << count << " pixels, pixel " << i;
        }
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
