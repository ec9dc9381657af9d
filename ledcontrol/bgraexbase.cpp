#include "bgraexbase.h"

#include "bgrabitmap.h"
#include "bitmapimage.h"
#include "debugmarks.h"
#include "premultiplied.h"
#include "rounding.h"

#include <QPainter>
#include <QPaintEngine>
#include <QPaintEvent>

#include <utility>

using namespace LedControl;

TbgraBaseControlEx::TbgraBaseControlEx(QWidget *parent)
    : QWidget(parent)
    , buffer_(std::make_unique<TBGRABitmap>())
{
    // Windowless and see-through: paint on the parent's surface, never fill a background.
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    paintRatio_ = devicePixelRatioF();
    // The buffer starts empty (0 x 0) although a new Qt widget already has a default size:
    // nothing is rendered until the control is first resized or changed.
}

TbgraBaseControlEx::~TbgraBaseControlEx() = default;

void TbgraBaseControlEx::SetDebug(bool value)
{
    if (value == debug_)
        return;
    debug_ = value;
    RenderControl();
    Invalidate();
    emit debugChanged(value);
}

void TbgraBaseControlEx::SetDesignMode(bool value)
{
    if (value == designMode_)
        return;
    designMode_ = value;
    Invalidate();
}

void TbgraBaseControlEx::BeginUpdate()
{
    ++updateCount_;
}

void TbgraBaseControlEx::EndUpdate()
{
    if (updateCount_ <= 0)
        return;
    if (--updateCount_ == 0)
        UpdateControl();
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
    return BitmapImageView(*buffer_).copy();
}

QRect TbgraBaseControlEx::DestRect() const
{
    return QRect(0, 0, width(), height());
}

void TbgraBaseControlEx::RenderControl()
{
    if (debug_)
        DrawDebugMarks(*buffer_);
    // The render is finished: convert now rather than on the next paint.
    Composited();
}

const QImage &TbgraBaseControlEx::Composited()
{
    if (compositedStamp_ != buffer_->ChangeStamp() || composited_.isNull() != buffer_->Empty())
        UpdatePremultiplied(std::as_const(*buffer_), composited_);  // read only: shared pixels stay shared
    compositedStamp_ = buffer_->ChangeStamp();
    return composited_;
}

void TbgraBaseControlEx::AdoptBuffer(const TBGRABitmap &pixels, const QImage &composited)
{
    *buffer_ = pixels.Share();
    composited_ = composited;
    compositedStamp_ = buffer_->ChangeStamp();
}

void TbgraBaseControlEx::RenderComposited(const std::function<void(TBGRABitmap &, QImage &)> &render)
{
    render(*buffer_, composited_);
    compositedStamp_ = buffer_->ChangeStamp();
}

void TbgraBaseControlEx::DrawControl()
{
    if (!canvas_)
        return;
    QPainter &painter = *canvas_;
    if (!buffer_->Empty()) {
        const QImage &image = Composited();
        const QRect dest = DestRect();
        // One to one is a plain blit; Qt's rectangle overload costs more even when nothing scales.
        if (dest.size() == image.size())
            painter.drawImage(dest.topLeft(), image);
        else
            painter.drawImage(dest, image);
    }
    if (designMode_) {
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        DrawOutline(painter);
    }
    if (debug_) {
        painter.setPen(QPen(Qt::red, 1, Qt::DotLine));
        DrawOutline(painter);
        const int cx = RoundHalfEven(width() * 0.5) - 1;
        const int cy = RoundHalfEven(height() * 0.5) - 1;
        painter.drawLine(cx, 0, cx, height() - 1);
        painter.drawLine(0, cy, width() - 1, cy);
    }
}

void TbgraBaseControlEx::DrawOutline(QPainter &painter) const
{
    const int right = width() - 1;
    const int bottom = height() - 1;
    // One line per side, as move-to/line-to draws them: each side starts with a dash or dot at
    // its first corner. (A closed polyline would skip its start pixel, so whether (0, 0) got
    // ink depended on where the pattern happened to end.)
    const QPoint corners[] = {{0, 0}, {right, 0}, {right, bottom}, {0, bottom}, {0, 0}};
    for (int i = 0; i < 4; ++i)
        painter.drawLine(corners[i], corners[i + 1]);
}

void TbgraBaseControlEx::Paint()
{
    emit OnPaint(canvas_);
    if (!IsUpdating())
        DrawControl();
}

void TbgraBaseControlEx::Resize()
{
    if (size() == lastResizeSize_)
        return;
    lastResizeSize_ = size();
    DoOnResize();
}

void TbgraBaseControlEx::DoOnResize()
{
    emit OnResize();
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
    if (!surface || surface->devicePixelRatio() != paintRatio_) {
        const qreal ratio = devicePixelRatioF();
        if (ratio != paintRatio_) {
            paintRatio_ = ratio;
            if (!buffer_->Empty())
                RenderControl();
        }
    }
    // An OnPaint handler may paint this control again (grab(), render()) from inside Paint():
    // the outer paint must get its own canvas back, not lose it.
    QPainter *const outer = std::exchange(canvas_, &painter);
    Paint();
    canvas_ = outer;
}

void TbgraBaseControlEx::resizeEvent(QResizeEvent *)
{
    Resize();
}

void TbgraBaseControlEx::moveEvent(QMoveEvent *)
{
    Resize();
}
