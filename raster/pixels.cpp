#include "pixels.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace {

// Largest pixel count whose byte size still fits in the address space.
constexpr std::uint64_t kMaxPixels = std::uint64_t(std::numeric_limits<std::ptrdiff_t>::max()) / sizeof(TBGRAPixel);

} // namespace

std::shared_ptr<TBGRAPixel[]> AllocatePixels(std::uint64_t count)
{
    if (count == 0 || count > kMaxPixels)
        return {};
    void *memory = std::malloc(std::size_t(count) * sizeof(TBGRAPixel));
    if (!memory)
        return {};
    // TBGRAPixel is an aggregate, so the malloc'd storage holds its objects without a constructor.
    try {
        return std::shared_ptr<TBGRAPixel[]>(static_cast<TBGRAPixel *>(memory), [](TBGRAPixel *p) { std::free(p); });
    } catch (const std::bad_alloc &) { // the deleter has already run
        return {};
    }
}

void FillPixels(TBGRAPixel *pixels, std::size_t count, TBGRAPixel color)
{
    if (color.red == color.green && color.green == color.blue && color.blue == color.alpha) {
        std::memset(static_cast<void *>(pixels), color.red, count * sizeof(TBGRAPixel));
        return;
    }
    // A few pixels one by one, then doubling copies up to a block that stays in the first-level
    // cache: memcpy moves whole vectors at a time.
    constexpr std::size_t kHead = 16;
    constexpr std::size_t kBlock = 4096;
    const std::size_t head = std::min(count, kHead);
    for (std::size_t i = 0; i < head; ++i)
        pixels[i] = color;
    for (std::size_t done = head; done < count;) {
        const std::size_t chunk = std::min({done, count - done, kBlock});
        std::memcpy(static_cast<void *>(pixels + done), pixels, chunk * sizeof(TBGRAPixel));
        done += chunk;
    }
}
