#pragma once

// Source-over in linear light, shared by every operation that composites.

#include "bgrapixel.h"

#include <algorithm>
#include <cstdint>

namespace LedControl {

// One channel of a translucent source over an opaque target: the target level d weighted by
// 255 * (255 - sA), plus the source's part, expand[s] * sA * 255 + 32512, over 65025.
inline std::uint8_t MixOverOpaque(std::uint8_t d, std::uint32_t dWeight, std::uint32_t sourcePart,
                                  const std::uint16_t *expand, const std::uint8_t *compress)
{
    return compress[(expand[d] * dWeight + sourcePart) / 65025u];
}

// Source-over of one pixel whose two alphas are both strictly between 0 and 255 (or the target
// opaque): the documented mix, exactly. The divisions by W are done through one reciprocal,
// which is exact here: the quotients are below 65536 and W at most 65025, so the reciprocal's
// error stays far below the 1 / W by which a remainder can approach the next integer.
inline void BlendTranslucent(TBGRAPixel &dest, TBGRAPixel source, const std::uint16_t *expand,
                             const std::uint8_t *compress)
{
    const std::uint32_t sA = source.alpha;
    const std::uint32_t dA = dest.alpha;
    // W / 255 is the result alpha; the weights are each side's share of it (they add up to W).
    const std::uint32_t w = 65025 - (255 - dA) * (255 - sA);
    const std::uint32_t dWeight = dA * (255 - sA);
    const std::uint32_t sWeight = sA * 255;
    const std::uint32_t half = w / 2;
    if (dA == 255) {
        // The common case (a highlight on the opaque body): a constant divisor the compiler
        // turns into a multiplication. The numerators stay below 2^32 since the weights add up to W.
        auto mix = [&](std::uint8_t d, std::uint8_t s) {
            return MixOverOpaque(d, dWeight, expand[s] * sWeight + 32512u, expand, compress);
        };
        dest = TBGRAPixel{mix(dest.red, source.red), mix(dest.green, source.green), mix(dest.blue, source.blue), 255};
        return;
    }
    const double reciprocal = 1.0 / double(w);
    auto mix = [&](std::uint8_t d, std::uint8_t s) {
        const std::uint32_t numerator = expand[d] * dWeight + expand[s] * sWeight + half;
        const auto linear = std::uint32_t(double(numerator) * reciprocal + 1e-9);
        return compress[std::min<std::uint32_t>(linear, 65535)];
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
