#pragma once

#include "ledcontrolcore_global.h"

#include "bgrapixel.h"
#include "tcolor.h"

class QPalette;

namespace LedControl {

// The colour value as a pixel with the given alpha, system colours taken from `palette`.
LEDCONTROLCORE_EXPORT TBGRAPixel ColorToBGRA(TColor color, quint8 alpha, const QPalette &palette);

} // namespace LedControl
