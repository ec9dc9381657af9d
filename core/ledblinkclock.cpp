/*
 * Tells subscribed objects when their blink phase changes, grouping them by interval into beats
 * that each own one single-shot timer. A firing timer goes through TimerFired() to TickBeat(),
 * which works out the phase from the time base, calls the handlers and arms the timer for the next
 * boundary. Handlers may change the subscriptions meanwhile, so `delivering` holds back the
 * removal of idle beats until no delivery is running.
 */
#include "ledblinkclock_p.h"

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
    // Division truncates towards zero, so at -1 ms with a 500 ms interval q is 0, and the negative
    // remainder corrects it to -1.
    const qint64 q = now / intervalMs;
    return (now % intervalMs < 0) ? q - 1 : q;
}

bool LitAt(qint64 now, int intervalMs)
{
    // At 1200 ms and an interval of 500 the index is 2, so lit. An odd negative index leaves -1,
    // which also counts as unlit.
    return PhaseIndex(now, intervalMs) % 2 == 0;
}

} // namespace

LedBlinkClock::LedBlinkClock()
    : d(std::make_unique<LedBlinkClockPrivate>(*this))
{
}

LedBlinkClock::~LedBlinkClock() = default;

LedBlinkClock &LedBlinkClock::Instance()
{
    static LedBlinkClock clock;
    return clock;
}

qint64 LedBlinkClock::Now() const
{
    return d->timeSource ? d->timeSource() : SteadyMilliseconds();
}

void LedBlinkClockPrivate::SetTimeSource(std::function<qint64()> source)
{
    timeSource = std::move(source);
    // The next boundary moved with the time base.
    for (auto &[intervalMs, beat] : beats)
        if (beat.timer->isActive())
            Arm(beat, intervalMs);
}

bool LedBlinkClock::IsLitPhase(int intervalMs) const
{
    if (intervalMs <= 0)
        return true;
    const auto beat = d->beats.find(intervalMs);
    // A beat without receivers may hold an outdated phase, so the time base answers instead.
    return beat != d->beats.end() && !beat->second.receivers.empty() ? beat->second.lit : LitAt(Now(), intervalMs);
}

void LedBlinkClock::Subscribe(QObject *receiver, int intervalMs, PhaseHandler onPhase)
{
    if (!receiver || intervalMs <= 0)
        return;
    // Must come before the beat is looked up: it can drop the very beat that `beat` would refer
    // to.
    Unsubscribe(receiver);
    auto [at, created] = d->beats.try_emplace(intervalMs);
    LedBlinkClockPrivate::Beat &beat = at->second;
    if (created) {
        beat.timer = std::make_unique<QTimer>();
        beat.timer->setSingleShot(true);
        beat.timer->setTimerType(Qt::PreciseTimer);
        connect(beat.timer.get(), &QTimer::timeout, this, [this, intervalMs] { d->TimerFired(intervalMs); });
    }
    if (beat.receivers.empty())  // new, or idle since its last delivery
        beat.lit = LitAt(Now(), intervalMs);
    if (!beat.timer->isActive())
        d->Arm(beat, intervalMs);
    beat.receivers.push_back(receiver);

    LedBlinkClockPrivate::Subscription &s = d->subscriptions[receiver];
    s.intervalMs = intervalMs;
    s.onPhase = std::move(onPhase);
    s.serial = ++d->nextSerial;
    // List iterators survive changes to other elements, so Unsubscribe() can erase this entry
    // without a search.
    s.place = std::prev(beat.receivers.end());
    s.destroyed = connect(receiver, &QObject::destroyed, this, [this, receiver] { Unsubscribe(receiver); });
}

