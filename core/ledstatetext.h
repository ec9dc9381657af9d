#pragma once

#include "ledcontrolcore_global.h"

#include <QString>

namespace LedControl {

// What assistive technology is told of a lamp's state, for the widget and the QML item alike:
// "lit", "lit, blinking" or "unlit", translated. Blinking is one value, not a change per phase.
LEDCONTROLCORE_EXPORT QString LedStateText(bool active, bool blinking);

} // namespace LedControl
