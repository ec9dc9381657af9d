#pragma once

#include <cmath>

namespace LedControl {

// Nearest integer, halves to the even neighbour (12.5 -> 12, 13.5 -> 14). Values beyond the
// int range saturate instead of overflowing.
inline int RoundHalfEven(double value)
{
    if (!(value == value))
        return 0;
    const double r = std::nearbyint(value);
    if (r >= 2147483647.0)
        return 2147483647;
    if (r <= -2147483648.0)
        return -2147483647 - 1;
    return int(r);
}

} // namespace LedControl
