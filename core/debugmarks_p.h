#pragma once

#include "ledcontrolcore_global.h"

#include "bgrabitmap.h"

namespace LedControl {

// The debug marks a control draws into its buffer: a red cross through the centre and a red
// outline, exclusive-or'ed, so drawing them twice leaves the pixels as they were.
LEDCONTROLCORE_AUTOTEST_EXPORT void DrawDebugMarks(TBGRABitmap &bitmap);

} // namespace LedControl
