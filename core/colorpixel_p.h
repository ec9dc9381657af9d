#pragma once

#include "ledcontrolcore_global.h"

#include "bgrapixel.h"
#include "tcolor.h"

class QColor;
class QPalette;
class QString;

namespace LedControl {

// The colour value as a pixel with the given alpha, system colours taken from `palette`.
LEDCONTROLCORE_AUTOTEST_EXPORT TBGRAPixel ColorToBGRA(TColor color, quint8 alpha, const QPalette &palette);

// The colour value of an opaque QColor; false, with `reason` saying why, for one that has none
// (invalid, translucent or outside the 0..1 range of each channel).
bool CheckQColor(const QColor &color, TColor &result, QString &reason);

} // namespace LedControl
