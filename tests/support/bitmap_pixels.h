#pragma once

// A bitmap's pixels in row order, to compare whole buffers.

#include "bgrabitmap.h"

#include <vector>

using namespace LedControl;

inline std::vector<TBGRAPixel> AllPixels(const TBGRABitmap &bmp)
{
    std::vector<TBGRAPixel> pixels;
    for (int y = 0; y < bmp.Height(); ++y)
        for (int x = 0; x < bmp.Width(); ++x)
            pixels.push_back(bmp.GetPixel(x, y));
    return pixels;
}
