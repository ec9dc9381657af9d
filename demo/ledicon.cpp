#include "ledicon.h"

#include "bgraexled.h"

#include <QImage>
#include <QPixmap>

QIcon LedIcon()
{
    TbgraLedEx led;
    led.SetColor(clAqua);
    led.resize(64, 64);
    // A hidden widget gets no resize event, so render explicitly at the new size.
    led.RenderControl();

    const TBGRABitmap &buffer = led.Buffer();
    // The buffer's layout is Format_RGBA8888 (straight alpha); copy() detaches from it.
    const QImage image(reinterpret_cast<const uchar *>(buffer.Data()), buffer.Width(),
                       buffer.Height(), buffer.Width() * int(sizeof(TBGRAPixel)),
                       QImage::Format_RGBA8888);
    return QIcon(QPixmap::fromImage(image.copy()));
}
