#include "ledicon.h"

#include "bgraexled.h"

#include <QPixmap>

QIcon LedIcon()
{
    TbgraLedEx led;  // the control's own look, in aqua
    led.SetColor(clAqua);
    led.resize(64, 64);
    led.RenderControl();
    return QIcon(QPixmap::fromImage(led.BufferImage()));
}
