#pragma once

#include "bgrapixel.h"

#include <cstddef>
#include <functional>

class QSize;
class TbgraLedEx;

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
};

bool operator==(const TLedLook &a, const TLedLook &b);
bool operator!=(const TLedLook &a, const TLedLook &b);

namespace std {
template <>
struct hash<TLedLook> {
    std::size_t operator()(const TLedLook &look) const;
};
} // namespace std

// The look of `led` rendered into a buffer of `bufferSize` (its colour resolved through the
// LED's palette; lit as shown, so a blinking LED's phase picks one of two looks). The only place that reads an LED's properties for its look. A size past
// TbgraBaseControlEx::MaxBufferPixels gives the empty look, as the LED shows nothing then.
TLedLook LedLookOf(const TbgraLedEx &led, QSize bufferSize);
