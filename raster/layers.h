#pragma once

// Layers: a stack of the lamp's kind of drawing steps.

#include "bgrabitmap.h"

#include <span>

namespace LedControl {

// An antialiased shape as FillEllipseAntialias or FillRoundRectAntialias takes it.
struct TLayerShape {
    enum class Kind { None, Ellipse, RoundRect };
    Kind kind = Kind::None;
    // Ellipse: centre (x1, y1) and radii rx, ry. Rounded rectangle: corners (x1, y1), (x2, y2).
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, rx = 0, ry = 0;

    static TLayerShape Ellipse(double cx, double cy, double rx, double ry)
    {
        return {Kind::Ellipse, cx, cy, 0, 0, rx, ry};
    }
    static TLayerShape RoundRect(double x1, double y1, double x2, double y2, double rx, double ry)
    {
        return {Kind::RoundRect, x1, y1, x2, y2, rx, ry};
    }
};

// One drawing step.
//
// A gradient layer stands for: a width x height bitmap filled by GradientFill(c1, c2, type, o1, o2),
// its alpha cut by `shape` drawn white on an opaque black mask (ApplyMask; the bitmap stays whole
// when the shape is None), then put with its top-left at (x, y) (PutImage).
// A fill layer stands for `shape` filled antialiased with `c1` straight onto the target.
struct TLayer {
    enum class Kind { Gradient, Fill };
    Kind kind = Kind::Gradient;
    int x = 0, y = 0, width = 0, height = 0;
    TBGRAPixel c1{}, c2{};
    TGradientType type = TGradientType::gtLinear;
    TPointF o1{}, o2{};
    TLayerShape shape{};

    static TLayer Gradient(int x, int y, int width, int height, TBGRAPixel c1, TBGRAPixel c2, TGradientType type,
                           TPointF o1, TPointF o2, TLayerShape mask = {})
    {
        return {Kind::Gradient, x, y, width, height, c1, c2, type, o1, o2, mask};
    }
    static TLayer Fill(TLayerShape shape, TBGRAPixel color)
    {
        TLayer layer;
        layer.kind = Kind::Fill;
        layer.c1 = color;
        layer.shape = shape;
        return layer;
    }
};

// Draws the layers onto `target` in order, leaving exactly the pixels that the separate steps
// leave: a gradient layer row by row, its picture's colours masked and put as they are worked
// out, without the temporaries.
void DrawLayers(TBGRABitmap &target, std::span<const TLayer> layers);

// The same layers drawn step by step with the temporaries, as they read; DrawLayers must match it.
void DrawLayersStepByStep(TBGRABitmap &target, std::span<const TLayer> layers);

} // namespace LedControl
