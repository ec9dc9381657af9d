#pragma once

#include "ledcontrolcore_global.h"

#include <QColor>
#include <QString>

namespace LedControl {

// A plain, translated colour word for `color` ("red", "orange", "green", "grey", ...): what a
// user who cannot tell colours apart hears, so it names the hue, not the exact shade.
LEDCONTROLCORE_AUTOTEST_EXPORT QString LedColourWord(const QColor &color);

// The lamp in words: "green round lamp", "red square lamp, blinking" (`blinking`: the lamp
// blinks now, lit with a blink interval; an unlit lamp does not blink, and the words stay true).
LEDCONTROLCORE_AUTOTEST_EXPORT QString LampWords(const QColor &color, bool square, bool blinking);

} // namespace LedControl
