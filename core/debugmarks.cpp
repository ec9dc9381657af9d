/*
 * Sizes the marks from the bitmap itself: a height of 10 puts the horizontal line on row 4,
 * counted from 0.
 */
#include "debugmarks_p.h"

#include "rounding_p.h"

namespace LedControl {

void DrawDebugMarks(TBGRABitmap &bitmap)
{
    const int w = bitmap.Width();
    const int h = bitmap.Height();
    const TBGRAPixel red = BGRA(255, 0, 0, 255);
    bitmap.XorHorizLine(0, RoundHalfEven(h * 0.5) - 1, w - 1, red);
    bitmap.XorVertLine(RoundHalfEven(w * 0.5) - 1, 0, h - 1, red);
    bitmap.XorRectangle(0, 0, w, h, red);
}

} // namespace LedControl
