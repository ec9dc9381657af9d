#include "bgraexbase_p.h"

#include "ledrules_p.h"
#include "rounding_p.h"

#include <QEvent>
#include <QMetaObject>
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
    d->designMode = TbgraBaseControlExPrivate::IsOnDesignerForm(*this);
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
    const QPointer<TbgraBaseControlEx> alive(this);
    d->Render(*this);
    if (!alive)
        return;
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

bool TbgraBaseControlExPrivate::IsOnDesignerForm(const QWidget &widget)
{
    // By class name: the library needs no link to Designer. Designer's previews and drag
    // images are not on a form window, so they show the control as a program would.
    for (const QWidget *w = widget.parentWidget(); w; w = w->parentWidget()) {
        if (w->inherits("QDesignerFormWindowInterface"))
            return true;
    }
    return false;
}

void TbgraBaseControlExPrivate::FollowDesignMode(TbgraBaseControlEx &q)
{
    const bool on = IsOnDesignerForm(q);
    if (on == designMode)
        return;
    designMode = on;
    q.Invalidate();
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
    const QPointer<TbgraBaseControlEx> alive(this);
    d->Render(*this);
    if (alive)
        Invalidate();
}

QSize TbgraBaseControlEx::BufferSize() const
{
    const qreal ratio = devicePixelRatioF();
    if (ratio == 1)
        return size();
    return LedControl::LedRules::DeviceSize(QSizeF(size()), ratio);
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
    // Whatever asked for this render, it also shows the palette, style and state of now.
    d->rendered = true;
    d->renderScheduled = false;
}

void TbgraBaseControlExPrivate::Render(TbgraBaseControlEx &q)
{
    const QPointer<TbgraBaseControlEx> alive(&q);
    ++rendering;
    q.RenderControl();
    if (!alive)
        return;
    if (--rendering == 0 && resizeDeferred && !takingDeferred)
        TakeDeferredResize(q);
}

void TbgraBaseControlExPrivate::TakeDeferredResize(TbgraBaseControlEx &q)
{
    // Once: should the render this starts resize the control yet again, that change waits for
    // the next paint rather than looping here.
    resizeDeferred = false;
    const QPointer<TbgraBaseControlEx> alive(&q);
    takingDeferred = true;
    q.Resize();
    if (alive)
        takingDeferred = false;
}

void TbgraBaseControlExPrivate::ScheduleRender(TbgraBaseControlEx &q)
{
    // Nothing drawn yet: the first render sees the new state anyway.
    if (!rendered || renderScheduled)
        return;
    renderScheduled = true;
    // Queued, so that a palette, a style and an enabled change arriving together (a new
    // application style brings a palette too) cost one render; dropped if the control goes.
    QMetaObject::invokeMethod(
        &q,
        [&q] {
            TbgraBaseControlExPrivate &d = Get(q);
            if (d.renderScheduled)
                q.Redraw();
        },
        Qt::QueuedConnection);
}

void TbgraBaseControlExPrivate::RenderOwed(TbgraBaseControlEx &q)
{
    if (rendering > 0)
        return;  // a paint from inside a render (a grab) shows what is there
    if (resizeDeferred && !takingDeferred) {
        const QPointer<TbgraBaseControlEx> alive(&q);
        TakeDeferredResize(q);
        if (!alive)
            return;
    }
    if (renderScheduled)
        Render(q);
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
    if (d->rendering > 0) {
        // A render resized the control: rendering again inside it could recurse without end
        // and would leave the outer render drawing at a size that is gone. Taken after it.
        d->resizeDeferred = true;
        return;
    }
    d->lastResizeSize = size();
    DoOnResize();
}

void TbgraBaseControlEx::DoOnResize()
{
    const QPointer<TbgraBaseControlEx> alive(this);
    emit OnResize();
    if (alive)
        d->Render(*this);
}

void TbgraBaseControlEx::paintEvent(QPaintEvent *)
{
    // A render owed to a change of palette, style or state, or a resize a render made, is made
    // before anything is composited.
    const QPointer<TbgraBaseControlEx> alive(this);
    d->RenderOwed(*this);
    if (!alive)
        return;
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
                d->Render(*this);
        }
    }
    // An OnPaint handler may paint this control again (grab(), render()) from inside Paint():
    // the outer paint must get its own canvas back, not lose it.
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

void TbgraBaseControlEx::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    switch (event->type()) {
    case QEvent::ParentChange:
        d->FollowDesignMode(*this);
        break;
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::EnabledChange:
        d->ScheduleRender(*this);
        break;
    default:
        break;
    }
}
