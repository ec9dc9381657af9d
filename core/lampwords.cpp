#include "lampwords_p.h"

#include <QCoreApplication>

namespace LedControl {

namespace {

QString Tr(const char *text)
{
    return QCoreApplication::translate("LedControl", text);
}

} // namespace

QString LedColourWord(const QColor &colour)
{
    const QColor hsv = colour.toHsv();
    const float value = hsv.valueF();
    const float saturation = hsv.hsvSaturationF();
    if (value < 0.15f)
        return Tr("black");
    // Little colour in it: a shade between black and white.
    if (saturation < 0.2f || hsv.hsvHue() < 0)
        return value > 0.85f ? Tr("white") : value < 0.3f ? Tr("black") : Tr("grey");
    const int hue = hsv.hsvHue();
    if (hue < 15 || hue >= 335)
        return saturation < 0.5f && value > 0.7f ? Tr("pink") : Tr("red");
    if (hue < 45)
        return value < 0.65f ? Tr("brown") : Tr("orange");
    if (hue < 70)
        return value < 0.5f ? Tr("brown") : Tr("yellow");
    if (hue < 165)
        return Tr("green");
    if (hue < 195)
        return Tr("cyan");
    if (hue < 260)
        return Tr("blue");
    if (hue < 300)
        return Tr("purple");
    return value < 0.7f ? Tr("purple") : Tr("pink");
}

QString LampWords(const QColor &color, bool square, bool blinking)
{
    // Whole phrases, so that a translation can put the colour word where its language wants it.
    const char *phrase = square ? (blinking ? "%1 square lamp, blinking" : "%1 square lamp")
                                : (blinking ? "%1 round lamp, blinking" : "%1 round lamp");
    return Tr(phrase).arg(LedColourWord(color));
}

} // namespace LedControl
