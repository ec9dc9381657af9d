#include "bgraexbase_p.h"

#include "rounding_p.h"

#include <QPainter>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPointer>

#include <utility>

using namespace LedControl;

static_assert(TbgraBaseControlEx::MaxBufferPixels == ControlBuffer::MaxPixels, "one largest buffer");

TbgraBaseControlEx::TbgraBaseControlEx(QWidget *parent)
    : QWidget(parent)
    , d(std::make_unique<TbgraBaseControlExPrivate>())
{
    // Windowless and see-through: paint on the parent's surface, never fill a background.
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    d->paintRatio = devicePixelRatioF();
    // The buffer starts empty (0 x 0) although a new Qt widget already has a default size:
    // nothing is rendered until the control is first resized or changed.
}

TbgraBaseControlEx::~TbgraBaseControlEx() = default;

bool TbgraBaseControlEx::Debug() const
{
    return d->debug;
}

bool TbgraBaseControlEx::isDebug() const
{
    return d->debug;
}

void TbgraBaseControlEx::SetDebug(bool value)
{
    if (value == d->debug)
        return;
    d->debug = value;
    RenderControl();
    Invalidate();
    emit debugChanged(value);
}

void TbgraBaseControlEx::setDebug(bool value)
{
    SetDebug(value);
}

bool TbgraBaseControlEx::IsDesignMode() const
{
    return d->designMode;
}

void TbgraBaseControlEx::SetDesignMode(bool value)
{
    if (value == d->designMode)
        return;
    d->designMode = value;
    Invalidate();
}

void TbgraBaseControlEx::BeginUpdate()
{
    ++d->updateCount;
}

void TbgraBaseControlEx::EndUpdate()
{
    if (d->updateCount <= 0)
        return;
    if (--d->updateCount == 0)
        UpdateControl();
}

bool TbgraBaseControlEx::IsUpdating() const
{
    return d->updateCount > 0;
}

int TbgraBaseControlEx::UpdateCount() const
{
    return d->updateCount;
}

void TbgraBaseControlEx::UpdateControl()
{
    Invalidate();
}

void TbgraBaseControlEx::Invalidate()
{
    update();
}

void TbgraBaseControlEx::Redraw()
{
    RenderControl();
    Invalidate();
}

QSize TbgraBaseControlEx::BufferSize() const
{
    const qreal ratio = devicePixelRatioF();
    if (ratio == 1)
        return size();
    return QSize(qRound(width() * ratio), qRound(height() * ratio));
}

QImage TbgraBaseControlEx::BufferImage() const
{
    return d->buffer.Image();
}

const ControlBuffer &TbgraBaseControlEx::RenderBuffer() const
{
    return d->buffer;
}

ControlBuffer &TbgraBaseControlEx::RenderBuffer()
{
    return d->buffer;
}

QPainter *TbgraBaseControlEx::Canvas() const
{
    return d->canvas;
}

QRect TbgraBaseControlEx::DestRect() const
{
    return QRect(0, 0, width(), height());
}

void TbgraBaseControlEx::RenderControl()
{
    // A descendant's painting still open here (its Painter in the same scope as this call) is
    // finished first, so the marks go over it.
    d->buffer.EndPaint();
    if (d->debug)
        d->buffer.DrawDebugMarks();
    // The render is finished: convert now rather than on the next paint.
    d->buffer.Composited();
}

void TbgraBaseControlEx::DrawControl()
{
    if (!d->canvas)
        return;
    QPainter &painter = *d->canvas;
    if (!d->buffer.IsEmpty()) {
        const QImage &image = d->buffer.Composited();
        const QRect dest = DestRect();
        // One to one is a plain blit; Qt's rectangle overload costs more even when nothing scales.
        if (dest.size() == image.size())
            painter.drawImage(dest.topLeft(), image);
        else
            painter.drawImage(dest, image);
    }
    if (d->designMode) {
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        d->DrawOutline(painter, *this);
    }
    if (d->debug) {
        painter.setPen(QPen(Qt::red, 1, Qt::DotLine));
        d->DrawOutline(painter, *this);
        const int cx = RoundHalfEven(width() * 0.5) - 1;
        const int cy = RoundHalfEven(height() * 0.5) - 1;
        painter.drawLine(cx, 0, cx, height() - 1);
        painter.drawLine(0, cy, width() - 1, cy);
    }
}

void TbgraBaseControlExPrivate::DrawOutline(QPainter &painter, const QWidget &control) const
{
    const int right = control.width() - 1;
    const int bottom = control.height() - 1;
    // One line per side, as move-to/line-to draws them: each side starts with a dash or dot at
    // its first corner. (A closed polyline would skip its start pixel, so whether (0, 0) got
    // ink depended on where the pattern happened to end.)
    const QPoint corners[] = {{0, 0}, {right, 0}, {right, bottom}, {0, bottom}, {0, 0}};
    for (int i = 0; i < 4; ++i)
        painter.drawLine(corners[i], corners[i + 1]);
}

void TbgraBaseControlEx::Paint()
{
    const QPointer<TbgraBaseControlEx> alive(this);
    emit OnPaint(d->canvas);
    if (alive && !IsUpdating())
        DrawControl();
}

void TbgraBaseControlEx::Resize()
{
    if (size() == d->lastResizeSize)
        return;
    d->lastResizeSize = size();
    DoOnResize();
}

void TbgraBaseControlEx::DoOnResize()
{
    const QPointer<TbgraBaseControlEx> alive(this);
    emit OnResize();
    if (alive)
        RenderControl();
}

void TbgraBaseControlEx::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Moving to a screen with another pixel ratio needs a buffer of another size. The surface
    // painted on (the window's backing store, a grab's pixmap) has the screen's ratio and tells
    // it cheaply; the widget, whose answer costs a walk to its window and screen, is asked only
    // when the surface's ratio is not the one seen last.
    const QPaintEngine *engine = painter.paintEngine();
    const QPaintDevice *surface = engine ? engine->paintDevice() : nullptr;
    if (!surface || surface->devicePixelRatio() != d->paintRatio) {
        const qreal ratio = devicePixelRatioF();
        if (ratio != d->paintRatio) {
            d->paintRatio = ratio;
            if (!d->buffer.IsEmpty())
                RenderControl();
        }
    }
    // An OnPaint handler may paint this control again (grab(), render()) from inside Paint():
    // the outer paint must get its own canvas back, not lose it.
    const QPointer<TbgraBaseControlEx> alive(this);
    QPainter *const outer = std::exchange(d->canvas, &painter);
    Paint();
    if (alive)
        d->canvas = outer;
}

void TbgraBaseControlEx::resizeEvent(QResizeEvent *)
{
    Resize();
}

void TbgraBaseControlEx::moveEvent(QMoveEvent *)
{
    Resize();
}
