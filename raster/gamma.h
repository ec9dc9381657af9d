#pragma once

#include <cstdint>

namespace LedControl {

// Colour mixing happens in linear light with a plain power-law gamma of 1.7 (not the sRGB curve).
// Both directions go through tables built once, so no pixel ever pays for pow().

// The raw tables (256 and 65536 entries), for loops that convert many pixels.
const std::uint16_t *GammaExpansionTable();
const std::uint8_t *GammaCompressionTable();

// E(j) = round(j^1.7 * f), f = 65535 / 255^1.7: 8-bit level to 16-bit linear value.
inline std::uint16_t GammaExpansion(std::uint8_t level) { return GammaExpansionTable()[level]; }

// The 8-bit level whose half-level thresholds enclose the linear value; the threshold between
// j and j + 1 is round(f * (j + 0.5)^1.7). Compressing E(j) gives j back.
inline std::uint8_t GammaCompression(std::uint16_t linear) { return GammaCompressionTable()[linear]; }

// The threshold between level j and j + 1 (65536 above 255), for tests.
std::uint32_t GammaThreshold(std::uint8_t level);

} // namespace LedControl
