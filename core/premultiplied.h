#pragma once

#include "ledcontrolcore_global.h"

#include "bgrabitmap.h"

#include <QImage>

#include <vector>

namespace LedControl {

// The buffer's straight-alpha pixels as the premultiplied image QPainter draws fastest
// (QImage::Format_ARGB32_Premultiplied), with the rounding of Qt's own qPremultiply.
//
// `image` is rewritten in place when it already has the size and format and no other owner;
// otherwise it is replaced by a new image.
// Qt's own conversion (BitmapImageView(pixels).convertToFormat) gives the same pixels but a new
// image each time: measured with bench/, renders drawn from scratch took up to 15% longer at
// 24 x 24 and about 70% longer for a 1024 x 1024 round unlit lamp. (Toggles between stored
// looks convert nothing and measured the same either way.)
LEDCONTROLCORE_EXPORT void UpdatePremultiplied(const TBGRABitmap &pixels, QImage &image);

// The same conversion a row at a time, for a render that hands over each row as it finishes it
// (while the row is still in the processor's cache). Prepares `image` for the size as
// UpdatePremultiplied does; an empty size makes it a null image.
class LEDCONTROLCORE_EXPORT PremultipliedRows {
public:
    PremultipliedRows(QImage &image, int width, int height);
    // Converts `width` straight pixels into row y (ignored when there is no such row).
    void Convert(const TBGRAPixel *from, int y);

private:
    uchar *bits_ = nullptr;
    qsizetype stride_ = 0;
    int width_ = 0, height_ = 0;
};

// One row's conversion, and every variant this processor can run, fastest first (the first is
// the one used); listed so that each can be held to the same result.
using PremultiplyRow = void (*)(const TBGRAPixel *from, uchar *to, int count);
LEDCONTROLCORE_EXPORT std::vector<PremultiplyRow> PremultiplyRowVariants();

} // namespace LedControl
