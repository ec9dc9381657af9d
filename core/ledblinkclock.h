#pragma once

#include "ledcontrolcore_global.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <unordered_map>

namespace LedControl {

// One clock for everything that blinks, so that lamps blinking at the same interval are lit and
// unlit at the same moments, however late each of them started.
//
// The phase comes from a process-wide time base, not from when a lamp started: at interval
// `i`, the lit phase is when floor(t / i) is even, t being Now() in milliseconds. One timer
// runs per distinct interval that has subscribers, fired at the next phase boundary and armed
// again each time, so it does not drift; with no subscribers, no timer runs.
//
//     auto &clock = LedBlinkClock::Instance();
//     clock.Subscribe(item, 500, [item](bool lit) { item->update(); });
//     ...
//     clock.Unsubscribe(item);   // or just delete `item`
//
// Needs no widget, only a Qt event loop for its timers. GUI thread only.
class LEDCONTROLCORE_EXPORT LedBlinkClock : public QObject {
    Q_OBJECT

public:
    using PhaseHandler = std::function<void(bool lit)>;

    // A clock of its own, as tests use; LEDs follow Instance().
    LedBlinkClock();
    ~LedBlinkClock() override;

    // The clock every LED follows.
    static LedBlinkClock &Instance();

    // Calls `onPhase` with the new phase at each phase change of `intervalMs` (> 0), until
    // Unsubscribe(receiver) or the receiver's destruction. A receiver has one subscription:
    // subscribing again replaces it. Callbacks may subscribe, unsubscribe or delete receivers.
    void Subscribe(QObject *receiver, int intervalMs, PhaseHandler onPhase);
    void Unsubscribe(const QObject *receiver);
    bool IsSubscribed(const QObject *receiver) const;

    // True in the lit phase of `intervalMs`; the phase last delivered while the interval has
    // subscribers, so that they all agree.
    bool IsLitPhase(int intervalMs) const;

    // Milliseconds of the time base: a monotonic clock unless a time source was set.
    qint64 Now() const;
    // Replaces the time base (tests move a clock of their own on); an empty function restores
    // the monotonic clock.
    void SetTimeSource(std::function<qint64()> source);

    // Delivers every phase change due by Now(), as the timers do when they fire.
    void Tick();

    // Timers running: one per distinct interval with subscribers.
    int TimerCount() const;

private:
    // The subscribers of one interval and its timer.
    struct Beat {
        std::unique_ptr<QTimer> timer;
        bool lit = false;                        // the phase last delivered
        std::list<const QObject *> receivers;    // in order of subscription
    };
    struct Subscription {
        int intervalMs = 0;
        PhaseHandler onPhase;
        quint64 serial = 0;  // tells a subscription from a later one of the same receiver
        std::list<const QObject *>::iterator place;
        QMetaObject::Connection destroyed;
    };

    void TimerFired(int intervalMs);
    void TickBeat(int intervalMs);
    void Arm(Beat &beat, int intervalMs);
    void DropIdleBeats();

    std::function<qint64()> timeSource_;
    std::unordered_map<const QObject *, Subscription> subscriptions_;
    std::map<int, Beat> beats_;
    quint64 nextSerial_ = 0;
    int delivering_ = 0;  // nesting depth of phase deliveries; beats are dropped only outside
};

} // namespace LedControl
