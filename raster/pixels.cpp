#include "pixels.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace LedControl {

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
    // As 32-bit words, so that the compiler writes whole vectors at a time.
    std::uint32_t word;
    std::memcpy(&word, &color, sizeof word);
    auto *bytes = reinterpret_cast<unsigned char *>(pixels);
    for (std::size_t i = 0; i < count; ++i)
        std::memcpy(bytes + i * sizeof word, &word, sizeof word);
}

} // namespace LedControl
