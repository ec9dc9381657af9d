#include "gradient.h"

#include "lanes.h"
#include "pixels.h"

#include <algorithm>
#include <cmath>

namespace {

// Where the pixels of columns [from, to) of a row lie along the gradient, as colour indexes
// q[from..to): the one definition every drawing path uses. dy is the row's offset from the
// first point.
LED_LANE_VARIANTS
void RadialPositions(double cx, double dy, double length, int from, int to, std::uint32_t *q)
{
    const double dySquared = dy * dy;
    for (int i = from; i < to; ++i) {
        const double dx = i - cx;
        q[i] = ColorMixer::Quantize(std::sqrt(dx * dx + dySquared) / length);
    }
}

LED_LANE_VARIANTS
void LinearPositions(double cx, double dy, double vx, double vy, double lengthSquared, int from, int to,
                     std::uint32_t *q)
{
    const double along = dy * vy;
    for (int i = from; i < to; ++i) {
        const double dx = i - cx;
        q[i] = ColorMixer::Quantize((dx * vx + along) / lengthSquared);
    }
}

} // namespace

GradientShader::GradientShader(TBGRAPixel c1, TBGRAPixel c2, TGradientType type, TPointF o1, TPointF o2, int width,
                               int height)
    : mixer_(c1, c2),
      radial_(type == TGradientType::gtRadial),
      cx_(o1.x),
      cy_(o1.y),
      vx_(o2.x - o1.x),
      vy_(o2.y - o1.y),
      lengthSquared_(vx_ * vx_ + vy_ * vy_),
      length_(std::sqrt(lengthSquared_)),
      columns_(radial_ ? MirrorAxis::About(cx_) : MirrorAxis{}),
      rows_(radial_ ? MirrorAxis::About(cy_) : MirrorAxis{}),
      // dx * vx is then a zero in every column, so the index is (dy * vy) / |v|^2 to the bit.
      rowConstant_(!radial_ && vx_ == 0 && std::isfinite(cx_)),
      width_(std::max(width, 0)),
      positions_(std::size_t(width_))
{
    if (rowConstant_ && vy_ > 0 && height > 0) {
        // Rounding keeps order: j - cy, its product with vy > 0 and the quotient never decrease
        // as j grows, so the rows at the far end are all the rows from the first one there.
        int low = 0, high = height;
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (RowIndex(middle) == 65536)
                high = middle;
            else
                low = middle + 1;
        }
        if (low < height)
            farEndFrom_ = low;
        farEndColour_ = mixer_.Mix(65536);
    }
    if (!rows_.exact || width_ == 0)
        return;
    // At most this much of a picture is kept for the rows below its centre, so that a huge
    // picture costs no more fresh memory than a large one; further rows are worked out.
    constexpr std::size_t kKeptBytes = std::size_t(4) << 20;
    keptFrom_ = std::max(0, rows_.Of(height - 1));
    const int withImages = std::min(rows_.FirstBeyond(), height) - keptFrom_;
    const std::size_t fit = kKeptBytes / (std::size_t(width_) * sizeof(TBGRAPixel));
    if (withImages > 0)
        known_.resize(std::min(std::size_t(withImages), fit));
}

void GradientShader::SetRow(int j)
{
    row_ = j;
    dy_ = j - cy_;
    doneFrom_ = doneTo_ = 0;
    if (!rowConstant_)
        return;
    rowColour_ = j >= farEndFrom_ ? farEndColour_ : mixer_.Mix(RowIndex(j));
}

std::uint32_t GradientShader::RowIndex(int j) const
{
    return ColorMixer::Quantize(((j - cy_) * vy_) / lengthSquared_);
}

void GradientShader::Colours(int from, int to, TBGRAPixel *out)
{
    if (from >= to)
        return;
    if (rowConstant_) {
        FillPixels(out + from, std::size_t(to - from), rowColour_);
        return;
    }
    // Columns [lo, hi) are worked out; those from copyFrom on take their image's colour.
    int lo = from, hi = to, copyFrom = to;
    if (columns_.exact) {
        const int beyond = std::max(from, columns_.FirstBeyond());
        if (beyond < to && columns_.Of(to - 1) >= 0) {
            copyFrom = beyond;
            lo = std::min(from, columns_.Of(to - 1));
            hi = from < beyond ? beyond : columns_.Of(beyond) + 1;
        }
    }
    if (lo < doneFrom_ || hi > doneTo_) {
        if (!FromImage(lo, hi, out)) {
            Shade(lo, hi, out);
            Keep(lo, hi, out);
        }
        // One run of known columns per row, joined with the last when they touch.
        if (doneFrom_ < doneTo_ && lo <= doneTo_ && hi >= doneFrom_) {
            doneFrom_ = std::min(doneFrom_, lo);
            doneTo_ = std::max(doneTo_, hi);
        } else {
            doneFrom_ = lo;
            doneTo_ = hi;
        }
    }
    for (int i = copyFrom; i < to; ++i)
        out[i] = out[columns_.Of(i)];
}

bool GradientShader::FromImage(int from, int to, TBGRAPixel *out) const
{
    if (!kept_ || row_ < rows_.FirstBeyond())
        return false;
    const int image = rows_.Of(row_) - keptFrom_;
    if (image < 0 || image >= int(known_.size()) || from < known_[std::size_t(image)].from
        || to > known_[std::size_t(image)].to)
        return false;
    const TBGRAPixel *row = kept_.get() + std::size_t(image) * std::size_t(width_);
    std::copy(row + from, row + to, out + from);
    return true;
}

void GradientShader::Keep(int from, int to, const TBGRAPixel *out)
{
    const int index = row_ - keptFrom_;
    if (index < 0 || index >= int(known_.size()))
        return;
    if (!kept_) {
        kept_ = AllocatePixels(std::uint64_t(known_.size()) * std::uint64_t(width_));
        if (!kept_) {
            known_.clear();
            return;
        }
    }
    // One known run per row: the latest, joined with the one before when they touch.
    Known &known = known_[std::size_t(index)];
    if (known.from < known.to && from <= known.to && to >= known.from)
        known = {std::min(known.from, from), std::max(known.to, to)};
    else
        known = {from, to};
    std::copy(out + from, out + to, kept_.get() + std::size_t(index) * std::size_t(width_) + from);
}

void GradientShader::Shade(int from, int to, TBGRAPixel *out)
{
    std::uint32_t *const q = positions_.data();
    if (radial_)
        RadialPositions(cx_, dy_, length_, from, to, q);
    else
        LinearPositions(cx_, dy_, vx_, vy_, lengthSquared_, from, to, q);
    // Neighbours often share an index; a mix is worked out once per run of one.
    std::uint32_t last = ~0u;
    TBGRAPixel colour{};
    for (int i = from; i < to; ++i) {
        if (q[i] != last) {
            last = q[i];
            colour = mixer_.Mix(last);
        }
        out[i] = colour;
    }
}

void TBGRABitmap::GradientFill(TBGRAPixel c1, TBGRAPixel c2, TGradientType type, TPointF o1, TPointF o2)
{
    if (Empty())
        return;
    Detach(false);
    if (Empty())
        return;
    GradientShader shader(c1, c2, type, o1, o2, width_, height_);
    for (int j = 0; j < height_; ++j) {
        shader.SetRow(j);
        shader.Colours(0, width_, Row(j));
    }
    ++stamp_;
}
