#include "ledblinkclock.h"

#include <chrono>
#include <utility>
#include <vector>

namespace LedControl {

namespace {

qint64 SteadyMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Floor division, so that a time source that starts below zero keeps whole phases.
qint64 PhaseIndex(qint64 now, int intervalMs)
{
    const qint64 q = now / intervalMs;
    return (now % intervalMs < 0) ? q - 1 : q;
}

bool LitAt(qint64 now, int intervalMs)
{
    return PhaseIndex(now, intervalMs) % 2 == 0;
}

} // namespace

LedBlinkClock::LedBlinkClock() = default;
LedBlinkClock::~LedBlinkClock() = default;

LedBlinkClock &LedBlinkClock::Instance()
{
    static LedBlinkClock clock;
    return clock;
}

qint64 LedBlinkClock::Now() const
{
    return timeSource_ ? timeSource_() : SteadyMilliseconds();
}

void LedBlinkClock::SetTimeSource(std::function<qint64()> source)
{
    timeSource_ = std::move(source);
    // The next boundary moved with the time base.
    for (auto &[intervalMs, beat] : beats_)
        if (beat.timer->isActive())
            Arm(beat, intervalMs);
}

bool LedBlinkClock::IsLitPhase(int intervalMs) const
{
    if (intervalMs <= 0)
        return true;
    const auto beat = beats_.find(intervalMs);
    return beat != beats_.end() && !beat->second.receivers.empty() ? beat->second.lit : LitAt(Now(), intervalMs);
}

void LedBlinkClock::Subscribe(QObject *receiver, int intervalMs, PhaseHandler onPhase)
{
    if (!receiver || intervalMs <= 0)
        return;
    Unsubscribe(receiver);
    auto [at, created] = beats_.try_emplace(intervalMs);
    Beat &beat = at->second;
    if (created) {
        beat.timer = std::make_unique<QTimer>();
        beat.timer->setSingleShot(true);
        beat.timer->setTimerType(Qt::PreciseTimer);
        connect(beat.timer.get(), &QTimer::timeout, this, [this, intervalMs] { TimerFired(intervalMs); });
    }
    if (beat.receivers.empty())  // new, or idle since its last delivery
        beat.lit = LitAt(Now(), intervalMs);
    if (!beat.timer->isActive())
        Arm(beat, intervalMs);
    beat.receivers.push_back(receiver);

    Subscription &s = subscriptions_[receiver];
    s.intervalMs = intervalMs;
    s.onPhase = std::move(onPhase);
    s.serial = ++nextSerial_;
    s.place = std::prev(beat.receivers.end());
    s.destroyed = connect(receiver, &QObject::destroyed, this, [this, receiver] { Unsubscribe(receiver); });
}

void LedBlinkClock::Unsubscribe(const QObject *receiver)
{
    const auto found = subscriptions_.find(receiver);
    if (found == subscriptions_.end())
        return;
    disconnect(found->second.destroyed);
    const auto beat = beats_.find(found->second.intervalMs);
    beat->second.receivers.erase(found->second.place);
    if (beat->second.receivers.empty())
        beat->second.timer->stop();
    subscriptions_.erase(found);
    // A timer delivering a phase must outlive its delivery.
    if (delivering_ == 0)
        DropIdleBeats();
}

bool LedBlinkClock::IsSubscribed(const QObject *receiver) const
{
    return subscriptions_.count(receiver) != 0;
}

void LedBlinkClock::Tick()
{
    std::vector<int> intervals;
    for (const auto &entry : beats_)
        intervals.push_back(entry.first);
    for (const int intervalMs : intervals)
        TickBeat(intervalMs);
}

void LedBlinkClock::TimerFired(int intervalMs)
{
    // The timer that fired must not be destroyed inside its own signal: beats left idle by this
    // delivery go once control is back in the event loop.
    ++delivering_;
    TickBeat(intervalMs);
    --delivering_;
    if (delivering_ == 0)
        QMetaObject::invokeMethod(this, [this] { if (delivering_ == 0) DropIdleBeats(); }, Qt::QueuedConnection);
}

void LedBlinkClock::TickBeat(int intervalMs)
{
    const auto found = beats_.find(intervalMs);
    if (found == beats_.end() || found->second.receivers.empty())
        return;
    Beat &beat = found->second;
    const bool lit = LitAt(Now(), intervalMs);
    if (lit == beat.lit) {
        Arm(beat, intervalMs);  // woken early, or by Tick() between boundaries
        return;
    }
    beat.lit = lit;

    // The receivers of this moment; a callback may change the subscriptions, so each one is
    // looked up again before it is called.
    std::vector<std::pair<const QObject *, quint64>> due;
    due.reserve(beat.receivers.size());
    for (const QObject *receiver : beat.receivers)
        due.emplace_back(receiver, subscriptions_.at(receiver).serial);
    ++delivering_;
    for (const auto &[receiver, serial] : due) {
        const auto s = subscriptions_.find(receiver);
        if (s == subscriptions_.end() || s->second.serial != serial)
            continue;
        const PhaseHandler onPhase = s->second.onPhase;  // the callback may unsubscribe itself
        onPhase(lit);
    }
    --delivering_;

    if (const auto still = beats_.find(intervalMs); still != beats_.end() && !still->second.receivers.empty())
        Arm(still->second, intervalMs);
    if (delivering_ == 0)
        DropIdleBeats();
}

void LedBlinkClock::Arm(Beat &beat, int intervalMs)
{
    const qint64 now = Now();
    const qint64 nextBoundary = (PhaseIndex(now, intervalMs) + 1) * intervalMs;
    beat.timer->start(int(nextBoundary - now));
}

void LedBlinkClock::DropIdleBeats()
{
    for (auto it = beats_.begin(); it != beats_.end();)
        it = it->second.receivers.empty() ? beats_.erase(it) : std::next(it);
}

int LedBlinkClock::TimerCount() const
{
    int running = 0;
    for (const auto &entry : beats_)
        running += entry.second.timer->isActive();
    return running;
}

} // namespace LedControl
