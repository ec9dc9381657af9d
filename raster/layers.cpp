#include "layers.h"

#include "blend.h"
#include "colormixer.h"
#include "coverage.h"
#include "pixelblocks.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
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

// A radial gradient's colour as a function of the squared distance s from its centre: colour k
// holds for limits[k - 1] <= s < limits[k]. Worth building when many pixels share few colours;
// then a row is coloured by comparing distances, without a square root or a division.
class RadialSteps {
public:
    RadialSteps(const ColorMixer &mixer, double length, const std::vector<std::uint32_t> &points)
        : length_(length)
    {
        colours_.reserve(points.size() + 1);
        limits_.reserve(points.size());
        colours_.push_back(mixer.Mix(0));
        for (const std::uint32_t q : points) {
            limits_.push_back(SmallestReaching(q));
            colours_.push_back(mixer.Mix(q));
        }
    }

    // Colours for squared distances that grow from `first`: fills out[k * step] for k = 0 .. count - 1,
    // where `distance(k)` gives the k-th squared distance.
    template <typename Distance>
    void Walk(int count, Distance distance, TBGRAPixel *out, int step) const
    {
        if (count <= 0)
            return;
        const double *limits = limits_.data();
        const std::size_t n = limits_.size();
        std::size_t k = std::size_t(std::upper_bound(limits, limits + n, distance(0)) - limits);
        for (int i = 0; i < count; ++i) {
            const double s = distance(i);
            while (k < n && s >= limits[k])
                ++k;
            out[std::ptrdiff_t(i) * step] = colours_[k];
        }
    }

private:
    bool Reaches(double s, std::uint32_t q) const { return ColorMixer::Quantize(std::sqrt(s) / length_) >= q; }

    // The smallest squared distance whose colour index is q or more: found from its estimate by
    // stepping to neighbouring doubles, or by halving the range between two bit patterns (for
    // non-negative doubles their order is the order of their bits).
    double SmallestReaching(std::uint32_t q) const
    {
        const double t = (q - 0.5) / 65536.0 * length_;
        double s = t * t;
        if (!(s >= 0) || !std::isfinite(s))
            s = 0;
        constexpr int kSteps = 8;
        if (Reaches(s, q)) {
            for (int n = 0; n < kSteps; ++n) {
                if (s == 0)
                    return s;
                const double lower = std::bit_cast<double>(std::bit_cast<std::uint64_t>(s) - 1);
                if (!Reaches(lower, q))
                    return s;
                s = lower;
            }
            return Halve(0.0, s, q);
        }
        constexpr double kInfinity = std::numeric_limits<double>::infinity();
        for (int n = 0; n < kSteps && s < kInfinity; ++n) {
            s = std::bit_cast<double>(std::bit_cast<std::uint64_t>(s) + 1);
            if (Reaches(s, q))
                return s;
        }
        return Halve(s, kInfinity, q);
    }

    // `high` reaches q; the answer lies in (low, high], or is low itself when it reaches.
    double Halve(double low, double high, std::uint32_t q) const
    {
        if (Reaches(low, q))
            return low;
        std::uint64_t lowBits = std::bit_cast<std::uint64_t>(low);
        std::uint64_t highBits = std::bit_cast<std::uint64_t>(high);
        while (highBits - lowBits > 1) {
            const std::uint64_t mid = lowBits + (highBits - lowBits) / 2;
            if (Reaches(std::bit_cast<double>(mid), q))
                highBits = mid;
            else
                lowBits = mid;
        }
        return std::bit_cast<double>(highBits);
    }

    double length_;
    std::vector<double> limits_;
    std::vector<TBGRAPixel> colours_;
};

// One gradient, evaluated a row at a time at the same points and with the same arithmetic as
// GradientFill, so every colour is the very one GradientFill gives.
class GradientRow {
public:
    // `pixels`: about how many pixels will be asked for, to judge whether colour steps pay.
    GradientRow(const TLayer &layer, std::int64_t pixels)
        : mixer_(layer.c1, layer.c2), radial_(layer.type == TGradientType::gtRadial), o1_(layer.o1)
    {
        vx_ = layer.o2.x - layer.o1.x;
        vy_ = layer.o2.y - layer.o1.y;
        lengthSquared_ = vx_ * vx_ + vy_ * vy_;
        length_ = std::sqrt(lengthSquared_);
        // Finding where a colour step lies costs two or three colour evaluations, against one
        // per pixel (or per run) without: steps pay when there are several pixels per step.
        constexpr std::int64_t kFewestPixels = 1024;
        constexpr std::int64_t kPixelsPerStep = 4;
        if (radial_ && pixels >= kFewestPixels) {
            std::vector<std::uint32_t> points;
            mixer_.ChangePoints(points);
            if (pixels >= kPixelsPerStep * std::int64_t(points.size()))
                steps_.emplace(mixer_, length_, points);
        }
        // A small radial picture is cheapest drawn whole, by GradientFill's tight loops that
        // work out a quarter and mirror the rest.
        constexpr std::int64_t kLargestPlane = 1 << 16;
        if (radial_ && !steps_ && std::int64_t(layer.width) * layer.height <= kLargestPlane) {
            plane_.SetSize(layer.width, layer.height);
            plane_.GradientFill(layer.c1, layer.c2, layer.type, layer.o1, layer.o2);
        }
    }
    GradientRow(const GradientRow &) = delete;
    GradientRow &operator=(const GradientRow &) = delete;

