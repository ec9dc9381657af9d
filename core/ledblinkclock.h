#pragma once

/**
 * @file
 * The clock every blinking LED follows: LedControl::LedBlinkClock.
 */

#include "ledcontrolcore_global.h"

#include <QObject>

#include <functional>
#include <memory>

namespace LedControl {

class LedBlinkClockPrivate;

/**
 * One clock for everything that blinks, so that lamps blinking at the same interval are lit and
 * unlit at the same moments, however late each of them started.
 *
 * The phase comes from a process-wide monotonic time base, not from when a lamp started: at
 * interval `i` milliseconds the lit phase is when floor(t / i) is even. One timer runs per
 * distinct interval that has subscribers, fired at the next phase boundary and armed again each
 * time, so it does not drift; with no subscribers, no timer runs.
 *
 * @code
 * auto &clock = LedControl::LedBlinkClock::Instance();
 * clock.Subscribe(item, 500, [item](bool lit) { item->update(); });
 * ...
 * clock.Unsubscribe(item);   // or just delete `item`
 * @endcode
 *
 * Every LED (widget or QML item) follows Instance(). Needs no widget, only a Qt event loop for
 * its timers. GUI thread only.
 */
class LEDCONTROLCORE_EXPORT LedBlinkClock : public QObject {
    Q_OBJECT

public:
    /** Called with the new phase: true when the lit phase begins, false when the unlit one does. */
    using PhaseHandler = std::function<void(bool lit)>;

    ~LedBlinkClock() override;

    /** The clock every LED follows. */
    static LedBlinkClock &Instance();

    /**
     * Calls `onPhase` at each phase change of `intervalMs` (milliseconds, > 0; anything else is
     * ignored), until Unsubscribe(receiver) or the receiver's destruction. A receiver has one
     * subscription: subscribing again replaces it. Handlers may subscribe, unsubscribe or delete
     * receivers.
     */
    void Subscribe(QObject *receiver, int intervalMs, PhaseHandler onPhase);
    /** Ends the subscription of `receiver`; nothing when it has none. */
    void Unsubscribe(const QObject *receiver);
    /** True while `receiver` is subscribed. */
    bool IsSubscribed(const QObject *receiver) const;

    /**
     * True in the lit phase of `intervalMs` (always for 0 or less): the phase last delivered
     * while the interval has subscribers, so that they all agree.
     */
    bool IsLitPhase(int intervalMs) const;

    /** Milliseconds of the time base. */
    qint64 Now() const;

private:
    // One clock for all: Instance(). (The tests make clocks of their own through the private class.)
    LedBlinkClock();
    friend class LedBlinkClockPrivate;
    std::unique_ptr<LedBlinkClockPrivate> const d;
};

} // namespace LedControl
