#pragma once

// The colour of an unlit lamp's body, and how bright it must be to read against a window.

#include "ledcontrolcore_global.h"

#include "bgrapixel.h"

#include <QRgb>

namespace LedControl {

// The unlit brightness an LED shows by default: a fifth of its colour.
inline constexpr int DefaultUnlitBrightness = 20;
// The contrast (WCAG 2) an unlit lamp keeps against the window when made readable: what WCAG
// asks of the parts of a control that tell its state (non-text contrast).
inline constexpr double ReadableUnlitContrast = 3.0;

// The unlit body of a lamp of `color` at `brightness`: 0 to 100 is that percentage of the
// colour (rounded as Darken rounds), and 101 to 200 the full colour with (brightness - 100)
// percent of white mixed in. Opaque; the alpha of `color` is not used.
LEDCONTROLCORE_AUTOTEST_EXPORT TBGRAPixel UnlitBodyColor(TBGRAPixel color, int brightness);

// WCAG 2's contrast ratio of two opaque colours, 1 to 21.
LEDCONTROLCORE_AUTOTEST_EXPORT double ContrastRatio(QRgb a, QRgb b);

// The brightness nearest `brightness` (0 to 100) at which the unlit body of `color` keeps
// ReadableUnlitContrast against `window`: darker on a window for which black contrasts more than
// white, brighter (up to white mixed in) on the others; `brightness` itself when it already does.
LEDCONTROLCORE_AUTOTEST_EXPORT int ReadableUnlitBrightness(TBGRAPixel color, int brightness, QRgb window);

} // namespace LedControl
