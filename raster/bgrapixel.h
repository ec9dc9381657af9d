#pragma once

#include <cstdint>

namespace LedControl {

// One pixel: red, green, blue, alpha in that byte order, straight (not premultiplied) alpha.
// 255 is opaque. The layout matches QImage::Format_RGBA8888, so a bitmap can be shown without copying.
struct TBGRAPixel {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 0;

    // Spelled out: the header is also read by C++17 consumers.
    friend constexpr bool operator==(const TBGRAPixel &a, const TBGRAPixel &b)
    {
        return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
    }
    friend constexpr bool operator!=(const TBGRAPixel &a, const TBGRAPixel &b) { return !(a == b); }
};
static_assert(sizeof(TBGRAPixel) == 4, "a pixel is exactly four bytes");

constexpr TBGRAPixel BGRA(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255)
{
    return TBGRAPixel{r, g, b, a};
}

constexpr TBGRAPixel BGRAWhite{255, 255, 255, 255};
constexpr TBGRAPixel BGRABlack{0, 0, 0, 255};
constexpr TBGRAPixel BGRAPixelTransparent{0, 0, 0, 0};

} // namespace LedControl
