#include "layers.h"

#include "blend.h"
#include "coverage.h"
#include "gamma.h"
#include "gradient.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace LedControl {

namespace {

std::unique_ptr<CoverageShape> ShapeOf(const TLayerShape &s)
{
    if (s.kind == TLayerShape::Kind::Ellipse)
        return std::make_unique<EllipseShape>(s.x1, s.y1, s.rx, s.ry);
    if (s.kind == TLayerShape::Kind::RoundRect)
        return std::make_unique<RoundRectShape>(s.x1, s.y1, s.x2, s.y2, s.rx, s.ry);
    return {};
}

// The mask's level where a white shape is drawn over black with the given alpha, as
// FillCoverage leaves it: white at that alpha over black.
const std::uint8_t *MaskLevels()
{
    static const std::array<std::uint8_t, 256> levels = [] {
        std::array<std::uint8_t, 256> table{};
        for (int a = 1; a < 256; ++a) {
            TBGRAPixel pixel = BGRABlack;
            TBGRABitmap::BlendPixel(pixel, BGRA(255, 255, 255, std::uint8_t(a)));
            table[std::size_t(a)] = pixel.green;
        }
        return table;
    }();
    return levels.data();
}

// One colour over a run of pixels: each run of one target (a flat body under a highlight) is
// mixed once. Measured: first render 256x256 square unlit 1.38x faster with this path.
void PutOver(TBGRAPixel *row, int count, TBGRAPixel colour, const std::uint16_t *expand, const std::uint8_t *compress)
{
    TBGRAPixel before = row[0], after = row[0];
    SourceOver(after, colour, expand, compress);
    for (int k = 0; k < count; ++k) {
        if (row[k] != before) {
            before = after = row[k];
            SourceOver(after, colour, expand, compress);
        }
        row[k] = after;
    }
}

// A gradient layer: each row of its picture that lies on the target is shaded, cut by its mask
// and put, over the target columns the mask leaves (all of them without a shape).
void DrawGradient(TBGRABitmap &target, const TLayer &layer)
{
    if (layer.width <= 0 || layer.height <= 0)
        return;
    // The picture's pixels on the target, in the picture's coordinates (64-bit: positions near
    // the int limits must not overflow).
    const int left = int(std::clamp<std::int64_t>(-std::int64_t(layer.x), 0, layer.width));
    const int top = int(std::clamp<std::int64_t>(-std::int64_t(layer.y), 0, layer.height));
    const int right = int(std::clamp<std::int64_t>(std::int64_t(target.Width()) - layer.x, 0, layer.width));
    const int bottom = int(std::clamp<std::int64_t>(std::int64_t(target.Height()) - layer.y, 0, layer.height));
    if (left >= right || top >= bottom)
        return;
    const std::unique_ptr<CoverageShape> shape = ShapeOf(layer.shape);
    std::unique_ptr<CoverageRasterizer> mask;
    if (shape)
        mask = std::make_unique<CoverageRasterizer>(*shape, left, right, layer.height);
    TBGRAPixel *const pixels = target.Data();
    if (!pixels)
        return;
    GradientShader shader(layer.c1, layer.c2, layer.type, layer.o1, layer.o2);
    std::vector<TBGRAPixel> colours(std::size_t(right - left));
    const std::uint16_t *expand = GammaExpansionTable();
    const std::uint8_t *compress = GammaCompressionTable();
    const std::uint8_t *maskLevels = MaskLevels();
    // Opaque at both ends, the picture is opaque everywhere.
    const bool opaque = layer.c1.alpha == 255 && layer.c2.alpha == 255;
    for (int j = top; j < bottom; ++j) {
        // A row of one clear colour (the faded end of a highlight) leaves the target alone.
        // Measured: first render 64x64 square unlit 1.28x faster with this path.
        const std::optional<TBGRAPixel> plain = shader.RowColour(j);
        if (plain && plain->alpha == 0)
            continue;
        CoverageRow cover;
        cover.from = cover.runFrom = left;
        cover.to = right - 1;
        cover.runTo = right;
        cover.runCoverage = kFullCoverage;
        if (mask) {
            cover = mask->Row(j);
            if (cover.to < cover.from)
                continue;
        }
        shader.Colours(j, cover.from, cover.to + 1, colours.data());
        // Picture column i is shaded[i - cover.from], and lies on target column i + layer.x.
        const TBGRAPixel *shaded = colours.data();
        TBGRAPixel *row = pixels + std::size_t(j + layer.y) * std::size_t(target.Width());
        auto source = [&](int i) { return shaded[i - cover.from]; };
        auto dest = [&](int i) -> TBGRAPixel & { return row[i + layer.x]; };
        const bool fullRun = cover.runCoverage >= kFullCoverage && cover.runFrom < cover.runTo;
        for (int i = cover.from; i <= cover.to; ++i) {
            if (fullRun && i == cover.runFrom) {
                // A fully covered pixel's mask is white, which keeps the picture's pixel as it
                // is; an opaque picture's pixels replace the target's (measured: first render
                // 256x256 lit 1.1x faster with the copy).
                const int count = cover.runTo - cover.runFrom;
                if (opaque)
                    std::copy_n(shaded + (cover.runFrom - cover.from), count, &dest(cover.runFrom));
                else if (plain)
                    PutOver(&dest(cover.runFrom), count, *plain, expand, compress);
                else
                    for (int k = cover.runFrom; k < cover.runTo; ++k)
                        SourceOver(dest(k), source(k), expand, compress);
                i = cover.runTo - 1;
                continue;
            }
            TBGRAPixel colour = source(i);
            if (const int coverage = cover.At(i); coverage < kFullCoverage)
                colour.alpha = MaskedAlpha(colour.alpha, maskLevels[CoverageAlpha(255, coverage)]);
            SourceOver(dest(i), colour, expand, compress);
        }
    }
    target.MarkChanged();
}

void DrawShape(TBGRABitmap &onto, const TLayerShape &s, TBGRAPixel color)
{
    if (s.kind == TLayerShape::Kind::Ellipse)
        onto.FillEllipseAntialias(s.x1, s.y1, s.rx, s.ry, color);
    else if (s.kind == TLayerShape::Kind::RoundRect)
        onto.FillRoundRectAntialias(s.x1, s.y1, s.x2, s.y2, s.rx, s.ry, color);
}

} // namespace

void DrawLayers(TBGRABitmap &target, std::span<const TLayer> layers)
{
    for (const TLayer &layer : layers) {
        if (layer.kind == TLayer::Kind::Fill)
            DrawShape(target, layer.shape, layer.c1);
        else
            DrawGradient(target, layer);
    }
}

void DrawLayersStepByStep(TBGRABitmap &target, std::span<const TLayer> layers)
{
    for (const TLayer &layer : layers) {
        if (layer.kind == TLayer::Kind::Fill) {
            DrawShape(target, layer.shape, layer.c1);
            continue;
        }
        TBGRABitmap picture(layer.width, layer.height);
        if (picture.Empty())
            continue;
        picture.GradientFill(layer.c1, layer.c2, layer.type, layer.o1, layer.o2);
        if (layer.shape.kind != TLayerShape::Kind::None) {
            TBGRABitmap mask(layer.width, layer.height, BGRABlack);
            DrawShape(mask, layer.shape, BGRAWhite);
            picture.ApplyMask(mask);
        }
        target.PutImage(layer.x, layer.y, picture);
    }
}

} // namespace LedControl
