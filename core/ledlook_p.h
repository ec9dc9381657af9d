#pragma once

#include "ledcontrolcore_global.h"

#include "bgrapixel.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace LedControl {

// Largest look rendered, in pixels; a larger one is empty, and its control shows nothing rather
// than exhausting memory.
inline constexpr qint64 MaxLookPixels = qint64(1) << 25;

// A size a look can have: both sides positive, and no more than MaxLookPixels in all.
inline bool IsLookSize(int width, int height)
{
    return width > 0 && height > 0 && qint64(width) * height <= MaxLookPixels;
}

// Everything a lamp's pixels depend on, colours already resolved, so that equal looks render
// equal buffers. It is what the look store is keyed by, and it needs no widget: a look can be
// described, compared and rendered (ledlookrender.h) without any application object.
struct TLedLook {
    enum class Shape : unsigned char { Round, Square };

    int width = 0;  // in device pixels
    int height = 0;
    Shape shape = Shape::Round;
    bool lit = false;
    bool glow = false;        // a glow around the lamp while lit
    bool highlight = false;   // a highlight on the lamp's upper part
    bool debugMarks = false;  // the exclusive-or centre cross and outline
    // The lamp's colour; only red, green and blue count. The unlit body is this colour darkened.
    TBGRAPixel color{};
    // How bright the unlit body is (UnlitBodyColor, unlitbody_p.h): 0 to 100 percent of the
    // colour, then 101 to 200 the colour with white mixed in. 20 by default.
    std::uint8_t unlitBrightness = 20;
};

LEDCONTROLCORE_AUTOTEST_EXPORT bool operator==(const TLedLook &a, const TLedLook &b);
LEDCONTROLCORE_AUTOTEST_EXPORT bool operator!=(const TLedLook &a, const TLedLook &b);

} // namespace LedControl

template <>
struct LEDCONTROLCORE_AUTOTEST_EXPORT std::hash<LedControl::TLedLook> {
    std::size_t operator()(const LedControl::TLedLook &look) const;
};
