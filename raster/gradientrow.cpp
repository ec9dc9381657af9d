#include "gradientrow.h"

#include "pixelblocks.h"

#include <algorithm>
#include <vector>

GradientRow::GradientRow(const TLayer &layer, int left, int top, int right, int bottom)
    : mixer_(layer.c1, layer.c2), radial_(layer.type == TGradientType::gtRadial), o1_(layer.o1)
{
    const std::int64_t pixels = std::int64_t(std::max(right - left, 0)) * std::max(bottom - top, 0);
    vx_ = layer.o2.x - layer.o1.x;
    vy_ = layer.o2.y - layer.o1.y;
    lengthSquared_ = vx_ * vx_ + vy_ * vy_;
    length_ = std::sqrt(lengthSquared_);
    if (!radial_)
        return;
    // A picture of up to 2^16 pixels drawn again has its indexes kept: a mix per distinct
    // index and a lookup per pixel beat working out every pixel. The colour steps beat them
    // when there are many more pixels than indexes and several pixels per step (finding where
    // a step lies costs two or three colour evaluations).
    constexpr std::int64_t kFewestPixels = 1024;
    constexpr std::int64_t kPixelsPerStep = 10;
    constexpr std::int64_t kPixelsPerIndex = 2;
    std::shared_ptr<const RadialIndexPlane> indexes = RadialIndexPlane::Cached(layer.width, layer.height, o1_, length_);
    if (indexes && !indexes->Usable())
        indexes.reset();
    if (indexes && (pixels < kFewestPixels || pixels >= kPixelsPerIndex * std::int64_t(indexes->Indexes().size()))) {
        UseIndexes(std::move(indexes), pixels);
        return;
    }
    if (pixels >= kFewestPixels) {
        std::vector<std::uint32_t> points;
        mixer_.ChangePoints(points);
        // Steps beyond the farthest pixel (at a corner: the distance only grows away from the
        // centre) are never reached.
        double farthest = 0;
        for (const int x : {left, right - 1})
            for (const int y : {top, bottom - 1}) {
                const double dx = x - o1_.x, dy = y - o1_.y;
                farthest = std::max(farthest, dx * dx + dy * dy);
            }
        const std::uint32_t last = ColorMixer::Quantize(std::sqrt(farthest) / length_);
        points.erase(std::upper_bound(points.begin(), points.end(), last), points.end());
        if (pixels >= kPixelsPerStep * std::int64_t(points.size()))
            steps_.emplace(mixer_, length_, points);
    }
    if (!steps_ && indexes) {
        UseIndexes(std::move(indexes), pixels);
        return;
    }
    // A small radial picture seen for the first time is cheapest drawn whole, by GradientFill's
    // tight loops that work out a quarter and mirror the rest.
    if (!steps_ && std::int64_t(layer.width) * layer.height <= RadialIndexPlane::kLargestPicture) {
        plane_.SetSize(layer.width, layer.height);
        plane_.GradientFill(layer.c1, layer.c2, layer.type, layer.o1, layer.o2);
        return;
    }
    // Whole and moderate 2 * centre: columns mirror about the centre.
    const double twice = o1_.x * 2;
    mirror_ = std::fabs(twice) < (1 << 29) && twice == std::floor(twice);
    mirrorSum_ = mirror_ ? int(twice) : 0;
}

void GradientRow::UseIndexes(std::shared_ptr<const RadialIndexPlane> indexes, std::int64_t pixels)
{
    indexes_ = std::move(indexes);
    // All mixed up front, unless the part asked for is smaller than the picture's variety:
    // then each when first needed.
    const std::vector<std::uint32_t> &values = indexes_->Indexes();
    palette_.resize(values.size());
    if (pixels >= std::int64_t(values.size())) {
        for (std::size_t k = 0; k < values.size(); ++k)
            palette_[k] = mixer_.Mix(values[k]);
    } else {
        mixed_.assign(values.size(), 0);
    }
}

void GradientRow::Colours(int a, int b, TBGRAPixel *out) const
{
    if (indexes_) {
        const std::uint16_t *ranks = indexes_->Row(row_);
        if (mixed_.empty()) {
            for (int i = a; i <= b; ++i)
                out[i] = palette_[ranks[i]];
            return;
        }
        const std::uint32_t *indexes = indexes_->Indexes().data();
        for (int i = a; i <= b; ++i) {
            const std::uint16_t rank = ranks[i];
            if (!mixed_[rank]) {
                palette_[rank] = mixer_.Mix(indexes[rank]);
                mixed_[rank] = 1;
            }
            out[i] = palette_[rank];
        }
        return;
    }
    if (!plane_.Empty()) {
        const TBGRAPixel *row = plane_.ScanLine(row_);
        std::copy(row + a, row + b + 1, out + a);
        return;
    }
    Fill(a, b, out);
}

void GradientRow::Fill(int a, int b, TBGRAPixel *out) const
{
    if (a > b)
        return;
    if (rowConstant_) {
        FillPixels(out + a, std::size_t(b - a + 1), rowColour_);
        return;
    }
    if (!radial_) {
        Monotonic(a, b, out);
        return;
    }
    // The distance falls up to the centre column and rises from it on.
    const double centre = std::ceil(o1_.x);
    const int split = centre <= a ? a : centre > b ? b + 1 : int(centre);
    if (steps_) {
        auto distance = [this](int i) {
            const double dx = i - o1_.x;
            return dx * dx + dySquared_;
        };
        steps_->Walk(b - split + 1, [&](int k) { return distance(split + k); }, out + split, 1);
        // Left of the centre, a column whose mirror image c - i was just worked out has its
        // colour (the same distance to the last bit when c is whole); the rest are walked.
        int walkedTo = split - 1;
        if (mirror_) {
            const int mirrored = std::max(a, mirrorSum_ - b);
            for (int i = split - 1; i >= mirrored; --i)
                out[i] = out[mirrorSum_ - i];
            walkedTo = std::min(split, mirrored) - 1;  // nothing mirrored: all walked
        }
        steps_->Walk(walkedTo - a + 1, [&](int k) { return distance(walkedTo - k); }, out + walkedTo, -1);
        return;
    }
    Monotonic(a, split - 1, out);
    Monotonic(split, b, out);
}

void GradientRow::Monotonic(int a, int b, TBGRAPixel *out) const
{
    if (a > b)
        return;
    const TBGRAPixel first = At(a);
    if (a == b) {
        out[a] = first;
        return;
    }
    Bisect(a, b, first, At(b), out);
}

// out[a] is ca and out[b] is cb; the colour is monotonic per channel in between.
void GradientRow::Bisect(int a, int b, TBGRAPixel ca, TBGRAPixel cb, TBGRAPixel *out) const
{
    if (ca == cb) {
        FillPixels(out + a, std::size_t(b - a + 1), ca);
        return;
    }
    if (b - a <= 1) {
        out[a] = ca;
        out[b] = cb;
        return;
    }
    const int mid = a + (b - a) / 2;
    const TBGRAPixel cm = At(mid);
    Bisect(a, mid, ca, cm, out);
    Bisect(mid, b, cm, cb, out);
}
