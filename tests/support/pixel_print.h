#pragma once

#include "bgrabitmap.h"
#include "bgrapixel.h"

#include <ostream>

// gtest prints a raw byte dump of a pixel otherwise.
inline void PrintTo(const TBGRAPixel &p, std::ostream *os)
{
    *os << "BGRA(" << int(p.red) << ", " << int(p.green) << ", " << int(p.blue) << ", " << int(p.alpha) << ")";
}
