#pragma once

// Storage: a block of pixels, and filling it.

#include "bgrapixel.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace LedControl {

// Storage for `count` pixels, uninitialised (every caller fills or copies all of it); null when
// the memory cannot be had.
std::shared_ptr<TBGRAPixel[]> AllocatePixels(std::uint64_t count);

// Sets `count` pixels to `color`.
void FillPixels(TBGRAPixel *pixels, std::size_t count, TBGRAPixel color);

} // namespace LedControl
