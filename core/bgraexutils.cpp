/*
 * Darkens pixels in integer arithmetic; colour values become pixels first.
 */
#include "bgraexutils_p.h"

#include "colorpixel_p.h"

#include <algorithm>

using LedControl::TBGRAPixel;

TBGRAPixel Darken(TBGRAPixel color, quint8 percent)
{
    auto darken = [percent](quint8 v) {
        // For 5 at 50 percent, 300 / 100 removes 3, leaving 2.
        const int removed = (v * percent + 50) / 100;
        // Above 100 percent, a negative difference would wrap in quint8.
        return quint8(std::max(0, v - removed));
    };
    return TBGRAPixel{darken(color.red), darken(color.green), darken(color.blue), 255};
}

TBGRAPixel Darken(TColor color, quint8 percent, const QPalette &palette)
{
    return Darken(LedControl::ColorToBGRA(color, 255, palette), percent);
}
