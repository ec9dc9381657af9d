#pragma once

#include "tcolor.h"

#include <ios>
#include <ostream>

// gtest prints a raw byte dump of a colour value otherwise.
inline void PrintTo(TColor c, std::ostream *os)
{
    *os << "$" << std::hex << c.Value() << std::dec;
}
