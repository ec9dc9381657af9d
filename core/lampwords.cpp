#include "lampwords_p.h"

#include <QCoreApplication>

namespace LedControl {

QString ColourWord(const QColor &color)
{
    const auto tr = [](const char *word) { return QCoreApplication::translate("LedControl", word); };
    const QColor hsl = color.toHsl();
    const int lightness = hsl.lightness();    // 0..255
    const int saturation = hsl.hslSaturation();  // 0..255
    if (lightness < 32)
        return tr("black");
    if (saturation < 40 || hsl.hslHue() < 0)
        return lightness > 224 ? tr("white") : tr("grey");
    if (lightness > 240)
        return tr("white");
    const int hue = hsl.hslHue();  // 0..359
    if (hue < 15 || hue >= 345)
        return tr("red");
    if (hue < 45)
        return lightness < 96 ? tr("brown") : tr("orange");
    if (hue < 70)
        return tr("yellow");
    if (hue < 165)
        return tr("green");
    if (hue < 195)
        return tr("cyan");
    if (hue < 255)
        return tr("blue");
    if (hue < 290)
        return tr("purple");
    return tr("pink");
}

QString LampWords(const QColor &color, bool square, bool blinking)
{
    const QString lamp = square ? QCoreApplication::translate("LedControl", "%1 square lamp").arg(ColourWord(color))
                                : QCoreApplication::translate("LedControl", "%1 round lamp").arg(ColourWord(color));
    return blinking ? QCoreApplication::translate("LedControl", "%1, blinking").arg(lamp) : lamp;
}

} // namespace LedControl
