// LEDs blinking on the shared clock: in step whenever they started, each interval on its own,
// no state change announced per phase, unlit LEDs steady, and clock timers only while a shown
// LED blinks. Time is the test's own (fake_blink_time.h), never waited for.

#include "internals.h"
#include "fake_blink_time.h"
#include "bgrabitmap.h"
#include "ledcontrol_test_util.h"

#include <QPointer>
#include <QSignalSpy>

#include <functional>
#include <memory>
#include <vector>

using namespace LedControl;

using namespace ledtest;

namespace {

// The buffer of a hidden, steady LED of the default look, lit or unlit.
TBGRABitmap SteadyLook(bool lit)
{
    TbgraLedEx led;
    led.SetParentColor(false);
    led.SetActive(lit);
    led.RenderControl();
    return BufferOf(led).Share();
}

class LedBlink : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(host.Show()); }

    // A shown lime LED on the host.
    ProbeLed *AddLed()
    {
        auto *led = new ProbeLed(&host.widget);
        led->SetParentColor(false);
        led->SetColor(clLime);
        led->show();
        led->Reset();
        return led;
    }

    // The LED shows the lit or unlit look of the phase at `intervalMs`, pixel for pixel.
    void ExpectPhase(const TbgraLedEx &led, int intervalMs, const char *who)
    {
        const bool lit = LitPhaseAt(time.Now(), intervalMs);
        EXPECT_EQ(led.ShownLit(), lit) << who << " at t=" << time.Now();
        EXPECT_TRUE(SamePixels(BufferOf(led), lit ? litLook : unlitLook)) << who << " at t=" << time.Now();
    }

    FakeBlinkTime time{10'000};
    Host host{QColor(40, 40, 40), QSize(120, 60)};
    const TBGRABitmap litLook = SteadyLook(true);
    const TBGRABitmap unlitLook = SteadyLook(false);
    LedBlinkClock &clock = LedBlinkClock::Instance();
};

TEST_F(LedBlink, SameIntervalShowsTheSamePhaseAtEveryTickWhenStartedApartAndOtherIntervalsKeepTheirOwn)
{
    ProbeLed *first = AddLed();
    ProbeLed *second = AddLed();
    ProbeLed *other = AddLed();
    time.Advance(120);
    first->SetBlinkInterval(500);
    time.AdvanceAndTick(650);  // a phase and more later
    second->SetBlinkInterval(500);
    other->SetBlinkInterval(300);
    for (int step = 0; step < 60; ++step) {
        time.AdvanceAndTick(70);
        ExpectPhase(*first, 500, "first");
        ExpectPhase(*second, 500, "second");
        ExpectPhase(*other, 300, "other");
        EXPECT_TRUE(first->Active() && second->Active() && other->Active());
    }
}

TEST_F(LedBlink, PhaseChangesAnnounceNothing)
{
    ProbeLed *led = AddLed();
    led->SetBlinkInterval(400);
    led->Reset();
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    const QMetaObject *mo = led->metaObject();
    for (int i = 0; i < mo->propertyCount(); ++i)
        if (mo->property(i).hasNotifySignal())
            spies.push_back(std::make_unique<QSignalSpy>(led, mo->property(i).notifySignal()));
    ASSERT_GE(spies.size(), 8u);

    for (int step = 0; step < 10; ++step)
        time.AdvanceAndTick(400);
    EXPECT_EQ(led->renders, 10) << "the phases were shown";
    EXPECT_EQ(led->invalidates, 10);
    EXPECT_EQ(led->changes, 0) << "no OnChange per phase";
    for (const auto &spy : spies)
        EXPECT_EQ(spy->count(), 0) << spy->signal().constData();
    EXPECT_TRUE(led->Active());
    EXPECT_EQ(led->BlinkInterval(), 400);
}

