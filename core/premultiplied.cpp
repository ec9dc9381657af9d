#include "premultiplied_p.h"

#include <cstdint>
#include <cstring>

namespace LedControl {

namespace {

// Qt's own rounding of c * a / 255: (v + v / 256 + 128) / 256 with v = c * a. It gives c back
// for a = 255 and 0 for a = 0, so no pixel needs a case of its own. Every step fits 16 bits.
inline std::uint16_t Scaled(std::uint16_t channel, std::uint16_t alpha)
{
    const std::uint16_t v = std::uint16_t(channel * alpha);
    return std::uint16_t((v + (v >> 8) + 0x80) >> 8);
}

// A row without branches, in 16-bit steps, so that the compiler converts several pixels at a time.
void ConvertRow(const TBGRAPixel *from, uchar *to, int count)
{
    for (int i = 0; i < count; ++i) {
        const TBGRAPixel p = from[i];
        const std::uint32_t value = std::uint32_t(p.alpha) << 24 | std::uint32_t(Scaled(p.red, p.alpha)) << 16
            | std::uint32_t(Scaled(p.green, p.alpha)) << 8 | Scaled(p.blue, p.alpha);
        std::memcpy(to + std::size_t(i) * 4, &value, 4);
    }
}

} // namespace

void UpdatePremultiplied(const TBGRABitmap &pixels, QImage &image)
{
    const int width = pixels.Width(), height = pixels.Height();
    if (width <= 0 || height <= 0) {
        image = QImage();
        return;
    }
    if (image.width() != width || image.height() != height || image.format() != QImage::Format_ARGB32_Premultiplied
        || !image.isDetached())
        image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return;
    for (int y = 0; y < height; ++y)
        ConvertRow(pixels.ScanLine(y), image.scanLine(y), width);
}

} // namespace LedControl
