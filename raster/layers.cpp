#include "layers.h"

#include "coverage.h"
#include "coveragecache.h"
#include "gradientrow.h"
#include "rowcompositor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Layers drawn together; a longer stack is drawn in groups of this many.
constexpr int kMaxLayers = 8;

// Geometry beyond this is left to the step-by-step drawing, which copes with anything; within
// it no sum or product can overflow into a NaN, which would break the monotonic runs.
constexpr double kRegularLimit = 1e9;
// A gradient picture's row scratch is this wide at most; wider ones are drawn step by step.
constexpr int kMaxPictureSide = 1 << 20;

struct Interval {
    int from = 0;  // columns [from, to)
    int to = 0;
    bool Empty() const { return from >= to; }
};

Interval Intersect(Interval a, Interval b)
{
    return {std::max(a.from, b.from), std::min(a.to, b.to)};
}

// The parts of `range` outside every hole, in order; returns how many were written.
int Subtract(Interval range, std::array<Interval, kMaxLayers> holes, int holeCount,
             std::array<Interval, kMaxLayers + 1> &parts)
{
    // A handful at most: insertion sort by start.
    for (int k = 1; k < holeCount; ++k)
        for (int m = k; m > 0 && holes[std::size_t(m)].from < holes[std::size_t(m - 1)].from; --m)
            std::swap(holes[std::size_t(m)], holes[std::size_t(m - 1)]);
    int count = 0;
    int at = range.from;
    for (int k = 0; k < holeCount && at < range.to; ++k) {
        if (holes[std::size_t(k)].Empty() || holes[std::size_t(k)].to <= at)
            continue;
        if (holes[std::size_t(k)].from > at)
            parts[std::size_t(count++)] = {at, std::min(holes[std::size_t(k)].from, range.to)};
        at = std::max(at, holes[std::size_t(k)].to);
    }
    if (at < range.to)
        parts[std::size_t(count++)] = {at, range.to};
    return count;
}

bool Moderate(double v)
{
    return std::isfinite(v) && std::fabs(v) <= kRegularLimit;
}

bool Regular(const TLayer &layer)
{
    const TLayerShape &s = layer.shape;
    if (s.kind != TLayerShape::Kind::None
        && !(Moderate(s.x1) && Moderate(s.y1) && Moderate(s.x2) && Moderate(s.y2) && Moderate(s.rx)
             && Moderate(s.ry)))
        return false;
    if (layer.kind == TLayer::Kind::Fill)
        return true;
    if (layer.width > kMaxPictureSide || layer.height > kMaxPictureSide)
        return false;
    const double vx = layer.o2.x - layer.o1.x;
    const double vy = layer.o2.y - layer.o1.y;
    return Moderate(layer.o1.x) && Moderate(layer.o1.y) && Moderate(layer.o2.x) && Moderate(layer.o2.y)
        && vx * vx + vy * vy > 0;
}

// The mask's green value where a white shape is drawn over black with the given alpha.
const std::array<std::uint8_t, 256> &MaskLevels()
{
    static const std::array<std::uint8_t, 256> levels = [] {
        std::array<std::uint8_t, 256> table{};
        for (int a = 1; a < 256; ++a) {
            TBGRAPixel pixel = BGRABlack;
            TBGRAPixel white = BGRAWhite;
            white.alpha = std::uint8_t(a);
            TBGRABitmap::BlendPixel(pixel, white);
            table[std::size_t(a)] = pixel.green;
        }
        return table;
    }();
    return levels;
}

inline std::uint8_t MaskLevel(int coverage)
{
    if (coverage >= kFullCoverage)
        return 255;
    const int alpha = CoverageAlpha(255, coverage);
    return alpha <= 0 ? 0 : MaskLevels()[std::size_t(alpha)];
}

