#include "bgraexbase.h"

#include "rounding.h"

#include <QPainter>
#include <QPaintEvent>

TbgraBaseControlEx::TbgraBaseControlEx(QWidget *parent)
    : QWidget(parent)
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

QRect TbgraBaseControlEx::DestRect() const
{
    return QRect(0, 0, width(), height());
}

void TbgraBaseControlEx::RenderControl()
{
    if (!debug_)
        return;
    const int w = buffer_.Width();
    const int h = buffer_.Height();
    const TBGRAPixel red = BGRA(255, 0, 0, 255);
    buffer_.XorHorizLine(0, RoundHalfEven(h * 0.5) - 1, w - 1, red);
    buffer_.XorVertLine(RoundHalfEven(w * 0.5) - 1, 0, h - 1, red);
    buffer_.XorRectangle(0, 0, w, h, red);
}

void TbgraBaseControlEx::DrawControl()
{
    if (!canvas_)
        return;
    QPainter &painter = *canvas_;
    if (!buffer_.Empty()) {
        if (compositedStamp_ != buffer_.ChangeStamp() || composited_.isNull()) {
            const QImage straight(reinterpret_cast<const uchar *>(buffer_.Data()), buffer_.Width(),
                                  buffer_.Height(), buffer_.Width() * int(sizeof(TBGRAPixel)),
                                  QImage::Format_RGBA8888);
            composited_ = straight.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            compositedStamp_ = buffer_.ChangeStamp();
        }
        painter.drawImage(DestRect(), composited_);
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
    const QPoint corners[] = {{0, 0}, {right, 0}, {right, bottom}, {0, bottom}, {0, 0}};
    painter.drawPolyline(corners, 5);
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
    // Moving to a screen with another pixel ratio needs a buffer of another size.
    const qreal ratio = devicePixelRatioF();
    if (ratio != paintRatio_) {
        paintRatio_ = ratio;
        if (!buffer_.Empty())
            RenderControl();
    }
    QPainter painter(this);
    canvas_ = &painter;
    Paint();
    canvas_ = nullptr;
}

void TbgraBaseControlEx::resizeEvent(QResizeEvent *)
{
    Resize();
}

void TbgraBaseControlEx::moveEvent(QMoveEvent *)
{
    Resize();
}
