#pragma once

// The clock's inside, and the hooks its tests drive it with.

#include "ledblinkclock.h"

#include <QTimer>

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <unordered_map>

namespace LedControl {

class LEDCONTROLCORE_AUTOTEST_EXPORT LedBlinkClockPrivate {
public:
    explicit LedBlinkClockPrivate(LedBlinkClock &q)
        : q(q)
    {
    }

    static LedBlinkClockPrivate &Get(LedBlinkClock &clock) { return *clock.d; }
    // A clock of its own, apart from the one every LED follows.
    static std::unique_ptr<LedBlinkClock> MakeClock() { return std::unique_ptr<LedBlinkClock>(new LedBlinkClock); }

    // Replaces the time base (tests move a clock of their own on); an empty function restores
    // the monotonic clock.
    void SetTimeSource(std::function<qint64()> source);
    // Delivers every phase change due by Now(), as the timers do when they fire.
    void Tick();
    // Timers running: one per distinct interval with subscribers.
    int TimerCount() const;

    // The subscribers of one interval and its timer.
    struct Beat {
        std::unique_ptr<QTimer> timer;
        bool lit = false;                        // the phase last delivered
        std::list<const QObject *> receivers;    // in order of subscription
    };
    struct Subscription {
        int intervalMs = 0;
        LedBlinkClock::PhaseHandler onPhase;
        quint64 serial = 0;  // tells a subscription from a later one of the same receiver
        std::list<const QObject *>::iterator place;
        QMetaObject::Connection destroyed;
    };

    void TimerFired(int intervalMs);
    void TickBeat(int intervalMs);
    void Arm(Beat &beat, int intervalMs);
    void DropIdleBeats();

    LedBlinkClock &q;
    std::function<qint64()> timeSource;
    std::unordered_map<const QObject *, Subscription> subscriptions;
    std::map<int, Beat> beats;
    quint64 nextSerial = 0;
    int delivering = 0;  // nesting depth of phase deliveries; beats are dropped only outside
};

} // namespace LedControl