// One layer's state while the rows go by.
class LayerPass {
public:
    LayerPass(const TLayer &layer, int targetWidth, int targetHeight)
        : layer_(layer)
    {
        const bool gradient = layer.kind == TLayer::Kind::Gradient;
        // A gradient's shape lives in the picture's own coordinates; a fill's in the target's.
        const int gridWidth = gradient ? layer.width : targetWidth;
        const int gridHeight = gradient ? layer.height : targetHeight;
        if (gradient) {
            if (layer.width <= 0 || layer.height <= 0)
                return;
            columns_ = Intersect({layer.x, int(std::min<std::int64_t>(std::int64_t(layer.x) + layer.width, targetWidth))},
                                 {0, targetWidth});
            top_ = std::max(layer.y, 0);
            bottom_ = int(std::min<std::int64_t>(std::int64_t(layer.y) + layer.height, targetHeight));
            // The part of the picture on the target, in its own coordinates (nothing when none).
            if (columns_.Empty() || top_ >= bottom_)
                gradient_.emplace(layer, 0, 0, 0, 0);
            else
                gradient_.emplace(layer, columns_.from - layer.x, top_ - layer.y, columns_.to - layer.x,
                                  bottom_ - layer.y);
            // Alpha 255 at both ends gives alpha 255 all along: fully masked-in pixels hide the target.
            opaqueInside_ = layer.c1.alpha == 255 && layer.c2.alpha == 255;
            colours_.resize(std::size_t(layer.width));
        } else {
            columns_ = {0, targetWidth};
            top_ = 0;
            bottom_ = targetHeight;
            // A fully covered pixel is replaced by the colour, whatever its alpha.
            opaqueInside_ = true;
        }
        const TLayerShape &s = layer.shape;
        const CoverageKey key{int(s.kind), {s.x1, s.y1, s.x2, s.y2, s.rx, s.ry}, gridWidth, gridHeight};
        if (s.kind == TLayerShape::Kind::Ellipse)
            mask_ = CachedCoverage(key, EllipseShape(s.x1, s.y1, s.rx, s.ry));
        else if (s.kind == TLayerShape::Kind::RoundRect)
            mask_ = CachedCoverage(key, RoundRectShape(s.x1, s.y1, s.x2, s.y2, s.rx, s.ry));
        if (mask_)
            coverage_.resize(std::size_t(std::max(gridWidth, 0)));
        else if (!gradient)
            top_ = bottom_ = 0;  // a fill needs a shape
    }
    LayerPass(const LayerPass &) = delete;
    LayerPass &operator=(const LayerPass &) = delete;

    // Works out row j; false when the layer leaves it alone.
    bool StartRow(int j)
    {
        touched_ = sealed_ = {};
        if (j < top_ || j >= bottom_ || columns_.Empty())
            return false;
        const int offset = Offset();
        const int local = Gradient() ? j - layer_.y : j;
        if (mask_) {
            if (local < mask_->FirstRow() || local > mask_->LastRow())
                return false;
            cover_ = mask_->Row(local, coverage_.data());
            touched_ = Intersect({cover_.from + offset, cover_.to + 1 + offset}, columns_);
            if (opaqueInside_)
                sealed_ = Intersect({cover_.fullFrom + offset, cover_.fullTo + offset}, columns_);
        } else {
            touched_ = columns_;
            if (opaqueInside_)
                sealed_ = columns_;
        }
        if (gradient_)
            gradient_->SetRow(local);
        return !touched_.Empty();
    }

    Interval Touched() const { return touched_; }
    Interval Sealed() const { return sealed_; }

    // Draws this row's pixels in target columns [from, to).
    void Draw(TBGRAPixel *row, Interval part, RowCompositor &compositor)
    {
        if (Gradient())
            DrawGradient(row, part, compositor);
        else
            DrawFill(row, part, compositor);
    }

private:
    bool Gradient() const { return layer_.kind == TLayer::Kind::Gradient; }
    int Offset() const { return Gradient() ? layer_.x : 0; }

    // The fully covered run of the shape in target columns, within `part`.
    Interval FullRun(Interval part) const
    {
        if (!mask_)
            return part;
        return Intersect({cover_.fullFrom + Offset(), cover_.fullTo + Offset()}, part);
    }

    void DrawGradient(TBGRAPixel *row, Interval part, RowCompositor &compositor)
    {
        const int x = layer_.x;
        TBGRAPixel *const colours = colours_.data();
        gradient_->Colours(part.from - x, part.to - 1 - x, colours);
        const Interval full = FullRun(part);
        for (int i = part.from; i < part.to; ++i) {
            if (i == full.from && !full.Empty()) {
                // Masked in completely: the picture's own pixels.
                if (opaqueInside_) {
                    std::copy(colours + (i - x), colours + (full.to - x), row + i);
                } else if (gradient_->RowConstant()) {
                    compositor.PutOver(row + i, full.to - i, colours[i - x]);
                } else {
                    for (int k = i; k < full.to; ++k)
                        compositor.Put(row[k], colours[k - x]);
                }
                i = full.to - 1;
                continue;
            }
            TBGRAPixel source = colours[i - x];
            const std::uint32_t level = MaskLevel(cover_.coverage[i - x]);
            if (!(level == 255 && source.alpha != 0)) {
                const std::uint32_t alpha = (std::uint32_t(source.alpha) * (level + 1)) >> 8;
                if (alpha == 0)
                    continue;
                source.alpha = std::uint8_t(alpha);
            }
            compositor.Put(row[i], source);
        }
    }

