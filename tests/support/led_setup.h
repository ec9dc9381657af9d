#pragma once

// One LED state (size and every property that changes the look), for tables of cases.

#include "bgraexled.h"
#include "color_print.h"

#include <memory>
#include <ostream>

struct LedSetup {
    int width = 24;
    int height = 24;
    TbgraLedType type = ledRound;
    bool active = true;
    bool bright = true;
    bool reflection = true;
    TColor color = clLime;
    bool debug = false;
};

inline std::ostream &operator<<(std::ostream &os, const LedSetup &s)
{
    return os << s.width << "x" << s.height << (s.type == ledSquare ? " square" : " round")
              << (s.active ? " lit" : " unlit") << (s.bright ? " bright" : "") << (s.reflection ? " reflection" : "")
              << (s.debug ? " debug" : "") << " colour $" << std::hex << s.color.Value() << std::dec;
}

inline void ApplySetup(TbgraLedEx &led, const LedSetup &s)
{
    led.resize(s.width, s.height);
    led.SetActive(s.active);
    led.SetBright(s.bright);
    led.SetReflection(s.reflection);
    led.SetBgraLedType(s.type);
    led.SetColor(s.color);
    led.SetDebug(s.debug);
}

// A hidden LED in the given state. A hidden widget gets no resize event, so the buffer is
// rendered explicitly once everything is set.
inline std::unique_ptr<TbgraLedEx> MakeLed(const LedSetup &s)
{
    auto led = std::make_unique<TbgraLedEx>();
    ApplySetup(*led, s);
    led->RenderControl();
    return led;
}
