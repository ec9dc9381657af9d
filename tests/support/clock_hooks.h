#pragma once

// The blink clock's test hooks: a time source of the test's own, ticks, timers running.

#include "ledblinkclock_p.h"

namespace LedControl {

inline LedBlinkClockPrivate &ClockHooks(LedBlinkClock &clock = LedBlinkClock::Instance())
{
    return LedBlinkClockPrivate::Get(clock);
}

} // namespace LedControl
