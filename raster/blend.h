#pragma once

// Source-over in linear light, shared by every operation that composites.

#include "bgrapixel.h"

#include <algorithm>
#include <cstdint>

namespace LedControl {

// Source-over of one pixel whose two alphas are both strictly between 0 and 255 (or the target
// opaque): the documented mix, each channel rounded to nearest.
inline void BlendTranslucent(TBGRAPixel &dest, TBGRAPixel source, const std::uint16_t *expand,
                             const std::uint8_t *compress)
{
    const std::uint32_t sA = source.alpha;
    const std::uint32_t dA = dest.alpha;
    // W / 255 is the result alpha; the weights are each side's share of it (they add up to W).
    const std::uint32_t w = 65025 - (255 - dA) * (255 - sA);
    const std::uint32_t dWeight = dA * (255 - sA);
    const std::uint32_t sWeight = sA * 255;
    auto mix = [&](std::uint8_t d, std::uint8_t s) {
        return compress[std::min<std::uint32_t>((expand[d] * dWeight + expand[s] * sWeight + w / 2) / w, 65535)];
    };
    dest = TBGRAPixel{mix(dest.red, source.red), mix(dest.green, source.green), mix(dest.blue, source.blue),
                      std::uint8_t((w + 127) / 255)};
}

// Source-over of one pixel: a clear source leaves the target, an opaque one (or a clear
// target) takes the source, anything else is mixed.
inline void SourceOver(TBGRAPixel &dest, TBGRAPixel source, const std::uint16_t *expand, const std::uint8_t *compress)
{
    if (source.alpha == 0)
        return;
    if (source.alpha == 255 || dest.alpha == 0)
        dest = source;
    else
        BlendTranslucent(dest, source, expand, compress);
}

// An alpha cut by a mask's level: A * (m + 1) div 256.
inline std::uint8_t MaskedAlpha(std::uint8_t alpha, std::uint8_t level)
{
    return std::uint8_t((std::uint32_t(alpha) * (std::uint32_t(level) + 1)) >> 8);
}

} // namespace LedControl
