#include "layers.h"

#include "compositor.h"
#include "coverage.h"
#include "gradient.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Geometry beyond this is left to the step-by-step drawing, which copes with anything; within
// it no sum or product can overflow.
constexpr double kRegularLimit = 1e9;
// A gradient picture's row scratch is this wide at most; wider ones are drawn step by step.
constexpr int kMaxPictureSide = 1 << 20;

struct Interval {
    int from = 0;  // columns [from, to)
    int to = 0;
    bool Empty() const { return from >= to; }
    int Length() const { return Empty() ? 0 : to - from; }
};

Interval Intersect(Interval a, Interval b)
{
    return {std::max(a.from, b.from), std::min(a.to, b.to)};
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

// The mask's level at a pixel of the given coverage; `levels` is MaskLevels(), looked up once
// per layer rather than per pixel.
inline std::uint8_t MaskLevel(int coverage, const std::uint8_t *levels)
{
    if (coverage >= kFullCoverage)
        return 255;
    const int alpha = CoverageAlpha(255, coverage);
    return alpha <= 0 ? 0 : levels[alpha];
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
        int gridHeight = gradient ? layer.height : targetHeight;
        if (gradient) {
            if (layer.width <= 0 || layer.height <= 0)
                return;
            columns_ = Intersect({layer.x, int(std::min<std::int64_t>(std::int64_t(layer.x) + layer.width, targetWidth))},
                                 {0, targetWidth});
            top_ = std::max(layer.y, 0);
            bottom_ = int(std::min<std::int64_t>(std::int64_t(layer.y) + layer.height, targetHeight));
            shader_.emplace(layer.c1, layer.c2, layer.type, layer.o1, layer.o2, layer.width, layer.height);
            // Rows at a clear far end draw nothing (the faded lower part of a highlight): the
            // mask is not asked for them, nor keeps rows for their mirror images.
            if (shader_->RowConstant() && layer.c2.alpha == 0 && shader_->FarEndRow() < layer.height) {
                gridHeight = shader_->FarEndRow();
                bottom_ = int(std::min<std::int64_t>(bottom_, std::int64_t(layer.y) + gridHeight));
            }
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
        if (s.kind == TLayerShape::Kind::Ellipse)
            shape_ = std::make_unique<EllipseShape>(s.x1, s.y1, s.rx, s.ry);
        else if (s.kind == TLayerShape::Kind::RoundRect)
            shape_ = std::make_unique<RoundRectShape>(s.x1, s.y1, s.x2, s.y2, s.rx, s.ry);
        if (shape_)
            mask_.emplace(*shape_, gridWidth, gridHeight);
        else if (!gradient)
            top_ = bottom_ = 0;  // a fill needs a shape
    }
    LayerPass(const LayerPass &) = delete;
    LayerPass &operator=(const LayerPass &) = delete;

    // Works out row j; false when the layer leaves it alone.
    bool StartRow(int j)
    {
        touched_ = sealed_ = {};
        sameAsAbove_ = false;
        if (j < top_ || j >= bottom_ || columns_.Empty())
            return false;
        const int offset = Offset();
        const int local = Gradient() ? j - layer_.y : j;
        if (mask_ && (local < mask_->FirstRow() || local > mask_->LastRow()))
            return false;
        bool sameColour = !shader_;
        if (shader_) {
            shader_->SetRow(local);
            sameColour = shader_->RowConstant() && local == shadedRow_ + 1
                && Bits(shader_->RowColour()) == shadedColour_;
            shadedRow_ = local;
            shadedColour_ = Bits(shader_->RowColour());
            // A row of one clear colour leaves every pixel as it is (the faded end of a highlight):
            // its coverage is not even worked out.
            if (shader_->RowConstant() && shader_->RowColour().alpha == 0)
                return false;
        }
        if (mask_) {
            cover_ = mask_->Row(local);
            sameAsAbove_ = sameColour && mask_->SameAsAbove();
            touched_ = Intersect({cover_.from + offset, cover_.to + 1 + offset}, columns_);
            if (opaqueInside_ && cover_.FullRun())
                sealed_ = Intersect({cover_.runFrom + offset, cover_.runTo + offset}, columns_);
        } else {
            touched_ = columns_;
            if (opaqueInside_)
                sealed_ = columns_;
            sameAsAbove_ = sameColour;
        }
        return !touched_.Empty();
    }

    Interval Touched() const { return touched_; }
    Interval Sealed() const { return sealed_; }
    // Row j is drawn exactly as row j - 1 was.
    bool SameAsAbove() const { return sameAsAbove_; }

    // Draws this row's pixels in target columns [from, to).
    void Draw(TBGRAPixel *row, Interval part, RowCompositor &compositor)
    {
        if (part.Empty())
            return;
        if (Gradient())
            DrawGradient(row, part, compositor);
        else
            DrawFill(row, part, compositor);
    }

private:
    bool Gradient() const { return layer_.kind == TLayer::Kind::Gradient; }
    int Offset() const { return Gradient() ? layer_.x : 0; }

    // The run of one coverage in target columns, within `part`, and that coverage.
    Interval Run(Interval part) const
    {
        if (!mask_)
            return part;
        return Intersect({cover_.runFrom + Offset(), cover_.runTo + Offset()}, part);
    }
    int RunCoverage() const { return mask_ ? cover_.runCoverage : kFullCoverage; }

    // The picture's colour cut by the mask's level at a pixel (alpha 0: the pixel is left alone).
    static TBGRAPixel Masked(TBGRAPixel source, std::uint32_t level)
    {
        source.alpha = std::uint8_t((std::uint32_t(source.alpha) * (level + 1)) >> 8);
        return source;
    }

    void DrawGradient(TBGRAPixel *row, Interval part, RowCompositor &compositor)
    {
        const int x = layer_.x;
        // A row of one colour is not written out: every column reads the one colour.
        const bool constant = shader_->RowConstant();
        const TBGRAPixel rowColour = shader_->RowColour();
        const TBGRAPixel *const colours = colours_.data();
        if (!constant)
            shader_->Colours(part.from - x, part.to - x, colours_.data());
        auto colourAt = [&](int i) { return constant ? rowColour : colours[i - x]; };
        const Interval run = Run(part);
        for (int i = part.from; i < part.to; ++i) {
            if (i == run.from && !run.Empty()) {
                DrawRun(row, run, compositor);
                i = run.to - 1;
                continue;
            }
            const TBGRAPixel source = Masked(colourAt(i), MaskLevel(cover_.coverage[i - x], maskLevels_));
            if (source.alpha != 0)
                compositor.Put(row[i], source);
        }
    }

    // The run of one coverage: masked in completely, the picture's own pixels.
    void DrawRun(TBGRAPixel *row, Interval run, RowCompositor &compositor)
    {
        const int x = layer_.x;
        const TBGRAPixel *const colours = colours_.data();
        const int coverage = RunCoverage();
        if (shader_->RowConstant()) {
            const TBGRAPixel colour = shader_->RowColour();
            const TBGRAPixel source =
                coverage >= kFullCoverage ? colour : Masked(colour, MaskLevel(coverage, maskLevels_));
            compositor.PutOver(row + run.from, run.Length(), source);
        } else if (coverage >= kFullCoverage && opaqueInside_) {
            std::copy(colours + (run.from - x), colours + (run.to - x), row + run.from);
        } else if (coverage >= kFullCoverage) {
            for (int k = run.from; k < run.to; ++k)
                compositor.Put(row[k], colours[k - x]);
        } else {
            const std::uint32_t level = MaskLevel(coverage, maskLevels_);
            for (int k = run.from; k < run.to; ++k)
                if (const TBGRAPixel source = Masked(colours[k - x], level); source.alpha != 0)
                    compositor.Put(row[k], source);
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
    std::unique_ptr<const CoverageShape> shape_;   // none: the layer is not masked
    std::optional<CoverageRasterizer> mask_;
    std::optional<GradientShader> shader_;
    std::vector<TBGRAPixel> colours_;  // the gradient's row, in the picture's columns
    const std::uint8_t *maskLevels_ = MaskLevels().data();
    CoverageRow cover_;
    Interval touched_, sealed_;
    bool sameAsAbove_ = false;
    int shadedRow_ = std::numeric_limits<int>::min();  // the picture row the shader last started
    std::uint32_t shadedColour_ = 0;                   // ... and its colour when constant
};

// Row by row, each layer in order over the part of the row it touches, less the widest run that
// a layer above replaces outright (an opaque body over the glow). On a target that is to start
// clear, each row is cleared first outside the widest run that any layer replaces, or copied
// from the row above when every layer draws it the same.
void DrawAll(TBGRABitmap &target, std::span<const TLayer> layers, bool clear, const RowFinished &finished)
{
    const int width = target.Width();
    const int height = target.Height();
    std::vector<std::unique_ptr<LayerPass>> passes;
    for (const TLayer &layer : layers)
        passes.push_back(std::make_unique<LayerPass>(layer, width, height));
    TBGRAPixel *pixels = target.Data();
    if (!pixels)
        return;
    RowCompositor compositor;
    const std::size_t count = passes.size();
    std::vector<char> drawn(count), drawnAbove(count);
    std::vector<Interval> hidden(count);  // the widest run a layer above replaces outright
    for (int j = 0; j < height; ++j) {
        Interval widest;
        for (std::size_t k = count; k-- > 0;) {
            drawn[k] = passes[k]->StartRow(j);
            hidden[k] = widest;
            if (drawn[k] && passes[k]->Sealed().Length() > widest.Length())
                widest = passes[k]->Sealed();
        }
        TBGRAPixel *row = pixels + std::size_t(j) * std::size_t(width);
        // On a clear target a row that every layer draws as the row above is that row again
        // (the straight sides of a flat lamp).
        bool again = clear && j > 0;
        for (std::size_t k = 0; k < count && again; ++k)
            again = drawn[k] == drawnAbove[k] && (!drawn[k] || passes[k]->SameAsAbove());
        drawnAbove = drawn;
        if (again) {
            std::copy(row - width, row, row);
            if (finished)
                finished(j);
            continue;
        }
        if (clear) {
            const Interval kept = widest.Empty() ? Interval{width, width} : widest;
            FillPixels(row, std::size_t(kept.from), BGRAPixelTransparent);
            FillPixels(row + kept.to, std::size_t(width - kept.to), BGRAPixelTransparent);
        }
        for (std::size_t k = 0; k < count; ++k) {
            if (!drawn[k])
                continue;
            const Interval touched = passes[k]->Touched();
            const Interval hole = Intersect(hidden[k], touched);
            if (hole.Empty()) {
                passes[k]->Draw(row, touched, compositor);
            } else {
                passes[k]->Draw(row, {touched.from, hole.from}, compositor);
                passes[k]->Draw(row, {hole.to, touched.to}, compositor);
            }
        }
        if (finished)
            finished(j);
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
    DrawAll(target, layers, false, {});
}

void DrawLayersOnClear(TBGRABitmap &target, int width, int height, std::span<const TLayer> layers,
                       const RowFinished &finished)
{
    target.Recreate(width, height);
    if (target.Empty())
        return;
    if (!std::all_of(layers.begin(), layers.end(), Regular)) {
        target.Fill(BGRAPixelTransparent);
        DrawLayersStepByStep(target, layers);
        if (finished)
            for (int j = 0; j < target.Height(); ++j)
                finished(j);
        return;
    }
    DrawAll(target, layers, true, finished);
}
