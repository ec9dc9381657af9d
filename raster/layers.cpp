#include "layers.h"

#include "blend.h"
#include "coverage.h"
#include "gamma.h"
#include "gradient.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

std::unique_ptr<CoverageShape> ShapeOf(const TLayerShape &s)
{
    if (s.kind == TLayerShape::Kind::Ellipse)
        return std::make_unique<EllipseShape>(s.x1, s.y1, s.rx, s.ry);
    if (s.kind == TLayerShape::Kind::RoundRect)
        return std::make_unique<RoundRectShape>(s.x1, s.y1, s.x2, s.y2, s.rx, s.ry);
    return {};
}

// The mask's level where a white shape is drawn over black at a pixel of the given coverage,
// as FillCoverage leaves it: white where covered fully, white at the coverage's alpha over black
// elsewhere.
std::uint8_t MaskLevel(int coverage)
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
    return coverage >= kFullCoverage ? 255 : levels[std::size_t(CoverageAlpha(255, coverage))];
}

// A gradient layer: each row of its picture that lies on the target is shaded, cut by its mask
// and put, over the target columns the mask leaves (all of them without a shape).
void DrawGradient(TBGRABitmap &target, const TLayer &layer)
{
    if (layer.width <= 0 || layer.height <= 0)
        return;
    // The picture's pixels on the target, in the picture's coordinates (64-bit: positions near
    // the int limits must not overflow).
    const int left = int(std::max<std::int64_t>(0, -std::int64_t(layer.x)));
    const int top = int(std::max<std::int64_t>(0, -std::int64_t(layer.y)));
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
    for (int j = top; j < bottom; ++j) {
        CoverageRow cover{left, right - 1, nullptr};
        if (mask) {
            cover = mask->Row(j);
            if (cover.to < cover.from)
                continue;
        }
        shader.Colours(j, cover.from, cover.to + 1, colours.data());
        // Picture column i is target column layer.x + i.
        TBGRAPixel *row = pixels + std::size_t(j + layer.y) * std::size_t(target.Width());
        for (int i = cover.from; i <= cover.to; ++i) {
            TBGRAPixel source = colours[std::size_t(i - cover.from)];
            if (mask)
                source.alpha = MaskedAlpha(source.alpha, MaskLevel(cover.coverage[i - cover.from]));
            SourceOver(row[i + layer.x], source, expand, compress);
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
