#include "controlbuffer_p.h"

#include "bitmapimage_p.h"
#include "debugmarks_p.h"
#include "premultiplied_p.h"

#include <utility>

namespace LedControl {

ControlBuffer::ControlBuffer()
    : d(std::make_unique<ControlBufferPrivate>())
{
}

ControlBuffer::~ControlBuffer() = default;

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

void ControlBufferPrivate::Adopt(const TBGRABitmap &from, const QImage &premultiplied)
{
    pixels = from.Share();
    composited = premultiplied;
    compositedStamp = pixels.ChangeStamp();
}

} // namespace LedControl
