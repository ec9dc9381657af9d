#include "ledlookicon.h"

#include "bitmapimage.h"
#include "ledlookrender.h"

#include <QPixmap>

namespace LedControl {

QIcon LedLookIcon(const TLedLook &look)
{
    TBGRABitmap pixels;
    RenderLedLook(look, pixels);
    if (pixels.Empty())
        return QIcon();
    // fromImage copies, so the pixmap outlives the bitmap.
    return QIcon(QPixmap::fromImage(BitmapImageView(pixels)));
}

} // namespace LedControl
