// The blink clock on its own, with plain QObjects as subscribers: the phase from the time base,
// a callback per phase change and no more, one timer per interval in use, and subscribers that
// come, go or are destroyed while the clock is calling them.

#include "internals.h"
#include "fake_blink_time.h"
#include "ledblinkclock.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

using namespace LedControl;

namespace {

class BlinkClock : public testing::Test {
protected:
    std::unique_ptr<LedBlinkClock> owned = LedBlinkClockPrivate::MakeClock();
    LedBlinkClock &clock = *owned;
    FakeBlinkTime time{0, clock};

    // Subscribes `receiver`, recording the times at which it is called and with which phase.
    void Record(QObject *receiver, int intervalMs)
    {
        clock.Subscribe(receiver, intervalMs, [this, receiver](bool lit) {
            calls[receiver].push_back({time.Now(), lit});
        });
    }
    struct Call {
        qint64 at;
        bool lit;
        bool operator==(const Call &o) const { return at == o.at && lit == o.lit; }
    };
    std::map<const QObject *, std::vector<Call>> calls;
};

TEST_F(BlinkClock, PhaseIsLitWhenTheIntervalCountIsEven)
{
    struct Case {
        qint64 t;
        int intervalMs;
        bool lit;
    };
    const Case cases[] = {
        {0, 500, true},    {499, 500, true},  {500, 500, false}, {999, 500, false},
        {1000, 500, true}, {1234, 1, true},   {1235, 1, false},  {-1, 500, false},
        {-500, 500, false}, {-501, 500, true}, {299, 300, true},  {300, 300, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "t=" << c.t << " interval " << c.intervalMs);
        time.Advance(c.t - time.Now());
        EXPECT_EQ(clock.IsLitPhase(c.intervalMs), c.lit);
    }
}

TEST_F(BlinkClock, CallsEachSubscriberOncePerPhaseChangeOfItsOwnInterval)
{
    QObject a, b, c;
    time.Advance(130);
    Record(&a, 500);
    time.Advance(270);  // started apart, same interval
    Record(&b, 500);
    Record(&c, 300);
    for (int step = 0; step < 40; ++step)
        time.AdvanceAndTick(50);

    // Expected: a call at each tick that crossed into a new phase, with that phase.
    const auto expected = [](int intervalMs) {
        std::vector<Call> e;
        for (qint64 t = 450; t <= 400 + 40 * 50; t += 50)
            if (LitPhaseAt(t, intervalMs) != LitPhaseAt(t - 50, intervalMs))
                e.push_back({t, LitPhaseAt(t, intervalMs)});
        return e;
    };
    EXPECT_EQ(calls[&a], expected(500));
    EXPECT_EQ(calls[&b], calls[&a]) << "the same interval blinks in step, whenever it started";
    EXPECT_EQ(calls[&c], expected(300));
    EXPECT_NE(calls[&c], calls[&a]);
}

TEST_F(BlinkClock, TickWithinAPhaseCallsNobody)
{
    QObject a;
    Record(&a, 500);
    time.AdvanceAndTick(1);
    time.AdvanceAndTick(498);
    LedControl::ClockHooks(clock).Tick();
    EXPECT_TRUE(calls[&a].empty());
    time.AdvanceAndTick(1);
    EXPECT_EQ(calls[&a].size(), 1u);
}

TEST_F(BlinkClock, OneTimerPerDistinctIntervalInUse)
{
    auto a = std::make_unique<QObject>();
    auto b = std::make_unique<QObject>();
    QObject c;
    EXPECT_EQ(LedControl::ClockHooks(clock).TimerCount(), 0);
    Record(a.get(), 500);
    Record(b.get(), 500);
    EXPECT_EQ(LedControl::ClockHooks(clock).TimerCount(), 1);
    Record(&c, 300);
    EXPECT_EQ(LedControl::ClockHooks(clock).TimerCount(), 2);
    Record(&c, 500);  // subscribing again replaces
    EXPECT_EQ(LedControl::ClockHooks(clock).TimerCount(), 1);
    clock.Unsubscribe(&c);
    a.reset();  // destroyed while subscribed
    EXPECT_EQ(LedControl::ClockHooks(clock).TimerCount(), 1);
    EXPECT_FALSE(clock.IsSubscribed(a.get()));
    b.reset();
    EXPECT_EQ(LedControl::ClockHooks(clock).TimerCount(), 0);
    time.AdvanceAndTick(500);
    EXPECT_TRUE(calls.empty()) << "nobody is left to call";
}

// A subscriber's callback deletes one subscriber, unsubscribes another, subscribes a newcomer
// and finally itself: only those still subscribed when their turn comes are called.
TEST_F(BlinkClock, CallbacksMayChangeTheSubscriptions)
{
    auto doomed = std::make_unique<QObject>();
    QObject first, dropped, newcomer, resubscribed;
    clock.Subscribe(&first, 500, [&](bool) {
        calls[&first].push_back({time.Now(), false});
        doomed.reset();
        clock.Unsubscribe(&dropped);
        Record(&newcomer, 500);
        Record(&resubscribed, 500);  // already called later in this round: now a new subscription
        clock.Unsubscribe(&first);
    });
    Record(doomed.get(), 500);
    Record(&dropped, 500);
    Record(&resubscribed, 500);
    time.AdvanceAndTick(500);
    EXPECT_EQ(calls[&first].size(), 1u);
    EXPECT_TRUE(calls[&dropped].empty());
    EXPECT_TRUE(calls[&newcomer].empty()) << "subscribed during the round: from the next change on";
    EXPECT_TRUE(calls[&resubscribed].empty());
    EXPECT_FALSE(clock.IsSubscribed(&first));
    EXPECT_EQ(LedControl::ClockHooks(clock).TimerCount(), 1);

    time.AdvanceAndTick(500);
    EXPECT_EQ(calls[&newcomer].size(), 1u);
    EXPECT_EQ(calls[&resubscribed].size(), 1u);
    EXPECT_EQ(calls[&first].size(), 1u);
}

TEST_F(BlinkClock, LastSubscriberLeavingInsideItsCallbackStopsTheTimer)
{
    QObject a;
    QObject b;
    clock.Subscribe(&a, 500, [&](bool) {
        clock.Unsubscribe(&a);
        clock.Subscribe(&b, 700, [](bool) {});
        clock.Unsubscribe(&b);
    });
    time.AdvanceAndTick(500);
    EXPECT_FALSE(clock.IsSubscribed(&a));
    EXPECT_EQ(LedControl::ClockHooks(clock).TimerCount(), 0);
}

// Subscribers joining between a phase boundary and the tick see the phase the others show.
TEST_F(BlinkClock, LateSubscriberAgreesWithThoseAlreadyBlinking)
{
    QObject a, b;
    Record(&a, 500);
    time.Advance(600);  // past the boundary, before the timer fired
    Record(&b, 500);
    EXPECT_TRUE(clock.IsLitPhase(500));
    time.AdvanceAndTick(0);
    EXPECT_FALSE(clock.IsLitPhase(500));
    EXPECT_EQ(calls[&a].size(), 1u);
    EXPECT_EQ(calls[&b], calls[&a]);
}

} // namespace