    void SetRow(int j)
    {
        row_ = j;
        dy_ = j - o1_.y;
        dySquared_ = dy_ * dy_;
        rowConstant_ = !radial_ && vx_ == 0;
        if (rowConstant_)
            rowColour_ = mixer_.At((dy_ * vy_) / lengthSquared_);
    }

    // The whole row has one colour.
    bool RowConstant() const { return rowConstant_; }

    TBGRAPixel At(int i) const
    {
        const double dx = i - o1_.x;
        if (radial_)
            return mixer_.At(std::sqrt(dx * dx + dySquared_) / length_);
        if (rowConstant_)
            return rowColour_;
        return mixer_.At((dx * vx_ + dy_ * vy_) / lengthSquared_);
    }

    // Colours of columns a..b (both included): p[a..b] of the pointer returned, which is either
    // `scratch` filled in or the row of a picture drawn beforehand.
    const TBGRAPixel *Colours(int a, int b, TBGRAPixel *scratch) const
    {
        if (!plane_.Empty())
            return plane_.ScanLine(row_);
        Fill(a, b, scratch);
        return scratch;
    }

private:
    void Fill(int a, int b, TBGRAPixel *out) const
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
            steps_->Walk(split - a, [&](int k) { return distance(split - 1 - k); }, out + split - 1, -1);
            return;
        }
        Monotonic(a, split - 1, out);
        Monotonic(split, b, out);
    }

    void Monotonic(int a, int b, TBGRAPixel *out) const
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
    void Bisect(int a, int b, TBGRAPixel ca, TBGRAPixel cb, TBGRAPixel *out) const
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

    ColorMixer mixer_;
    bool radial_;
    TPointF o1_;
    double vx_ = 0, vy_ = 0, lengthSquared_ = 0, length_ = 0;
    double dy_ = 0, dySquared_ = 0;
    bool rowConstant_ = false;
    TBGRAPixel rowColour_{};
    int row_ = 0;
    std::optional<RadialSteps> steps_;
    TBGRABitmap plane_;
};

inline std::uint32_t Bits(TBGRAPixel p)
{
    return std::bit_cast<std::uint32_t>(p);
}

// Composites onto a row, remembering the last mix: neighbours often make the same pair.
class RowCompositor {
public:
    RowCompositor() : expand_(GammaExpansionTable()), compress_(GammaCompressionTable()) {}

    void Put(TBGRAPixel &dest, TBGRAPixel source)
    {
        if (source.alpha == 0)
            return;
        if (source.alpha == 255 || dest.alpha == 0)
            dest = source;
        else
            Blend(dest, source);
    }

    // One colour over a run of pixels. Over a long run it is mixed with every level of an opaque
    // target once, into tables; over a short one runs of equal targets cost a comparison each.
    void PutOver(TBGRAPixel *dest, int count, TBGRAPixel source)
    {
        if (source.alpha == 0)
            return;
        if (source.alpha == 255) {
            FillPixels(dest, std::size_t(count), source);
            return;
        }
        constexpr int kTableFrom = 96;
        const std::uint8_t *red = nullptr, *green = nullptr, *blue = nullptr;
        if (count >= kTableFrom) {
            red = OverOpaque(0, source.red, source.alpha);
            green = OverOpaque(1, source.green, source.alpha);
            blue = OverOpaque(2, source.blue, source.alpha);
        }
        std::uint32_t before = 0, after = 0;  // the last target and what it became
        for (int k = 0; k < count; ++k) {
            TBGRAPixel &d = dest[k];
            if (Bits(d) == before && k > 0) {
                d = std::bit_cast<TBGRAPixel>(after);
                continue;
            }
            before = Bits(d);
            if (red && d.alpha == 255)
                d = TBGRAPixel{red[d.red], green[d.green], blue[d.blue], 255};
            else if (d.alpha == 0)
                d = source;
            else
                Blend(d, source);
            after = Bits(d);
        }
    }

private:
    void Blend(TBGRAPixel &dest, TBGRAPixel source)
    {
        if (Bits(dest) == lastDest_ && Bits(source) == lastSource_) {
            dest = lastMix_;
            return;
        }
        lastDest_ = Bits(dest);
        lastSource_ = Bits(source);
        BlendTranslucent(dest, source, expand_, compress_);
        lastMix_ = dest;
    }

