#pragma once

// A time base the test moves on by hand, for the process-wide blink clock: no test waits for
// wall-clock time. Tick() then delivers what the clock's timers would.

#include "clock_hooks.h"
#include "ledblinkclock.h"

class FakeBlinkTime {
public:
    explicit FakeBlinkTime(qint64 start = 0, LedControl::LedBlinkClock &clock = LedControl::LedBlinkClock::Instance())
        : clock_(clock), now_(start)
    {
        LedControl::ClockHooks(clock_).SetTimeSource([this] { return now_; });
    }
    ~FakeBlinkTime() { LedControl::ClockHooks(clock_).SetTimeSource({}); }
    FakeBlinkTime(const FakeBlinkTime &) = delete;
    FakeBlinkTime &operator=(const FakeBlinkTime &) = delete;

    qint64 Now() const { return now_; }
    // Moves the time on without the timers noticing (as between two timer events).
    void Advance(qint64 ms) { now_ += ms; }
    // Moves the time on, then fires the clock's timers as they would.
    void AdvanceAndTick(qint64 ms)
    {
        now_ += ms;
        LedControl::ClockHooks(clock_).Tick();
    }

private:
    LedControl::LedBlinkClock &clock_;
    qint64 now_;
};

// The phase the time base gives at t >= 0: lit when floor(t / interval) is even.
inline bool LitPhaseAt(qint64 t, int intervalMs)
{
    return t / intervalMs % 2 == 0;
}
