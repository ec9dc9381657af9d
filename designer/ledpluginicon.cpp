#include "ledpluginicon.h"

#include "bgraexled.h"

#include <QImage>
#include <QPixmap>

QIcon LedPluginIcon()
{
    TbgraLedEx led;
    led.resize(32, 32);
    // A hidden widget is not sent resize events: render at the new size explicitly.
    led.RenderControl();

    const TBGRABitmap &buffer = led.Buffer();
    if (buffer.Empty())
        return QIcon();
    // The buffer is laid out as Format_RGBA8888 (straight alpha); copy() detaches from it.
    const QImage image(reinterpret_cast<const uchar *>(buffer.Data()), buffer.Width(),
                       buffer.Height(), buffer.Width() * int(sizeof(TBGRAPixel)),
                       QImage::Format_RGBA8888);
    return QIcon(QPixmap::fromImage(image.copy()));
}
