#pragma once

#include "bgrapixel.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// Storage for a bitmap's pixels, uninitialised (every caller fills or copies all of it); null
// when the memory cannot be had. Large blocks are recycled: a render makes and drops the same
// temporaries each time, and a fresh large block costs a page fault per page.
std::shared_ptr<TBGRAPixel[]> AllocatePixelBlock(std::uint64_t count);

// Sets `count` pixels to `color`, a block at a time.
void FillPixels(TBGRAPixel *pixels, std::size_t count, TBGRAPixel color);
