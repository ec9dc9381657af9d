// Creates an LED from the installed package, renders it and checks the lamp is there: a lit
// red LED's centre is opaque and red, its corner (outside the lamp, only faint glow) is not
// opaque.
// Every installed header, each of which must compile as C++17.
#include "bgraexbase.h"
#include "bgraexled.h"
#include "bgraexutils.h"
#include "bgrabitmap.h"
#include "bgrapixel.h"
#include "ledblinkclock.h"
#include "ledlookcache.h"
#include "tcolor.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TbgraLedEx led;
    led.SetParentColor(false);
    led.SetColor(clRed);
    led.setColor(Qt::red);  // Qt's colours are taken in C++17 too
    led.resize(24, 24);
    led.RenderControl();

    const TBGRABitmap &buffer = led.Buffer();
    const TBGRAPixel centre = buffer.GetPixel(11, 14);
    const TBGRAPixel corner = buffer.GetPixel(0, 0);
    const bool ok = buffer.Width() == 24 && buffer.Height() == 24 && centre.alpha == 255
        && centre.red > 2 * centre.green && centre.red > 2 * centre.blue && corner.alpha < 255;
    if (!ok) {
        std::printf("unexpected render: %dx%d, centre %d %d %d %d, corner alpha %d\n", buffer.Width(),
                    buffer.Height(), centre.red, centre.green, centre.blue, centre.alpha, corner.alpha);
        return 1;
    }
    return 0;
}
