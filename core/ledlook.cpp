#include "ledlook_p.h"

#include <cstdint>
#include <tuple>

namespace LedControl {

namespace {

// Every member that reaches the pixels, in one list for equality and hashing alike. The binding
// names every member: one added to TLedLook stops this compiling until it is listed here too.
auto Fields(const TLedLook &look)
{
    const auto &[width, height, shape, lit, glow, highlight, debugMarks, color, unlitBrightness] = look;
    const std::uint32_t rgb = std::uint32_t(color.red) | std::uint32_t(color.green) << 8
        | std::uint32_t(color.blue) << 16;
    return std::tuple(width, height, shape, lit, glow, highlight, debugMarks, rgb, unlitBrightness);
}

} // namespace

bool operator==(const TLedLook &a, const TLedLook &b)
{
    return Fields(a) == Fields(b);
}

bool operator!=(const TLedLook &a, const TLedLook &b)
{
    return !(a == b);
}

} // namespace LedControl

std::size_t std::hash<LedControl::TLedLook>::operator()(const LedControl::TLedLook &look) const
{
    std::uint64_t h = 0xcbf29ce484222325ull;
    std::apply([&h](auto... field) { ((h = (h ^ std::uint64_t(field)) * 0x100000001b3ull), ...); },
               LedControl::Fields(look));
    return std::size_t(h ^ (h >> 32));
}
