/*
 * Builds the gamma 1.7 tables together on first use and hands out pointers into them. The
 * compression table is derived from the thresholds, so those must be filled first.
 */
#include "gamma.h"

#include <array>
#include <cmath>

namespace LedControl {

namespace {

constexpr double kGamma = 1.7;

struct GammaTables {
    std::array<std::uint16_t, 256> expansion{};
    std::array<std::uint32_t, 255> thresholds{};
    std::array<std::uint8_t, 65536> compression{};

    GammaTables()
    {
        // Makes level 255 expand to 65535, the top of the 16-bit range.
        const double f = 65535.0 / std::pow(255.0, kGamma);
        for (int j = 0; j < 256; ++j)
            expansion[j] = static_cast<std::uint16_t>(std::lround(std::pow(double(j), kGamma) * f));
        for (int j = 0; j < 255; ++j)
            thresholds[j] = static_cast<std::uint32_t>(std::lround(f * std::pow(j + 0.5, kGamma)));
        // A value at or above the threshold between j and j + 1 belongs to j + 1.
        int level = 0;
        // Thresholds rise with the level, so one pass is enough: the first two are 2 and 11, so
        // values 0 and 1 give level 0 and values 2 to 10 give level 1.
        for (std::uint32_t v = 0; v < 65536; ++v) {
            while (level < 255 && v >= thresholds[level])
                ++level;
            compression[v] = static_cast<std::uint8_t>(level);
        }
    }
};

const GammaTables &Tables()
{
    static const GammaTables tables;
    return tables;
}

} // namespace

std::uint32_t GammaThreshold(std::uint8_t level)
{
    return level < 255 ? Tables().thresholds[level] : 65536u;
}

const std::uint16_t *GammaExpansionTable()
{
    return Tables().expansion.data();
}

const std::uint8_t *GammaCompressionTable()
{
    return Tables().compression.data();
}

} // namespace LedControl
