/*
 * Turns the description of a lamp's look into a short list of layers and paints them into a
 * bitmap. LedLookLayers only builds the list, by the round or the square recipe; RenderLedLook
 * sizes and clears the buffer, then has the list drawn. Both recipes add the glow first, then the
 * body, then the highlight, and Inset leaves the glow its room around the body.
 */
#include "ledlookrender.h"

#include "bgraexutils.h"
#include "debugmarks.h"

#include <algorithm>
#include <cstdint>

namespace {

TBGRAPixel WithAlpha(TBGRAPixel color, std::uint8_t alpha)
{
    color.alpha = alpha;
    return color;
}

// The body's distance from the buffer's edges.
int Inset(const TLedLook &look, bool square)
{
    // Whole-number division: a 24 by 24 look has a tenth of 2, so an inset of 4 when square and 5
    // when round.
    const int tenth = std::min(look.width, look.height) / 10;
    return square ? tenth + 2 : tenth + 3;
}

void AddRoundLayers(const TLedLook &look, TLedLayers &layers)
{
    const int W = look.width, H = look.height;
    const int m = Inset(look, false);
    if (look.lit && look.glow) {
        // The glow fades out at half the width from the centre: a circle even in a wide control.
        const double w = W, h = H;
        layers.Add(TLayer::Gradient(0, 0, W, H, WithAlpha(look.color, 240), WithAlpha(look.color, 0),
                                    TGradientType::gtRadial, {w * 0.5, h * 0.5}, {0, h * 0.5}));
    }
    if (look.lit) {
        // The mask is measured from the picture's own corner, not the buffer's. At 24 by 24 the
        // inset is 5 and the picture 14 wide: centre 6.5 + 5 = 11.5, radius 7, the same circle as
        // the unlit body below.
        const int bw = W - 2 * m, bh = H - 2 * m;
        const double w = bw, h = bh;
        // The centre sits a little low, so the upper rim is the darkest part.
        layers.Add(TLayer::Gradient(m, m, bw, bh, WithAlpha(look.color, 255), BGRABlack, TGradientType::gtRadial,
                                    {w * 0.5, (bh * 8) / 15.0}, {w * 1.5, h * 1.5},
                                    TLayerShape::Ellipse((w - 1) * 0.5, (h - 1) * 0.5, w * 0.5, h * 0.5)));
    } else {
        layers.Add(TLayer::Fill(TLayerShape::Ellipse((W - 1) * 0.5, (H - 1) * 0.5, W * 0.5 - m, H * 0.5 - m),
                                Darken(look.color, 80)));
    }
    if (look.highlight) {
        // Five eighths of the body's height, rounded down: 14 gives 70 / 8 = 8, and the white
        // fades to clear at 4.8.
        const int hw = W - 2 * m - 1, hh = (5 * (H - 2 * m)) / 8;
        const double w = hw, h = hh;
        layers.Add(TLayer::Gradient(m, m, hw, hh, BGRA(255, 255, 255, 128), BGRA(255, 255, 255, 0),
                                    TGradientType::gtLinear, {w * 0.5, 0}, {w * 0.5, (hh * 6) / 10.0},
                                    TLayerShape::Ellipse(w * 0.5, h * 0.5, w * 0.5 * 0.8, h * 0.5 * 0.9)));
    }
}

void AddSquareLayers(const TLedLook &look, TLedLayers &layers)
{
    const int W = look.width, H = look.height;
    const int m = Inset(look, true);
    if (look.lit && look.glow) {
        const double w = W, h = H;
        // At 24 by 24 the end point (0, 18) is about 13.4 from the centre, so the glow passes the
        // middle of each side, 12 away, but ends before the corners.
        layers.Add(TLayer::Gradient(0, 0, W, H, WithAlpha(look.color, 255), WithAlpha(look.color, 0),
                                    TGradientType::gtRadial, {w * 0.5, h * 0.5}, {0, (H * 3) * 0.25}));
    }
    if (look.lit) {
        const int bw = W - 2 * m, bh = H - 2 * m;
        const double w = bw, h = bh;
        // The end point is a full diagonal from the centre, so the corners get only half way to
        // black.
        layers.Add(TLayer::Gradient(m, m, bw, bh, WithAlpha(look.color, 255), BGRABlack, TGradientType::gtRadial,
                                    {w * 0.5, h * 0.5}, {w * 1.5, h * 1.5},
                                    TLayerShape::RoundRect(0, 0, w, h, m * 0.5, m * 0.5)));
    } else {
        layers.Add(TLayer::Fill(TLayerShape::RoundRect(m, m, W - m, H - m, m, m), Darken(look.color, 80)));
    }
    if (look.highlight) {
        const int hw = W - 2 * m - 1, hh = (5 * (H - 2 * m)) / 8;
        const double w = hw, h = hh;
        layers.Add(TLayer::Gradient(m, m, hw, hh, BGRA(255, 255, 255, 160), BGRA(255, 255, 255, 0),
                                    TGradientType::gtLinear, {w * 0.5, 0}, {w * 0.5, (hh * 6) / 10.0},
                                    TLayerShape::RoundRect(w * 0.05, h * 0.05, w * 0.95, h * 0.95, m, m)));
    }
}

} // namespace

// Each layer reads as the step it stands for: a picture of the given size filled with a
// gradient, cut by its mask, put at its place (see TLayer).
TLedLayers LedLookLayers(const TLedLook &look)
{
    TLedLayers layers;
    if (look.shape == TLedLook::Shape::Square)
        AddSquareLayers(look, layers);
    else
        AddRoundLayers(look, layers);
    return layers;
}

void RenderLedLook(const TLedLook &look, TBGRABitmap &buffer)
{
    buffer.SetSize(look.width, look.height);
    // The buffer may hold an earlier picture, which would show through the translucent layers.
    buffer.Fill(BGRAPixelTransparent);
    DrawLayers(buffer, LedLookLayers(look).All());
    if (look.debugMarks)
        DrawDebugMarks(buffer);
}
