#include "ledlookrender_p.h"

#include "bgraexutils_p.h"
#include "debugmarks_p.h"
#include "premultiplied_p.h"
#include "unlitbody_p.h"

#include <algorithm>
#include <cstdint>

namespace LedControl {

namespace {

TBGRAPixel WithAlpha(TBGRAPixel color, std::uint8_t alpha)
{
    color.alpha = alpha;
    return color;
}

bool IsSquare(const TLedLook &look)
{
    return look.shape == TLedLook::Shape::Square;
}

// The body's distance from the buffer's edges.
int Inset(const TLedLook &look)
{
    const int tenth = std::min(look.width, look.height) / 10;
    return IsSquare(look) ? tenth + 2 : tenth + 3;
}

TLayer Glow(const TLedLook &look)
{
    const int W = look.width, H = look.height;
    const double w = W, h = H;
    const std::uint8_t peak = IsSquare(look) ? 255 : 240;
    // A round lamp's glow fades out at half the width from the centre: a circle even in a wide
    // control.
    const TPointF rim = IsSquare(look) ? TPointF{0, (H * 3) * 0.25} : TPointF{0, h * 0.5};
    return TLayer::Gradient(0, 0, W, H, WithAlpha(look.color, peak), WithAlpha(look.color, 0), TGradientType::gtRadial,
                            {w * 0.5, h * 0.5}, rim);
}

TLayer LitBody(const TLedLook &look, int m)
{
    const int bw = look.width - 2 * m, bh = look.height - 2 * m;
    const double w = bw, h = bh;
    // A round lamp's centre sits a little low, so its upper rim is the darkest part.
    const TPointF centre{w * 0.5, IsSquare(look) ? h * 0.5 : (bh * 8) / 15.0};
    const TLayerShape shape = IsSquare(look)
        ? TLayerShape::RoundRect(0, 0, w, h, m * 0.5, m * 0.5)
        : TLayerShape::Ellipse((w - 1) * 0.5, (h - 1) * 0.5, w * 0.5, h * 0.5);
    return TLayer::Gradient(m, m, bw, bh, WithAlpha(look.color, 255), BGRABlack, TGradientType::gtRadial, centre,
                            {w * 1.5, h * 1.5}, shape);
}

TLayer UnlitBody(const TLedLook &look, int m)
{
    const int W = look.width, H = look.height;
    const TLayerShape shape = IsSquare(look)
        ? TLayerShape::RoundRect(m, m, W - m, H - m, m, m)
        : TLayerShape::Ellipse((W - 1) * 0.5, (H - 1) * 0.5, W * 0.5 - m, H * 0.5 - m);
    return TLayer::Fill(shape, UnlitBodyColor(look.color, look.unlitBrightness));
}

TLayer Highlight(const TLedLook &look, int m)
{
    const int hw = look.width - 2 * m - 1, hh = (5 * (look.height - 2 * m)) / 8;
    const double w = hw, h = hh;
    const std::uint8_t peak = IsSquare(look) ? 160 : 128;
    const TLayerShape shape = IsSquare(look)
        ? TLayerShape::RoundRect(w * 0.05, h * 0.05, w * 0.95, h * 0.95, m, m)
        : TLayerShape::Ellipse(w * 0.5, h * 0.5, w * 0.5 * 0.8, h * 0.5 * 0.9);
    return TLayer::Gradient(m, m, hw, hh, BGRA(255, 255, 255, peak), BGRA(255, 255, 255, 0), TGradientType::gtLinear,
                            {w * 0.5, 0}, {w * 0.5, (hh * 6) / 10.0}, shape);
}

} // namespace

// Each layer reads as the step it stands for: a picture of the given size filled with a
// gradient, cut by its mask, put at its place (see TLayer).
TLedLayers LedLookLayers(const TLedLook &look)
{
    const int m = Inset(look);
    TLedLayers layers;
    if (look.lit && look.glow)
        layers.Add(Glow(look));
    layers.Add(look.lit ? LitBody(look, m) : UnlitBody(look, m));
    if (look.highlight)
        layers.Add(Highlight(look, m));
    return layers;
}

void RenderLedLook(const TLedLook &look, TBGRABitmap &buffer)
{
    buffer.SetSize(look.width, look.height);
    buffer.Fill(BGRAPixelTransparent);
    const TLedLayers layers = LedLookLayers(look);
    DrawLayers(buffer, layers.All());
    if (look.debugMarks)
        DrawDebugMarks(buffer);
}

void RenderLedLook(const TLedLook &look, TBGRABitmap &buffer, QImage &composited)
{
    RenderLedLook(look, buffer);
    UpdatePremultiplied(buffer, composited);
}

} // namespace LedControl