    void DrawFill(TBGRAPixel *row, Interval part, RowCompositor &compositor)
    {
        compositor.PutCovered(row, cover_, part.from, part.to, layer_.c1);
    }

    const TLayer &layer_;
    Interval columns_;          // target columns the layer may touch
    int top_ = 0, bottom_ = 0;  // target rows [top_, bottom_)
    bool opaqueInside_ = false;
    std::shared_ptr<const CoverageMask> mask_;  // none: the layer is not masked
    std::vector<int> coverage_;                 // the current row's partial coverage
    std::optional<GradientRow> gradient_;
    std::vector<TBGRAPixel> colours_;  // the gradient's row, in the picture's columns
    CoverageRow cover_;
    Interval touched_, sealed_;
};

void DrawGroup(TBGRABitmap &target, std::span<const TLayer> layers)
{
    const int width = target.Width();
    const int height = target.Height();
    std::array<std::optional<LayerPass>, kMaxLayers> passes;
    const int count = int(layers.size());
    for (int k = 0; k < count; ++k)
        passes[std::size_t(k)].emplace(layers[std::size_t(k)], width, height);
    TBGRAPixel *pixels = target.Data();
    if (!pixels)
        return;
    RowCompositor compositor;
    std::array<bool, kMaxLayers> drawn{};
    for (int j = 0; j < height; ++j) {
        for (int k = 0; k < count; ++k)
            drawn[std::size_t(k)] = passes[std::size_t(k)]->StartRow(j);
        TBGRAPixel *row = pixels + std::size_t(j) * std::size_t(width);
        for (int k = 0; k < count; ++k) {
            if (!drawn[std::size_t(k)])
                continue;
            // What a layer above replaces outright need not be drawn here.
            std::array<Interval, kMaxLayers> holes{};
            int holeCount = 0;
            for (int above = k + 1; above < count; ++above)
                if (drawn[std::size_t(above)])
                    holes[std::size_t(holeCount++)] = passes[std::size_t(above)]->Sealed();
            std::array<Interval, kMaxLayers + 1> parts{};
            const int partCount = Subtract(passes[std::size_t(k)]->Touched(), holes, holeCount, parts);
            for (int p = 0; p < partCount; ++p)
                passes[std::size_t(k)]->Draw(row, parts[std::size_t(p)], compositor);
        }
    }
    target.MarkChanged();
}

void DrawStep(TBGRABitmap &target, const TLayer &layer)
{
    const TLayerShape &s = layer.shape;
    auto drawShape = [&s](TBGRABitmap &onto, TBGRAPixel color) {
        if (s.kind == TLayerShape::Kind::Ellipse)
            onto.FillEllipseAntialias(s.x1, s.y1, s.rx, s.ry, color);
        else if (s.kind == TLayerShape::Kind::RoundRect)
            onto.FillRoundRectAntialias(s.x1, s.y1, s.x2, s.y2, s.rx, s.ry, color);
    };
    if (layer.kind == TLayer::Kind::Fill) {
        drawShape(target, layer.c1);
        return;
    }
    TBGRABitmap picture(layer.width, layer.height);
    if (picture.Empty())
        return;
    picture.GradientFill(layer.c1, layer.c2, layer.type, layer.o1, layer.o2);
    if (s.kind != TLayerShape::Kind::None) {
        TBGRABitmap mask(layer.width, layer.height, BGRABlack);
        drawShape(mask, BGRAWhite);
        picture.ApplyMask(mask);
    }
    target.PutImage(layer.x, layer.y, picture);
}

} // namespace

void DrawLayersStepByStep(TBGRABitmap &target, std::span<const TLayer> layers)
{
    for (const TLayer &layer : layers)
        DrawStep(target, layer);
}

void DrawLayers(TBGRABitmap &target, std::span<const TLayer> layers)
{
    if (target.Empty() || layers.empty())
        return;
    if (!std::all_of(layers.begin(), layers.end(), Regular)) {
        DrawLayersStepByStep(target, layers);
        return;
    }
    while (!layers.empty()) {
        const std::size_t group = std::min<std::size_t>(layers.size(), kMaxLayers);
        DrawGroup(target, layers.first(group));
        layers = layers.subspan(group);
    }
}
