#pragma once

// The lamp built step by step from its documented layers (glow, body, highlight) with the raster
// engine's own operations. The raster engine has tests of its own; this reference checks that
// the LED asks it for the right layers: sizes, insets, anchors, colours, alphas, masks and order.

#include "lamp_fixture.h"

#include "bgrabitmap.h"

#include <algorithm>

using namespace LedControl;

namespace lamptest {

// Each channel less P percent of itself, the percentage rounded half away from zero.
inline TBGRAPixel DarkenedColor(TColor c, int percent)
{
    auto darken = [percent](int v) { return std::uint8_t(v - (v * percent * 2 + 100) / 200); };
    const TBGRAPixel p = PlainColor(c);
    return BGRA(darken(p.red), darken(p.green), darken(p.blue), 255);
}

inline int Inset(const LedSetup &c)
{
    const int s = std::min(c.width, c.height) / 10;
    return c.type == ledSquare ? s + 2 : s + 3;
}

inline TBGRABitmap GlowLayer(const LedSetup &c)
{
    TBGRABitmap t(c.width, c.height);
    const double w = t.Width(), h = t.Height();
    if (c.type == ledSquare)
        t.GradientFill(PlainColor(c.color, 255), PlainColor(c.color, 0), TGradientType::gtRadial, {w * 0.5, h * 0.5},
                       {0, h * 3 * 0.25});
    else
        t.GradientFill(PlainColor(c.color, 240), PlainColor(c.color, 0), TGradientType::gtRadial, {w * 0.5, h * 0.5},
                       {0, h * 0.5});
    return t;
}

inline TBGRABitmap LitBodyLayer(const LedSetup &c)
{
    const int m = Inset(c);
    TBGRABitmap t(c.width - 2 * m, c.height - 2 * m);
    const double w = t.Width(), h = t.Height();
    const double centreY = c.type == ledSquare ? h * 0.5 : (t.Height() * 8) / 15.0;
    t.GradientFill(PlainColor(c.color), BGRABlack, TGradientType::gtRadial, {w * 0.5, centreY}, {w * 1.5, h * 1.5});
    TBGRABitmap mask(t.Width(), t.Height(), BGRABlack);
    if (c.type == ledSquare)
        mask.FillRoundRectAntialias(0, 0, w, h, m * 0.5, m * 0.5, BGRAWhite);
    else
        mask.FillEllipseAntialias((w - 1) * 0.5, (h - 1) * 0.5, w * 0.5, h * 0.5, BGRAWhite);
    t.ApplyMask(mask);
    return t;
}

inline TBGRABitmap HighlightLayer(const LedSetup &c)
{
    const int m = Inset(c);
    TBGRABitmap t(c.width - 2 * m - 1, (5 * (c.height - 2 * m)) / 8);
    const double w = t.Width(), h = t.Height();
    const std::uint8_t peak = c.type == ledSquare ? 160 : 128;
    t.GradientFill(BGRA(255, 255, 255, peak), BGRA(255, 255, 255, 0), TGradientType::gtLinear, {w * 0.5, 0},
                   {w * 0.5, (t.Height() * 6) / 10.0});
    TBGRABitmap mask(t.Width(), t.Height(), BGRABlack);
    if (c.type == ledSquare)
        mask.FillRoundRectAntialias(w * 0.05, h * 0.05, w * 0.95, h * 0.95, m, m, BGRAWhite);
    else
        mask.FillEllipseAntialias(w * 0.5, h * 0.5, w * 0.5 * 0.8, h * 0.5 * 0.9, BGRAWhite);
    t.ApplyMask(mask);
    return t;
}

// The whole lamp without the debug marks.
inline Pixels DocumentedLamp(const LedSetup &c)
{
    const int m = Inset(c);
    TBGRABitmap buffer(c.width, c.height);
    if (c.active && c.bright)
        buffer.PutImage(0, 0, GlowLayer(c));
    if (c.active) {
        buffer.PutImage(m, m, LitBodyLayer(c));
    } else {
        const double W = c.width, H = c.height;
        if (c.type == ledSquare)
            buffer.FillRoundRectAntialias(m, m, W - m, H - m, m, m, DarkenedColor(c.color, 80));
        else
            buffer.FillEllipseAntialias((W - 1) * 0.5, (H - 1) * 0.5, W * 0.5 - m, H * 0.5 - m,
                                        DarkenedColor(c.color, 80));
    }
    if (c.reflection)
        buffer.PutImage(m, m, HighlightLayer(c));
    return Snap(buffer);
}

} // namespace lamptest
