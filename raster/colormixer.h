#pragma once

#include "bgrapixel.h"
#include "gamma.h"

#include <cstdint>

namespace LedControl {

// Mixes two colours at q / 65536 of the way from c1 to c2: colour channels in linear light,
// alpha linearly on a 16-bit scale. Endpoints are precomputed once per fill.
class ColorMixer {
public:
    ColorMixer(TBGRAPixel c1, TBGRAPixel c2)
        : compress_(GammaCompressionTable())
    {
        const std::uint16_t *expand = GammaExpansionTable();
        e1_[0] = expand[c1.red];
        e1_[1] = expand[c1.green];
        e1_[2] = expand[c1.blue];
        e2_[0] = expand[c2.red];
        e2_[1] = expand[c2.green];
        e2_[2] = expand[c2.blue];
        a1_ = std::uint32_t(c1.alpha) * 257;
        a2_ = std::uint32_t(c2.alpha) * 257;
    }

    // t <= 0 (or NaN from degenerate geometry) gives 0, t >= 1 gives 65536, anything between
    // round(t * 65536) with halves to even. Mix(0) is exactly c1 and Mix(65536) exactly c2.
    // Without branches, so that a row of positions is quantized several lanes at a time.
    static std::uint32_t Quantize(double t)
    {
        t = t > 0 ? t : 0.0;
        t = t < 1 ? t : 1.0;
        // Adding and taking away 2^52 rounds to an integer in the current rounding mode, as
        // nearbyint does, without a library call.
        constexpr double kRound = 4503599627370496.0;
        return std::uint32_t(std::int32_t((t * 65536.0 + kRound) - kRound));
    }

    TBGRAPixel Mix(std::uint32_t q) const
    {
        // (e1 * (65536 - q) + e2 * q + 32768) >> 16 is e1 + ((e2 - e1) * q + 32768) >> 16: the
        // e1 * 65536 part divides exactly, and the shift of a negative rest rounds down alike.
        const std::int64_t sq = q;
        auto channel = [&](int k) {
            return compress_[e1_[k] + (((std::int64_t(e2_[k]) - e1_[k]) * sq + 32768) >> 16)];
        };
        const std::int64_t alpha16 = a1_ + (((std::int64_t(a2_) - a1_) * sq + 32768) >> 16);
        return TBGRAPixel{channel(0), channel(1), channel(2), std::uint8_t(alpha16 >> 8)};
    }

private:
    const std::uint8_t *compress_;
    std::uint32_t e1_[3]{}, e2_[3]{};
    std::uint32_t a1_ = 0, a2_ = 0;
};

} // namespace LedControl
