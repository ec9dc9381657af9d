// A state picks the look from a map: setState gives the mapped colour, lit and blink, with each
// property's signal once per change, and the map's rules are the model's.

#include "internals.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace LedControl;

namespace {

const LedStateMap kStatus = LedStateMap::StatusLamps();

struct StateCase {
    int from;
    int to;
    // Signals expected on the way from `from` to `to`.
    int active, color, blink;
};

class WidgetState : public testing::TestWithParam<StateCase> {};

TEST_P(WidgetState, GivesTheMappedLookWithEachSignalOncePerChange)
{
    const StateCase c = GetParam();
    TbgraLedEx led;
    led.resize(20, 20);
    led.setStateMap(kStatus);
    led.setState(c.from);

    QSignalSpy state(&led, &TbgraLedEx::stateChanged), active(&led, &TbgraLedEx::activeChanged),
        color(&led, &TbgraLedEx::colorChanged), blink(&led, &TbgraLedEx::blinkIntervalChanged),
        change(&led, &TbgraLedEx::OnChange);
    led.setState(c.to);
    led.setState(c.to);  // again: no change, no signal

    const LedLook look = kStatus.Look(c.to);
    EXPECT_EQ(led.state(), c.to);
    EXPECT_EQ(led.color(), look.color);
    EXPECT_EQ(led.isActive(), look.lit);
    EXPECT_EQ(led.blinkInterval(), look.blinkIntervalMs);
    EXPECT_FALSE(led.ParentColor());
    EXPECT_EQ(state.count(), c.from == c.to ? 0 : 1);
    EXPECT_EQ(active.count(), c.active);
    EXPECT_EQ(color.count(), c.color);
    EXPECT_EQ(blink.count(), c.blink);
    EXPECT_EQ(change.count(), c.from == c.to ? 0 : 1);
    if (state.count()) {
        EXPECT_EQ(state.at(0).at(0).toInt(), c.to);
    }

    // The pixels are those of an LED given the same look by hand.
    TbgraLedEx byHand;
    byHand.resize(20, 20);
    byHand.setColor(look.color);
    byHand.setActive(look.lit);
    byHand.setBlinkInterval(look.blinkIntervalMs);
    led.RenderControl();
    byHand.RenderControl();
    EXPECT_EQ(led.BufferImage(), byHand.BufferImage());
}

INSTANTIATE_TEST_SUITE_P(StatusLamps, WidgetState,
                         testing::Values(StateCase{0, 1, 1, 1, 0},    // grey unlit -> lime lit
                                         StateCase{1, 2, 0, 1, 0},    // lime -> amber
                                         StateCase{2, 3, 0, 1, 1},    // amber -> red blinking
                                         StateCase{3, 0, 1, 1, 1},    // red blinking -> grey unlit
                                         StateCase{2, 2, 0, 0, 0}));  // the same state

TEST(WidgetState, AStateTheMapLacksChangesNoLookAndAMapShowsTheCurrentState)
{
    TbgraLedEx led;
    led.setColor(Qt::blue);
    QSignalSpy color(&led, &TbgraLedEx::colorChanged), state(&led, &TbgraLedEx::stateChanged);
    led.setState(7);  // no map at all
    EXPECT_EQ(led.state(), 7);
    EXPECT_EQ(led.color(), QColor(Qt::blue));
    EXPECT_EQ(state.count(), 1);
    EXPECT_EQ(color.count(), 0);

    LedStateMap map;
    map.Insert(7, {QColor(Qt::red), false, 0});
    led.setStateMap(map);  // the current state is mapped: its look shows at once
    EXPECT_EQ(led.color(), QColor(Qt::red));
    EXPECT_FALSE(led.isActive());
    EXPECT_EQ(color.count(), 1);
    EXPECT_EQ(led.stateMap(), map);
}

TEST(WidgetState, AMapWithALookNoLedCanShowIsRefusedAndChangesNothing)
{
    for (const LedLook bad : {LedLook{QColor(255, 0, 0, 128)}, LedLook{QColor()}, LedLook{QColor(Qt::red), true, -5}}) {
        TbgraLedEx led;
        const LedStateMap good{{1, {QColor(Qt::yellow)}}};
        led.setStateMap(good);
        LedStateMap map = good;
        map.Insert(1, bad);
        led.setState(1);
        led.setStateMap(map);
        EXPECT_EQ(led.stateMap(), good);
        EXPECT_EQ(led.color(), QColor(Qt::yellow));
    }
}

TEST(StateMapVariant, ReadsWhatQmlWritesAndRefusesWhatItCannotRead)
{
    LedStateMap map;
    QString error;
    ASSERT_TRUE(LedStateMap::FromVariant(
        QVariantMap{{"0", QVariantMap{{"color", "grey"}, {"lit", false}}},
                    {"3", QVariantMap{{"color", QColor(Qt::red)}, {"blinkInterval", 500}}}},
        map, &error))
        << qPrintable(error);
    EXPECT_EQ(map.States(), (QList<int>{0, 3}));
    EXPECT_EQ(map.Look(0), (LedLook{QColor("grey"), false, 0}));
    EXPECT_EQ(map.Look(3), (LedLook{QColor(Qt::red), true, 500}));
    LedStateMap back;
    ASSERT_TRUE(LedStateMap::FromVariant(map.ToVariant(), back));
    EXPECT_EQ(back, map);

    for (const QVariantMap &bad : {QVariantMap{{"x", QVariantMap{{"color", "red"}}}},
                                   QVariantMap{{"1", QVariantMap{{"color", "no such colour"}}}},
                                   QVariantMap{{"1", 5}}}) {
        LedStateMap untouched = map;
        EXPECT_FALSE(LedStateMap::FromVariant(bad, untouched, &error));
        EXPECT_EQ(untouched, map);
    }
}

} // namespace
