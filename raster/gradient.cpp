#include "gradient.h"

#include "pixels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace LedControl {

GradientShader::GradientShader(TBGRAPixel c1, TBGRAPixel c2, TGradientType type, TPointF o1, TPointF o2)
    : mixer_(c1, c2),
      radial_(type == TGradientType::gtRadial),
      cx_(o1.x),
      cy_(o1.y),
      vx_(o2.x - o1.x),
      vy_(o2.y - o1.y),
      lengthSquared_(vx_ * vx_ + vy_ * vy_),
      length_(std::sqrt(lengthSquared_))
{
    const double twice = cx_ * 2;
    if (radial_ && std::fabs(twice) < (1 << 29) && twice == std::floor(twice)) {
        mirrored_ = true;
        twiceCx_ = int(twice);
    }
}

void GradientShader::Colours(int j, int from, int to, TBGRAPixel *out)
{
    if (from >= to)
        return;
    // Columns [copyFrom, copyTo) lie beyond the centre with their image in [from, to).
    // Measured: first render 256x256 lit_glow 1.45x (round) and 1.5x (square) faster with this
    // path (bench FirstRender, Release).
    int copyFrom = to, copyTo = to;
    if (mirrored_) {
        copyFrom = std::clamp(twiceCx_ / 2 + 1, from, to);
        copyTo = int(std::clamp<std::int64_t>(std::int64_t(twiceCx_) - from + 1, copyFrom, to));
    }
    Shade(j, from, copyFrom, out);
    Shade(j, copyTo, to, out + (copyTo - from));
    for (int i = copyFrom; i < copyTo; ++i)
        out[i - from] = out[twiceCx_ - i - from];
}

std::optional<TBGRAPixel> GradientShader::RowColour(int j) const
{
    // Across the rows: dx * vx is a zero in every column, so the index is the row's alone.
    if (radial_ || vx_ != 0 || !std::isfinite(cx_))
        return {};
    return mixer_.Mix(ColorMixer::Quantize(((j - cy_) * vy_) / lengthSquared_));
}

void GradientShader::Shade(int j, int from, int to, TBGRAPixel *out)
{
    if (from >= to)
        return;
    positions_.resize(std::size_t(to - from));
    std::uint32_t *const q = positions_.data();
    // Where each pixel lies along the gradient, as a colour index: in a loop of its own, which
    // the compiler runs several pixels at a time.
    const double dy = j - cy_;
    if (radial_) {
        const double dySquared = dy * dy;
        for (int i = from; i < to; ++i) {
            const double dx = i - cx_;
            q[i - from] = ColorMixer::Quantize(std::sqrt(dx * dx + dySquared) / length_);
        }
    } else if (const std::optional<TBGRAPixel> plain = RowColour(j)) {
        // Measured: first render 256x256 square unlit 1.2x faster with this path.
        FillPixels(out, std::size_t(to - from), *plain);
        return;
    } else {
        const double along = dy * vy_;
        for (int i = from; i < to; ++i) {
            const double dx = i - cx_;
            q[i - from] = ColorMixer::Quantize((dx * vx_ + along) / lengthSquared_);
        }
    }
    for (int k = 0; k < to - from; ++k)
        out[k] = mixer_.Mix(q[k]);
}

void TBGRABitmap::GradientFill(TBGRAPixel c1, TBGRAPixel c2, TGradientType type, TPointF o1, TPointF o2)
{
    if (Empty())
        return;
    Detach(false);
    if (Empty())
        return;
    GradientShader shader(c1, c2, type, o1, o2);
    for (int j = 0; j < height_; ++j)
        shader.Colours(j, 0, width_, Row(j));
    ++stamp_;
}

} // namespace LedControl
