#pragma once

#include "ledcontrolcore_global.h"

#include "bgrapixel.h"
#include "tcolor.h"

#include <QPalette>

// The colour with each of red, green and blue reduced by `percent` percent (rounded half away
// from zero), opaque. Percentages above 100 give black. The alpha of `color` is not used.
LEDCONTROLCORE_AUTOTEST_EXPORT LedControl::TBGRAPixel Darken(LedControl::TBGRAPixel color, quint8 percent);

// The same for a colour value; system colours resolve via `palette`.
LEDCONTROLCORE_AUTOTEST_EXPORT LedControl::TBGRAPixel Darken(TColor color, quint8 percent, const QPalette &palette = QPalette());
