#pragma once

#include "ledcontrolcore_global.h"

#include "bgrabitmap.h"

#include <QImage>

namespace LedControl {

// The bitmap's pixels seen as a QImage (Format_RGBA8888: straight alpha, the bitmap's own byte
// order), without copying. Valid while the bitmap lives and its pixels are not written; call
// copy() on it to keep the picture longer. Null for an empty bitmap.
LEDCONTROLCORE_AUTOTEST_EXPORT QImage BitmapImageView(const TBGRABitmap &bitmap);

} // namespace LedControl
