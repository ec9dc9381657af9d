#pragma once

#include "bgrabitmap.h"
#include "bgrapixel.h"

#include <ostream>

namespace LedControl {

// gtest prints a raw byte dump of a pixel otherwise (found by argument-dependent lookup, so it
// lives beside the pixel).
inline void PrintTo(const TBGRAPixel &p, std::ostream *os)
{
    *os << "BGRA(" << int(p.red) << ", " << int(p.green) << ", " << int(p.blue) << ", " << int(p.alpha) << ")";
}

} // namespace LedControl
