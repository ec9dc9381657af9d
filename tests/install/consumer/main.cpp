// Creates an LED from the installed package, renders it and checks the lamp is there: a lit
// red LED's centre is opaque and red, its corner (outside the lamp, only faint glow) is not
// opaque. Built as C++17 with QT_NO_KEYWORDS, as many Qt projects are; the colour rules of
// both faces hold there too.
// Every installed header of the widget library.
#include "bgraexbase.h"
#include "bgraexled.h"
#include "ledblinkclock.h"
#include "tcolor.h"

#include <QApplication>

#include <cstdio>

namespace {

int failures = 0;

void Expect(bool ok, const char *what)
{
    if (!ok) {
        std::printf("failed: %s\n", what);
        ++failures;
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TbgraLedEx led;
    led.SetParentColor(false);

    // The Qt face takes a QRgb through QColor; the control's own face reads a number as $BBGGRR.
    led.setColor(QColor(qRgb(255, 0, 0)));
    Expect(led.color() == QColor(Qt::red), "setColor(QColor(qRgb(255, 0, 0))) is red");
    led.SetColor(0x0000FF);
    Expect(led.Color() == clRed, "SetColor(0x0000FF) is clRed");
    led.SetColor(0xFFFF0000u);  // no colour value: refused at run time in C++17
    Expect(led.Color() == clRed, "SetColor(0xFFFF0000) is refused");
    led.setColor(Qt::red);

    int seen = 0;
    QObject::connect(&led, &TbgraLedEx::colorChanged, [&seen](const QColor &colour) {
        seen += colour == QColor(Qt::green) ? 1 : 100;
    });
    led.setColor(Qt::green);
    led.setColor(Qt::green);
    Expect(seen == 1, "colorChanged carries the QColor once per change");
    led.setColor(Qt::red);

    led.resize(24, 24);
    led.RenderControl();
    const QImage buffer = led.BufferImage();
    const QColor centre = buffer.pixelColor(11, 14);
    const QColor corner = buffer.pixelColor(0, 0);
    const bool ok = buffer.size() == QSize(24, 24) && centre.alpha() == 255 && centre.red() > 2 * centre.green()
        && centre.red() > 2 * centre.blue() && corner.alpha() < 255;
    if (!ok)
        std::printf("unexpected render: %dx%d, centre %s, corner alpha %d\n", buffer.width(), buffer.height(),
                    qPrintable(centre.name(QColor::HexArgb)), corner.alpha());
    Expect(ok, "a red lamp is drawn");
    return failures == 0 ? 0 : 1;
}
