#include "controlbuffer_p.h"

#include "bitmapimage_p.h"
#include "debugmarks_p.h"
#include "premultiplied_p.h"

#include <QtGlobal>

#include <cstring>
#include <utility>

namespace LedControl {

ControlBuffer::ControlBuffer()
    : d(std::make_unique<ControlBufferPrivate>())
{
}

ControlBuffer::~ControlBuffer()
{
    // A painter kept past its buffer (a Python object, a careless scope) must not reach it.
    d->ReleasePainter();
}

QSize ControlBuffer::Size() const
{
    return QSize(d->pixels.Width(), d->pixels.Height());
}

bool ControlBuffer::IsEmpty() const
{
    return d->pixels.Empty();
}

void ControlBuffer::Clear(QSize size)
{
    if (size.width() <= 0 || size.height() <= 0 || qint64(size.width()) * size.height() > MaxPixels)
        size = QSize(0, 0);
    d->pixels.SetSize(size.width(), size.height());
    d->pixels.Fill(TBGRAPixel{});
}

void ControlBuffer::DrawDebugMarks()
{
    LedControl::DrawDebugMarks(d->pixels);
}

QImage ControlBuffer::Image() const
{
    return BitmapImageView(d->pixels).copy();
}

const QImage &ControlBuffer::Composited()
{
    const TBGRABitmap &pixels = d->pixels;
    if (d->compositedStamp != pixels.ChangeStamp() || d->composited.isNull() != pixels.Empty())
        UpdatePremultiplied(pixels, d->composited);  // read only: shared pixels stay shared
    d->compositedStamp = pixels.ChangeStamp();
    return d->composited;
}

QImage &ControlBuffer::BeginPaint(QSize size)
{
    if (d->isPainting) {
        // Replacing the image under the open drawing would pull it from under its QPainter.
        qWarning("ControlBuffer::BeginPaint: the buffer is already being painted; this drawing "
                 "is refused and shows nothing (end the open one first)");
        if (d->refused.isNull()) {
            d->refused = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
            d->refused.fill(Qt::transparent);
        }
        return d->refused;
    }
    d->paintingEmpty = size.width() <= 0 || size.height() <= 0 || qint64(size.width()) * size.height() > MaxPixels;
    if (d->paintingEmpty)
        size = QSize(1, 1);
    // The last painting is usually the composited form too: let it go there first, so the fill
    // below reuses the memory rather than copying a shared image.
    if (d->composited.constBits() == d->painting.constBits())
        d->composited = QImage();
    if (d->painting.size() != size || d->painting.format() != QImage::Format_ARGB32_Premultiplied)
        d->painting = QImage(size, QImage::Format_ARGB32_Premultiplied);
    d->painting.setDevicePixelRatio(1);
    d->painting.fill(Qt::transparent);
    d->isPainting = true;
    return d->painting;
}

void ControlBuffer::EndPaint()
{
    if (!d->isPainting)
        return;
    d->ReleasePainter();
    d->isPainting = false;
    if (d->paintingEmpty) {
        Clear(QSize(0, 0));
        return;
    }
    const QImage straight = d->painting.convertToFormat(QImage::Format_RGBA8888);
    TBGRABitmap &pixels = d->pixels;
    // Every pixel is written below: pixels of its own without copying shared ones first, and a
    // new change stamp.
    pixels.Recreate(straight.width(), straight.height());
    TBGRAPixel *to = pixels.Data();
    if (!to)
        return;  // no memory for the pixels: the buffer stays empty
    // The engine's pixel is RGBA8888's byte order (BitmapImageView relies on it too).
    const std::size_t width = std::size_t(straight.width());
    for (int y = 0; y < straight.height(); ++y)
        std::memcpy(to + std::size_t(y) * width, straight.constScanLine(y), width * sizeof(TBGRAPixel));
    d->composited = d->painting;
    d->compositedStamp = pixels.ChangeStamp();
}

bool ControlBuffer::IsPainting() const
{
    return d->isPainting;
}

ControlBuffer::Painter::Painter(ControlBuffer &target, QSize size)
    : d(std::make_unique<ControlBufferPainterPrivate>())
{
    if (target.IsPainting()) {
        qWarning("ControlBuffer::Painter: the buffer already has a drawing open; this painter is "
                 "refused and draws nothing (end the open one first)");
        d->scratch = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
        d->scratch.fill(Qt::transparent);
        begin(&d->scratch);
        return;
    }
    begin(&target.BeginPaint(size));
    d->buffer = &target;
    target.d->painter = this;
}

ControlBuffer::Painter::~Painter()
{
    End();
}

void ControlBuffer::Painter::End()
{
    if (isActive())
        end();
    ControlBuffer *const buffer = std::exchange(d->buffer, nullptr);
    if (!buffer)
        return;
    buffer->d->painter = nullptr;
    buffer->EndPaint();
}

void ControlBufferPrivate::ReleasePainter()
{
    ControlBuffer::Painter *const open = std::exchange(painter, nullptr);
    if (!open)
        return;
    if (open->isActive())
        open->end();
    open->d->buffer = nullptr;
}

void ControlBufferPrivate::Adopt(const TBGRABitmap &from, const QImage &premultiplied)
{
    pixels = from.Share();
    composited = premultiplied;
    compositedStamp = pixels.ChangeStamp();
}

} // namespace LedControl
