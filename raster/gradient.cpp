#include "bgrabitmap.h"

#include "gamma.h"

#include <cmath>

namespace {

// Mixes two colours at q / 65536 of the way from c1 to c2: colour channels in linear light,
// alpha linearly on a 16-bit scale. Endpoints are precomputed once per fill.
class ColorMixer {
public:
    ColorMixer(TBGRAPixel c1, TBGRAPixel c2)
        : c1_(c1), c2_(c2), compress_(GammaCompressionTable())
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

    TBGRAPixel At(double t) const
    {
        if (!(t > 0)) // also catches NaN from degenerate geometry
            return c1_;
        if (!(t < 1))
            return c2_;
        const std::uint64_t q = std::uint64_t(std::nearbyint(t * 65536.0));
        const std::uint64_t p = 65536 - q;
        auto channel = [&](int k) {
            return compress_[(e1_[k] * p + e2_[k] * q + 32768) >> 16];
        };
        const std::uint64_t alpha16 = (a1_ * p + a2_ * q + 32768) >> 16;
        return TBGRAPixel{channel(0), channel(1), channel(2), std::uint8_t(alpha16 >> 8)};
    }

private:
    TBGRAPixel c1_, c2_;
    const std::uint8_t *compress_;
    std::uint64_t e1_[3]{}, e2_[3]{};
    std::uint64_t a1_ = 0, a2_ = 0;
};

} // namespace

void TBGRABitmap::GradientFill(TBGRAPixel c1, TBGRAPixel c2, TGradientType type, TPointF o1, TPointF o2)
{
    if (Empty())
        return;
    const ColorMixer mixer(c1, c2);
    const double vx = o2.x - o1.x;
    const double vy = o2.y - o1.y;
    const double lengthSquared = vx * vx + vy * vy;
    const double length = std::sqrt(lengthSquared);
    for (int j = 0; j < height_; ++j) {
        TBGRAPixel *row = ScanLine(j);
        const double dy = j - o1.y;
        if (type == TGradientType::gtRadial) {
            for (int i = 0; i < width_; ++i) {
                const double dx = i - o1.x;
                row[i] = mixer.At(std::sqrt(dx * dx + dy * dy) / length);
            }
        } else {
            for (int i = 0; i < width_; ++i) {
                const double dx = i - o1.x;
                row[i] = mixer.At((dx * vx + dy * vy) / lengthSquared);
            }
        }
    }
    ++stamp_;
}
