#include "lampwords_p.h"

#include <QCoreApplication>

#include <iterator>

namespace LedControl {

namespace {

// The hues a lamp is named by: what a user who cannot tell colours apart hears.
enum class Hue { Black, White, Grey, Pink, Red, Brown, Orange, Yellow, Green, Cyan, Blue, Purple };

struct Message {
    const char *source;
    const char *disambiguation;
};

// Each word written out where lupdate finds it, in the order of Hue. The disambiguation tells the
// translator where the word goes: a language whose adjectives agree with their noun needs the
// form that fits its word for "lamp" in the phrases below.
constexpr Message kColourWords[] = {
    QT_TRANSLATE_NOOP3("LampWords", "black", "colour of the lamp in \"%1 round lamp\""),
    QT_TRANSLATE_NOOP3("LampWords", "white", "colour of the lamp in \"%1 round lamp\""),
    QT_TRANSLATE_NOOP3("LampWords", "grey", "colour of the lamp in \"%1 round lamp\""),
    QT_TRANSLATE_NOOP3("LampWords", "pink", "colour of the lamp in \"%1 round lamp\""),
    QT_TRANSLATE_NOOP3("LampWords", "red", "colour of the lamp in \"%1 round lamp\""),
    QT_TRANSLATE_NOOP3("LampWords", "brown", "colour of the lamp in \"%1 round lamp\""),
    QT_TRANSLATE_NOOP3("LampWords", "orange", "colour of the lamp in \"%1 round lamp\""),
    QT_TRANSLATE_NOOP3("LampWords", "yellow", "colour of the lamp in \"%1 round lamp\""),
    QT_TRANSLATE_NOOP3("LampWords", "green", "colour of the lamp in \"%1 round lamp\""),
    QT_TRANSLATE_NOOP3("LampWords", "cyan", "colour of the lamp in \"%1 round lamp\""),
    QT_TRANSLATE_NOOP3("LampWords", "blue", "colour of the lamp in \"%1 round lamp\""),
    QT_TRANSLATE_NOOP3("LampWords", "purple", "colour of the lamp in \"%1 round lamp\""),
};
static_assert(std::size(kColourWords) == static_cast<size_t>(Hue::Purple) + 1);

Hue HueOf(const QColor &colour)
{
    const QColor hsv = colour.toHsv();
    const float value = hsv.valueF();
    const float saturation = hsv.hsvSaturationF();
    if (value < 0.15f)
        return Hue::Black;
    // Little colour in it: a shade between black and white.
    if (saturation < 0.2f || hsv.hsvHue() < 0)
        return value > 0.85f ? Hue::White : value < 0.3f ? Hue::Black : Hue::Grey;
    const int hue = hsv.hsvHue();
    if (hue < 15 || hue >= 335)
        return saturation < 0.5f && value > 0.7f ? Hue::Pink : Hue::Red;
    if (hue < 45)
        return value < 0.65f ? Hue::Brown : Hue::Orange;
    if (hue < 70)
        return value < 0.5f ? Hue::Brown : Hue::Yellow;
    if (hue < 165)
        return Hue::Green;
    if (hue < 195)
        return Hue::Cyan;
    if (hue < 260)
        return Hue::Blue;
    if (hue < 300)
        return Hue::Purple;
    return value < 0.7f ? Hue::Purple : Hue::Pink;
}

} // namespace

QString LedColourWord(const QColor &colour)
{
    const Message &word = kColourWords[static_cast<size_t>(HueOf(colour))];
    return QCoreApplication::translate("LampWords", word.source, word.disambiguation);
}

QString LampWords(const QColor &color, bool square, bool blinking)
{
    // Whole phrases, one per shape and blinking, so that a translation puts the colour word where
    // its language wants it and inflects the rest to suit.
    const QString colour = LedColourWord(color);
    if (square) {
        if (blinking) {
            //: What a screen reader says of an LED drawn as a square lamp whose light blinks;
            //: %1 is the lamp's colour word ("red").
            return QCoreApplication::translate("LampWords", "%1 square lamp, blinking").arg(colour);
        }
        //: What a screen reader says of an LED drawn as a square lamp; %1 is the lamp's colour
        //: word ("red").
        return QCoreApplication::translate("LampWords", "%1 square lamp").arg(colour);
    }
    if (blinking) {
        //: What a screen reader says of an LED drawn as a round lamp whose light blinks; %1 is
        //: the lamp's colour word ("red").
        return QCoreApplication::translate("LampWords", "%1 round lamp, blinking").arg(colour);
    }
    //: What a screen reader says of an LED drawn as a round lamp; %1 is the lamp's colour word
    //: ("red").
    return QCoreApplication::translate("LampWords", "%1 round lamp").arg(colour);
}

} // namespace LedControl