TEST_F(LedBlink, UnlitStaysUnlit)
{
    ProbeLed *led = AddLed();
    led->SetActive(false);
    led->SetBlinkInterval(500);
    led->Reset();
    for (int step = 0; step < 6; ++step) {
        time.AdvanceAndTick(250);
        EXPECT_FALSE(led->ShownLit());
        EXPECT_TRUE(SamePixels(BufferOf(*led), unlitLook));
    }
    EXPECT_EQ(led->renders, 0);
    EXPECT_EQ(LedControl::ClockHooks(clock).TimerCount(), 0);

    led->SetActive(true);  // lit again: blinks at once, in the common phase
    ExpectPhase(*led, 500, "lit again");
    EXPECT_EQ(LedControl::ClockHooks(clock).TimerCount(), 1);
}

// One timer per distinct interval among the shown, lit, blinking LEDs; none without them.
TEST_F(LedBlink, TimersFollowTheIntervalsInUse)
{
    ProbeLed *a = AddLed();
    ProbeLed *b = AddLed();
    auto hidden = std::make_unique<ProbeLed>();  // never shown
    struct Step {
        const char *what;
        std::function<void()> act;
        int timers;
    };
    const Step steps[] = {
        {"nothing blinks", [] {}, 0},
        {"a hidden LED blinks", [&] { hidden->SetBlinkInterval(500); }, 0},
        {"a at 500", [&] { a->SetBlinkInterval(500); }, 1},
        {"b at 500 too", [&] { b->SetBlinkInterval(500); }, 1},
        {"b at 300", [&] { b->setBlinkInterval(300); }, 2},
        {"b off", [&] { b->SetActive(false); }, 1},
        {"b on", [&] { b->SetActive(true); }, 2},
        {"a hidden", [&] { a->hide(); }, 1},
        {"a shown", [&] { a->show(); }, 2},
        {"window hidden", [&] { host.widget.hide(); }, 0},
        {"window shown", [&] { host.widget.show(); }, 2},
        {"a acknowledged", [&] { a->setBlinkInterval(0); }, 1},
        {"b deleted", [&] { delete b; }, 0},
    };
    for (const Step &s : steps) {
        s.act();
        EXPECT_EQ(LedControl::ClockHooks(clock).TimerCount(), s.timers) << s.what;
        time.AdvanceAndTick(250);
        EXPECT_EQ(LedControl::ClockHooks(clock).TimerCount(), s.timers) << s.what << ", after a tick";
    }
}

TEST_F(LedBlink, ShownAgainPicksUpTheCommonPhase)
{
    ProbeLed *led = AddLed();
    ProbeLed *witness = AddLed();
    led->SetBlinkInterval(500);
    witness->SetBlinkInterval(500);
    led->Reset();
    for (const int hiddenFor : {500, 1000, 1250, 1750}) {
        SCOPED_TRACE(hiddenFor);
        led->hide();
        time.AdvanceAndTick(hiddenFor);
        led->show();
        ExpectPhase(*led, 500, "shown again");
        EXPECT_EQ(led->ShownLit(), witness->ShownLit());
    }
    EXPECT_EQ(led->changes, 0);
}

TEST_F(LedBlink, AcknowledgedLedIsSteadyLit)
{
    ProbeLed *led = AddLed();
    led->SetBlinkInterval(500);
    time.AdvanceAndTick(500);  // in the unlit phase
    ASSERT_FALSE(led->ShownLit());
    led->setBlinkInterval(0);
    EXPECT_TRUE(led->ShownLit());
    EXPECT_TRUE(SamePixels(BufferOf(*led), litLook));
    for (int step = 0; step < 4; ++step) {
        time.AdvanceAndTick(500);
        EXPECT_TRUE(SamePixels(BufferOf(*led), litLook));
    }
}

TEST_F(LedBlink, HandlerDeletingTheLedOnItsIntervalChangeLeavesNoSubscription)
{
    QPointer<ProbeLed> led = AddLed();
    QObject::connect(led, &TbgraLedEx::blinkIntervalChanged, led, [&led] { delete led; });
    led->SetBlinkInterval(500);
    EXPECT_TRUE(led.isNull());
    EXPECT_EQ(LedControl::ClockHooks(clock).TimerCount(), 0);
    time.AdvanceAndTick(500);  // nothing left to call
}

} // namespace
