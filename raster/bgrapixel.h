#pragma once

#include <cstdint>

// One pixel: red, green, blue, alpha in that byte order, straight (not premultiplied) alpha.
// 255 is opaque. The layout matches QImage::Format_RGBA8888, so a bitmap can be shown without copying.
struct TBGRAPixel {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 0;

    friend constexpr bool operator==(const TBGRAPixel &, const TBGRAPixel &) = default;
};
static_assert(sizeof(TBGRAPixel) == 4, "a pixel is exactly four bytes");

constexpr TBGRAPixel BGRA(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255)
{
    return TBGRAPixel{r, g, b, a};
}

constexpr TBGRAPixel BGRAWhite{255, 255, 255, 255};
constexpr TBGRAPixel BGRABlack{0, 0, 0, 255};
constexpr TBGRAPixel BGRAPixelTransparent{0, 0, 0, 0};