    // Every opaque target level under one source channel value of the given alpha: the blend's
    // own arithmetic for an opaque target, kept for the rest of the layers. Each channel has
    // tables of its own, so the three in use at once never push each other out.
    const std::uint8_t *OverOpaque(int channel, std::uint8_t value, std::uint8_t alpha)
    {
        const std::uint32_t key = std::uint32_t(value) << 8 | alpha;
        const std::size_t slot = (key * 2654435761u) >> (32 - kTableBits);
        if (!tables_)
            tables_ = std::make_unique<Table[]>(std::size_t(3) << kTableBits);
        Table &table = tables_[(std::size_t(channel) << kTableBits) + slot];
        if (table.key != key) {
            table.key = key;
            const std::uint32_t dWeight = 255 * (255 - std::uint32_t(alpha));
            const std::uint32_t sPart = expand_[value] * (std::uint32_t(alpha) * 255) + 32512u;
            for (int d = 0; d < 256; ++d)
                table.levels[std::size_t(d)] = compress_[(expand_[d] * dWeight + sPart) / 65025u];
        }
        return table.levels.data();
    }

    static constexpr int kTableBits = 6;
    struct Table {
        std::uint32_t key = ~0u;
        std::array<std::uint8_t, 256> levels{};
    };
    std::unique_ptr<Table[]> tables_;  // made when first needed

    const std::uint16_t *expand_;
    const std::uint8_t *compress_;
    // A transparent target never reaches the blend, so this pair never matches before the first one.
    std::uint32_t lastDest_ = 0, lastSource_ = 0;
    TBGRAPixel lastMix_{};
};

// One layer's state while the rows go by. Not movable: the rasterizer refers to the shape.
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
            const std::int64_t visible = std::int64_t(std::max(columns_.to - columns_.from, 0))
                * std::max(bottom_ - top_, 0);
            gradient_.emplace(layer, visible);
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
            rasterizer_.emplace(*shape_, gridWidth, gridHeight);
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
        if (rasterizer_) {
            if (local < rasterizer_->FirstRow() || local > rasterizer_->LastRow())
                return false;
            cover_ = rasterizer_->Row(local);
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
        if (!rasterizer_)
            return part;
        return Intersect({cover_.fullFrom + Offset(), cover_.fullTo + Offset()}, part);
    }

    void DrawGradient(TBGRAPixel *row, Interval part, RowCompositor &compositor)
    {
        const int x = layer_.x;
        const TBGRAPixel *colours = gradient_->Colours(part.from - x, part.to - 1 - x, colours_.data());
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
        const TBGRAPixel color = layer_.c1;
        const Interval full = FullRun(part);
        for (int i = part.from; i < part.to; ++i) {
            if (i == full.from && !full.Empty()) {
                FillPixels(row + i, std::size_t(full.to - i), color);
                i = full.to - 1;
                continue;
            }
            const int coverage = cover_.coverage[i];
            if (coverage >= kFullCoverage) {
                row[i] = color;
                continue;
            }
            const TBGRAPixel partial = PartlyCovered(color, coverage);
            if (partial.alpha == 0)
                continue;
            compositor.Put(row[i], partial);
        }
    }

    const TLayer &layer_;
    Interval columns_;          // target columns the layer may touch
    int top_ = 0, bottom_ = 0;  // target rows [top_, bottom_)
    bool opaqueInside_ = false;
    std::unique_ptr<CoverageShape> shape_;
    std::optional<CoverageRasterizer> rasterizer_;
    std::optional<GradientRow> gradient_;
    std::vector<TBGRAPixel> colours_;  // the gradient's row, in the picture's columns
    CoverageRow cover_;
    Interval touched_, sealed_;
};

void DrawGroup(TBGRABitmap &target, std::span<const TLayer> layers)
{
    const int width = target.Width();
    const int height = target.Height();
    std::vector<std::unique_ptr<LayerPass>> passes;
    for (const TLayer &layer : layers)
        passes.push_back(std::make_unique<LayerPass>(layer, width, height));
    const int count = int(passes.size());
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