void LedBlinkClock::Unsubscribe(const QObject *receiver)
{
    const auto found = d->subscriptions.find(receiver);
    if (found == d->subscriptions.end())
        return;
    disconnect(found->second.destroyed);
    const auto beat = d->beats.find(found->second.intervalMs);
    beat->second.receivers.erase(found->second.place);
    if (beat->second.receivers.empty())
        beat->second.timer->stop();
    d->subscriptions.erase(found);
    // A timer delivering a phase must outlive its delivery.
    if (d->delivering == 0)
        d->DropIdleBeats();
}

bool LedBlinkClock::IsSubscribed(const QObject *receiver) const
{
    return d->subscriptions.count(receiver) != 0;
}

void LedBlinkClockPrivate::Tick()
{
    // Handlers can add or remove beats, so the intervals are copied before any is delivered.
    std::vector<int> intervals;
    for (const auto &entry : beats)
        intervals.push_back(entry.first);
    for (const int intervalMs : intervals)
        TickBeat(intervalMs);
}

void LedBlinkClockPrivate::TimerFired(int intervalMs)
{
    // The timer that fired must not be destroyed inside its own signal: beats left idle by this
    // delivery go once control is back in the event loop.
    ++delivering;
    // With the count already raised, TickBeat() leaves it at 1 or more and so skips its own
    // DropIdleBeats().
    TickBeat(intervalMs);
    --delivering;
    if (delivering == 0)
        QMetaObject::invokeMethod(&q, [this] { if (delivering == 0) DropIdleBeats(); }, Qt::QueuedConnection);
}

void LedBlinkClockPrivate::TickBeat(int intervalMs)
{
    const auto found = beats.find(intervalMs);
    if (found == beats.end() || found->second.receivers.empty())
        return;
    Beat &beat = found->second;
    const bool lit = LitAt(q.Now(), intervalMs);
    // Waking a whole cycle late also ends here: last lit at 0 ms with interval 500, a wake at 1000
    // ms finds lit again and calls nobody.
    if (lit == beat.lit) {
        Arm(beat, intervalMs);  // woken early, or by Tick() between boundaries
        return;
    }
    // Set before the handlers run, so that IsLitPhase() gives them the new phase.
    beat.lit = lit;

    // The receivers of this moment; a callback may change the subscriptions, so each one is
    // looked up again before it is called.
    std::vector<std::pair<const QObject *, quint64>> due;
    due.reserve(beat.receivers.size());
    for (const QObject *receiver : beat.receivers)
        due.emplace_back(receiver, subscriptions.at(receiver).serial);
    ++delivering;
    for (const auto &[receiver, serial] : due) {
        // A receiver that subscribed again during this delivery has a new serial and waits for the
        // next phase.
        const auto s = subscriptions.find(receiver);
        if (s == subscriptions.end() || s->second.serial != serial)
            continue;
        const LedBlinkClock::PhaseHandler onPhase = s->second.onPhase;  // the callback may unsubscribe itself
        onPhase(lit);
    }
    --delivering;

    if (const auto still = beats.find(intervalMs); still != beats.end() && !still->second.receivers.empty())
        Arm(still->second, intervalMs);
    if (delivering == 0)
        DropIdleBeats();
}

void LedBlinkClockPrivate::Arm(Beat &beat, int intervalMs)
{
    const qint64 now = q.Now();
    // At 1200 ms with interval 500 the boundary is 1500, a wait of 300 ms. Exactly on a boundary
    // the wait is a full interval, never zero.
    const qint64 nextBoundary = (PhaseIndex(now, intervalMs) + 1) * intervalMs;
    beat.timer->start(int(nextBoundary - now));
}

void LedBlinkClockPrivate::DropIdleBeats()
{
    // Erasing a beat destroys its timer, so callers first check that `delivering` is 0.
    for (auto it = beats.begin(); it != beats.end();)
        it = it->second.receivers.empty() ? beats.erase(it) : std::next(it);
}

int LedBlinkClockPrivate::TimerCount() const
{
    int running = 0;
    for (const auto &entry : beats)
        running += entry.second.timer->isActive();
    return running;
}

} // namespace LedControl
