#pragma once

// Shared helpers for the rendering tests: a hidden LED in a chosen state, the look the same
// settings describe, and readable comparisons of its buffer.

#include "internals.h"
#include "bgraexled.h"
#include "bgrabitmap.h"
#include "led_setup.h"
#include "ledlook_p.h"
#include "pixel_print.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <sstream>
#include <vector>

using namespace LedControl;

namespace lamptest {

// The control's defaults: 24 x 24, round, lit, bright, highlight, clLime.
inline LedSetup DefaultLamp() { return LedSetup{}; }

// The demonstration window's LED: 88 x 12, square, lit, no glow, highlight, clAqua.
inline LedSetup DemoBar()
{
    LedSetup c;
    c.width = 88;
    c.height = 12;
    c.type = ledSquare;
    c.bright = false;
    c.color = clAqua;
    return c;
}

// `c` with one change made, for tables of cases.
inline LedSetup With(LedSetup c, auto change)
{
    change(c);
    return c;
}

// The tests use plain $BBGGRR colours only, so no palette is involved.
inline TBGRAPixel PlainColor(TColor c, std::uint8_t alpha = 255)
{
    const std::uint32_t v = c.Value();
    return BGRA(std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), alpha);
}

// The look a lamp's settings describe.
inline LedControl::TLedLook LookOf(const LedSetup &c)
{
    LedControl::TLedLook look;
    look.width = c.width;
    look.height = c.height;
    look.shape = c.type == ledSquare ? LedControl::TLedLook::Shape::Square : LedControl::TLedLook::Shape::Round;
    look.lit = c.active;
    look.glow = c.bright;
    look.highlight = c.reflection;
    look.debugMarks = c.debug;
    look.color = PlainColor(c.color);
    return look;
}

// A copy of a buffer, so one LED can be rendered in several states and compared.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<TBGRAPixel> data;

    TBGRAPixel at(int x, int y) const { return data[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    friend bool operator==(const Pixels &, const Pixels &) = default;
};

inline Pixels Snap(const TBGRABitmap &bmp)
{
    Pixels p{bmp.Width(), bmp.Height(), {}};
    for (int y = 0; y < bmp.Height(); ++y)
        for (int x = 0; x < bmp.Width(); ++x)
            p.data.push_back(bmp.GetPixel(x, y));
    return p;
}

inline Pixels Render(const LedSetup &c) { return Snap(BufferOf(*MakeLed(c))); }

// Equal size and pixels; on failure names the first few differing pixels.
inline testing::AssertionResult SamePixels(const Pixels &actual, const Pixels &expected)
{
    if (actual.width != expected.width || actual.height != expected.height)
        return testing::AssertionFailure() << "size " << actual.width << "x" << actual.height << ", expected "
                                           << expected.width << "x" << expected.height;
    std::ostringstream diffs;
    int count = 0;
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x)
            if (actual.at(x, y) != expected.at(x, y) && ++count <= 5)
                diffs << "\n  (" << x << ", " << y << "): " << testing::PrintToString(actual.at(x, y))
                      << ", expected " << testing::PrintToString(expected.at(x, y));
    if (count == 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << count << " pixels differ:" << diffs.str();
}

// The bounding box of the pixels where two renders of the same size differ; empty if none.
struct Box {
    int left = 0, top = 0, right = -1, bottom = -1; // inclusive
    bool empty() const { return right < left; }
    friend bool operator==(const Box &, const Box &) = default;
};

inline std::ostream &operator<<(std::ostream &os, const Box &b)
{
    if (b.empty())
        return os << "(empty)";
    return os << "(" << b.left << ", " << b.top << ")-(" << b.right << ", " << b.bottom << ")";
}

inline Box DiffBox(const Pixels &a, const Pixels &b)
{
    Box box{a.width, a.height, -1, -1};
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.at(x, y) != b.at(x, y)) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
            }
    return box.right < 0 ? Box{} : box;
}

inline bool AllTransparent(const Pixels &p)
{
    for (const TBGRAPixel &px : p.data)
        if (px != BGRAPixelTransparent)
            return false;
    return true;
}

} // namespace lamptest
