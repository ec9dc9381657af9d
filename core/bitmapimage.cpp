#include "bitmapimage_p.h"

namespace LedControl {

QImage BitmapImageView(const TBGRABitmap &bitmap)
{
    if (bitmap.Empty())
        return QImage();
    // The const constructor: Qt copies before any write, so the bitmap is never written through it.
    return QImage(reinterpret_cast<const uchar *>(bitmap.Data()), bitmap.Width(), bitmap.Height(),
                  qsizetype(bitmap.Width()) * qsizetype(sizeof(TBGRAPixel)), QImage::Format_RGBA8888);
}

} // namespace LedControl
