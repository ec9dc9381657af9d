#pragma once

#include "ledcontrolcore_global.h"

#include "bgrabitmap.h"

#include <QImage>

namespace LedControl {

// The buffer's straight-alpha pixels as the premultiplied image QPainter draws fastest
// (QImage::Format_ARGB32_Premultiplied), with the rounding of Qt's own qPremultiply.
//
// `image` is rewritten in place when it already has the size and format and no other owner;
// otherwise it is replaced by a new image.
// Qt's own conversion (BitmapImageView(pixels).convertToFormat) gives the same pixels but a new
// image each time, which a render drawn from scratch pays for.
LEDCONTROLCORE_AUTOTEST_EXPORT void UpdatePremultiplied(const TBGRABitmap &pixels, QImage &image);

} // namespace LedControl
