#include "bgraexled.h"

#include "bgraexledaccessible.h"
#include "bgraexutils.h"
#include "ledlookcache.h"

#include "layers.h"

#include <QEvent>
#include <QPointer>
#include <QMouseEvent>

#include <array>
#include <span>

TbgraLedEx::TbgraLedEx(QWidget *parent)
    : TbgraBaseControlEx(parent)
{
    setGeometry(QRect(QPoint(0, 0), GetControlClassDefaultSize()));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    lastParentColor_ = ParentWindowColor();
    RegisterLedAccessibility();
}

void TbgraLedEx::SetActive(bool value)
{
    if (value == active_)
        return;
    active_ = value;
    RenderControl();
    Invalidate();
    NotifyLedActiveChanged(this);
    Announce(&TbgraLedEx::activeChanged, value);
}

void TbgraLedEx::SetBgraLedType(TbgraLedType value)
{
    if (value == ledType_)
        return;
    if (value != ledRound && value != ledSquare) {
        qWarning("TbgraLedEx: %d is not a LedType (ledRound or ledSquare): refused", int(value));
        return;
    }
    ledType_ = value;
    RenderControl();
    Invalidate();
    Announce(&TbgraLedEx::ledTypeChanged, value);
}

void TbgraLedEx::SetBright(bool value)
{
    if (value == bright_)
        return;
    bright_ = value;
    RenderControl();
    Invalidate();
    Announce(&TbgraLedEx::brightChanged, value);
}

void TbgraLedEx::SetReflection(bool value)
{
    if (value == reflection_)
        return;
    reflection_ = value;
    RenderControl();
    Invalidate();
    Announce(&TbgraLedEx::reflectionChanged, value);
}

void TbgraLedEx::SetColor(TColor value)
{
    if (value == color_)
        return;
    color_ = value;
    RenderControl();
    // The host's own colour setter: an explicit colour ends parent-colour following.
    bool endsFollowing = false;
    if (hostColor_ != value) {
        hostColor_ = value;
        endsFollowing = parentColor_ && !followingParent_;
        if (endsFollowing)
            parentColor_ = false;
        Invalidate();
    }
    Invalidate();
    const QPointer<TbgraLedEx> alive(this);
    if (endsFollowing)
        emit parentColorChanged(false);
    if (alive)
        Announce(&TbgraLedEx::colorChanged, value);
}

void TbgraLedEx::SetQtColor(const QColor &value, bool explicitChoice)
{
    TColor color;
    if (!QColorToColor(value, color))
        return;
    if (explicitChoice && parentColor_) {
        const QPointer<TbgraLedEx> alive(this);
        SetParentColor(false);
        if (!alive)
            return;
    }
    SetColor(color);
}

void TbgraLedEx::setColor(TColor value)
{
    const QPointer<TbgraLedEx> alive(this);
    SetParentColor(false);
    if (alive)
        SetColor(value);
}

QColor TbgraLedEx::color() const
{
    return ColorToQColor(color_, palette());
}

void TbgraLedEx::SetParentColor(bool value)
{
    if (value == parentColor_)
        return;
    parentColor_ = value;
    const QPointer<TbgraLedEx> alive(this);
    emit parentColorChanged(value);
    if (alive && value)
        FollowParentColor();
}

template <typename T>
void TbgraLedEx::Announce(void (TbgraLedEx::*signal)(T), T value)
{
    const QPointer<TbgraLedEx> alive(this);
    emit(this->*signal)(value);
    if (alive)
        DoChange();
}

TColor TbgraLedEx::ParentWindowColor() const
{
    const QWidget *parent = parentWidget();
    // The active shade: a disabled parent keeps its colour, and so does the lamp.
    return parent ? QRgbToColor(parent->palette().color(QPalette::Active, QPalette::Window).rgb()) : clDefault;
}

void TbgraLedEx::FollowParentColor()
{
    if (!parentWidget())
        return;
    lastParentColor_ = ParentWindowColor();
    // Applied as the host applies it: through SetColor, with ParentColor staying on.
    const QPointer<TbgraLedEx> alive(this);
    followingParent_ = true;
    SetColor(lastParentColor_);
    if (alive)
        followingParent_ = false;
}

void TbgraLedEx::changeEvent(QEvent *event)
{
    TbgraBaseControlEx::changeEvent(event);
    if (!parentColor_)
        return;
    if (event->type() == QEvent::ParentChange) {
        FollowParentColor();
    } else if (event->type() == QEvent::PaletteChange && ParentWindowColor() != lastParentColor_) {
        // Palette events also come for reasons other than the parent's colour; follow real changes only.
        FollowParentColor();
    }
}

void TbgraLedEx::mousePressEvent(QMouseEvent *event)
{
    // Accepting the press makes the release come here too, even outside the control.
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void TbgraLedEx::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click)
        emit OnClick();
}

void TbgraLedEx::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton)
        emit OnDblClick();
}

void TbgraLedEx::DoChange()
{
    emit OnChange(this);
}

void TbgraLedEx::Resize()
{
    TbgraBaseControlEx::Resize();
    RenderControl();
    Invalidate();
    DoChange();
}

