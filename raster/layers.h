#pragma once

// A stack of the lamp's kind of layers, drawn in one pass.

#include "bgrabitmap.h"

#include <functional>
#include <span>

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
// leave, but row by row, without the temporaries, and without working out pixels that an opaque
// layer above hides.
void DrawLayers(TBGRABitmap &target, std::span<const TLayer> layers);

// Called with each row of a drawing, top to bottom, as soon as that row is finished.
using RowFinished = std::function<void(int row)>;

// Sizes `target` to width x height and draws the layers onto it as onto a clear bitmap, leaving
// what Fill(transparent) and DrawLayers leave. Each row is cleared just before it is drawn, and
// only where no opaque layer replaces it: one pass over memory instead of two. Each finished
// row is handed to `finished` while it is still in the processor's cache.
void DrawLayersOnClear(TBGRABitmap &target, int width, int height, std::span<const TLayer> layers,
                       const RowFinished &finished = {});

// The same layers drawn step by step with the temporaries, as they read; DrawLayers must match it.
void DrawLayersStepByStep(TBGRABitmap &target, std::span<const TLayer> layers);
