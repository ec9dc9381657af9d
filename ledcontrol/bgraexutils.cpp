/*
 * Darkens a colour channel by channel; the result is opaque.
 */
#include "bgraexutils.h"

#include <algorithm>

TBGRAPixel Darken(TColor color, quint8 percent, const QPalette &palette)
{
    const TBGRAPixel c = ColorToBGRA(color, 255, palette);
    auto darken = [percent](quint8 v) {
        // Adding 50 rounds to nearest: 255 at 50 percent loses 128, leaving 127.
        const int removed = (v * percent + 50) / 100;
        return quint8(std::max(0, v - removed));
    };
    return TBGRAPixel{darken(c.red), darken(c.green), darken(c.blue), 255};
}