TBGRAPixel TbgraLedEx::Col(TColor color, quint8 alpha) const
{
    return ColorToBGRA(color, alpha, palette());
}

void TbgraLedEx::RenderControl()
{
    TBGRABitmap &buf = buffer();
    QSize size = BufferSize();
    if (qint64(size.width()) * size.height() > MaxBufferPixels)
        size = QSize(0, 0);
    // A look rendered before, by this LED or another, is shared instead of drawn again.
    const LedLookKey key = LedLookKeyOf(*this, size);
    if (LedLook look; LedLookCache::Instance().Find(key, look)) {
        AdoptBuffer(look.pixels, look.composited);
        return;
    }
    buf.SetSize(size.width(), size.height());
    buf.Fill(BGRAPixelTransparent);
    const int s = std::min(buf.Width(), buf.Height()) / 10;
    if (ledType_ == ledSquare)
        DrawLedSquare(s + 2, color_);
    else
        DrawLedRound(s + 3, color_);
    TbgraBaseControlEx::RenderControl();
    LedLookCache::Instance().Insert(key, Buffer(), Composited());
}

// The lamp is a stack of layers (glow, body, highlight) drawn in one pass; each layer reads as the
// step it stands for: a picture of the given size filled with a gradient, cut by its mask, put at
// its place.
void TbgraLedEx::DrawLedRound(int m, TColor color)
{
    TBGRABitmap &buf = buffer();
    const int W = buf.Width();
    const int H = buf.Height();
    // Glow, body and highlight at most.
    std::array<TLayer, 3> layers;
    std::size_t count = 0;

    if (active_ && bright_) {
        // The glow fades out at half the width from the centre: a circle even in a wide control.
        const double w = W, h = H;
        layers[count++] = TLayer::Gradient(0, 0, W, H, Col(color, 240), Col(color, 0), TGradientType::gtRadial,
                                           {w * 0.5, h * 0.5}, {0, h * 0.5});
    }

    if (active_) {
        const int bw = W - 2 * m, bh = H - 2 * m;
        const double w = bw, h = bh;
        // The centre sits a little low, so the upper rim is the darkest part.
        layers[count++] = TLayer::Gradient(m, m, bw, bh, Col(color), BGRABlack, TGradientType::gtRadial,
                                           {w * 0.5, (bh * 8) / 15.0}, {w * 1.5, h * 1.5},
                                           TLayerShape::Ellipse((w - 1) * 0.5, (h - 1) * 0.5, w * 0.5, h * 0.5));
    } else {
        layers[count++] = TLayer::Fill(TLayerShape::Ellipse((W - 1) * 0.5, (H - 1) * 0.5, W * 0.5 - m, H * 0.5 - m),
                                       Darken(color, 80, palette()));
    }

    if (reflection_) {
        const int hw = W - 2 * m - 1, hh = (5 * (H - 2 * m)) / 8;
        const double w = hw, h = hh;
        layers[count++] = TLayer::Gradient(m, m, hw, hh, BGRA(255, 255, 255, 128), BGRA(255, 255, 255, 0),
                                           TGradientType::gtLinear, {w * 0.5, 0}, {w * 0.5, (hh * 6) / 10.0},
                                           TLayerShape::Ellipse(w * 0.5, h * 0.5, w * 0.5 * 0.8, h * 0.5 * 0.9));
    }
    DrawLayers(buf, std::span(layers).first(count));
}

void TbgraLedEx::DrawLedSquare(int m, TColor color)
{
    TBGRABitmap &buf = buffer();
    const int W = buf.Width();
    const int H = buf.Height();
    // Glow, body and highlight at most.
    std::array<TLayer, 3> layers;
    std::size_t count = 0;

    if (active_ && bright_) {
        const double w = W, h = H;
        layers[count++] = TLayer::Gradient(0, 0, W, H, Col(color, 255), Col(color, 0), TGradientType::gtRadial,
                                           {w * 0.5, h * 0.5}, {0, (H * 3) * 0.25});
    }

    if (active_) {
        const int bw = W - 2 * m, bh = H - 2 * m;
        const double w = bw, h = bh;
        layers[count++] = TLayer::Gradient(m, m, bw, bh, Col(color), BGRABlack, TGradientType::gtRadial,
                                           {w * 0.5, h * 0.5}, {w * 1.5, h * 1.5},
                                           TLayerShape::RoundRect(0, 0, w, h, m * 0.5, m * 0.5));
    } else {
        layers[count++] = TLayer::Fill(TLayerShape::RoundRect(m, m, W - m, H - m, m, m), Darken(color, 80, palette()));
    }

    if (reflection_) {
        const int hw = W - 2 * m - 1, hh = (5 * (H - 2 * m)) / 8;
        const double w = hw, h = hh;
        layers[count++] = TLayer::Gradient(m, m, hw, hh, BGRA(255, 255, 255, 160), BGRA(255, 255, 255, 0),
                                           TGradientType::gtLinear, {w * 0.5, 0}, {w * 0.5, (hh * 6) / 10.0},
                                           TLayerShape::RoundRect(w * 0.05, h * 0.05, w * 0.95, h * 0.95, m, m));
    }
    DrawLayers(buf, std::span(layers).first(count));
}
