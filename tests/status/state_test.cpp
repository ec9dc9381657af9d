// A state picks the look from a map: the mapped colour, lit and blink, with each property's
// signal once per change; a state the map lacks shows the map's unknown look, never a healthy
// one and never the previous state's; a map with anything off is refused whole.

#include "caught_warnings.h"
#include "status_map.h"
#include "internals.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace LedControl;

namespace {

// One step between two states of the status map. The three counts are 0 or 1, one for each
// property that may differ between the two looks: {2, 3, 0, 1, 1} goes from amber to red, both
// lit, so activity stays quiet while colour and blink each signal once.
struct StateCase {
    int from;
    int to;
    // Signals expected on the way from `from` to `to`.
    int active, color, blink;
};

class WidgetState : public testing::TestWithParam<StateCase> {};

// Brings the LED to `from` unobserved, watches it go to `to`, then holds it against the map's look
// three ways: by its properties, by its signal counts, and by its pixels beside a second LED set
// up through the plain setters.
TEST_P(WidgetState, GivesTheMappedLookWithEachSignalOncePerChange)
{
    const StateCase c = GetParam();
    TbgraLedEx led;
    led.resize(20, 20);
    led.setStateMap(kStatus);
    led.setLedState(c.from);

    // The spies are made only after the LED has reached `from`; made earlier, they would also
    // count the signals of getting there.
    QSignalSpy state(&led, &TbgraLedEx::ledStateChanged), active(&led, &TbgraLedEx::activeChanged),
        color(&led, &TbgraLedEx::colorChanged), blink(&led, &TbgraLedEx::blinkIntervalChanged),
        change(&led, &TbgraLedEx::OnChange);
    led.setLedState(c.to);
    led.setLedState(c.to);  // again: no change, no signal

    // The expected look is read from the map rather than written out, so only the signal counts in
    // the table depend on which properties two lamps share.
    const LedLook look = kStatus.Look(c.to);
    EXPECT_EQ(led.ledState(), c.to);
    EXPECT_EQ(led.color(), look.Color());
    EXPECT_EQ(led.isActive(), look.Active());
    EXPECT_EQ(led.blinkInterval(), look.BlinkInterval());
    // A mapped colour is the LED's own, so it must not be left following its parent's.
    EXPECT_FALSE(led.ParentColor());
    EXPECT_EQ(state.count(), c.from == c.to ? 0 : 1);
    EXPECT_EQ(active.count(), c.active);
    EXPECT_EQ(color.count(), c.color);
    EXPECT_EQ(blink.count(), c.blink);
    // OnChange counts state changes, not properties: going from 0 to 1 alters both colour and
    // activity, yet gives a single OnChange.
    EXPECT_EQ(change.count(), c.from == c.to ? 0 : 1);

    // The pixels are those of an LED given the same look by hand.
    TbgraLedEx byHand;
    // Both LEDs need the same size, as the images are compared whole.
    byHand.resize(20, 20);
    byHand.setColor(look.Color());
    byHand.setActive(look.Active());
    byHand.setBlinkInterval(look.BlinkInterval());
    // Neither widget is ever shown, so both are rendered explicitly before their buffers are
    // compared.
    led.RenderControl();
    byHand.RenderControl();
    EXPECT_EQ(led.BufferImage(), byHand.BufferImage());
}

// In the last row `from` equals `to`, so both calls made under the spies are repeats and all five
// counts must be 0. The row from 3 to 0 is the opposite extreme, where colour, activity and blink
// all change at once.
INSTANTIATE_TEST_SUITE_P(StatusLamps, WidgetState,
                         testing::Values(StateCase{0, 1, 1, 1, 0},    // grey unlit -> lime lit
                                         StateCase{1, 2, 0, 1, 0},    // lime -> amber
                                         StateCase{2, 3, 0, 1, 1},    // amber -> red blinking
                                         StateCase{3, 0, 1, 1, 1},    // red blinking -> grey unlit
                                         StateCase{2, 2, 0, 0, 0}));  // the same state

TEST(WidgetState, AStateTheMapLacksShowsTheUnknownLookNeverThePreviousOne)
{
    // State 1 is lit and steady, state 3 lit and blinking. Between them, a colour, an activity or
    // a blink interval left over from the previous state would show against the unknown look.
    for (const int from : {1, 3}) {
        TbgraLedEx led;
        led.setStateMap(kStatus);
        led.setLedState(from);  // running, or a blinking fault
        led.setLedState(7);
        const LedLook unknown = kStatus.UnknownLook();
        EXPECT_EQ(led.ledState(), 7);
        EXPECT_EQ(led.color(), unknown.Color()) << "from " << from;
        EXPECT_EQ(led.isActive(), unknown.Active());
        EXPECT_EQ(led.blinkInterval(), unknown.BlinkInterval());
    }
    // Unlit grey by default: nobody reads it as healthy.
    EXPECT_EQ(kStatus.UnknownLook().Color(), QColor(128, 128, 128));
    EXPECT_FALSE(kStatus.UnknownLook().Active());

    // An application's own unknown look.
    LedStateMap map = kStatus;
    // The shared kStatus is const, so the look is changed on a copy, and before the widget is
    // given the map. State 99 below is not in it, so the magenta look with its 250 ms blink must
    // appear.
    map.SetUnknownLook(LedLook(QColor(Qt::magenta), true, 250));
    TbgraLedEx led;
    led.setStateMap(map);
    led.setLedState(99);
    EXPECT_EQ(led.color(), QColor(Qt::magenta));
    EXPECT_EQ(led.blinkInterval(), 250);
}

// The state is stored and signalled even with nothing to translate it into a look; the colour set
// by hand stays until a map arrives, which is then applied to the stored state without another
// setLedState call.
TEST(WidgetState, WithNoMapAStateIsKeptAndShowsOnceAMapIsSet)
{
    TbgraLedEx led;
    led.setColor(Qt::blue);
    // Watching starts after the colour is set to blue, so the colour count covers only what the
    // state and the map cause.
    QSignalSpy color(&led, &TbgraLedEx::colorChanged), state(&led, &TbgraLedEx::ledStateChanged);
    led.setLedState(2);
    EXPECT_EQ(led.ledState(), 2);
    EXPECT_EQ(led.color(), QColor(Qt::blue));
    EXPECT_EQ(state.count(), 1);
    EXPECT_EQ(color.count(), 0);

    led.setStateMap(kStatus);  // the state shows at once
    EXPECT_EQ(led.color(), kStatus.Look(2).Color());
    EXPECT_EQ(color.count(), 1);
    EXPECT_EQ(led.stateMap(), kStatus);
}

// The map's words: a name for each state, in the description; the look value's own checks.
TEST(StateMap, NamesStatesAndChecksEachLook)
{
    EXPECT_EQ(kStatus.Look(3).Name(), QStringLiteral("Fault"));
    EXPECT_TRUE(kStatus.Look(3).Announce());
    EXPECT_FALSE(kStatus.Look(1).Announce());
    // State 42 is not in the map, so the name comes from the unknown look.
    EXPECT_EQ(kStatus.Look(42).Name(), QStringLiteral("Unknown"));

    // `words` is a fragment that the look's Check() must contain, not the whole sentence.
    struct Bad {
        LedLook look;
        const char *words;
    };
    // The intervals probe the refused range from several sides: a negative one, 1, and the value
    // just under the minimum.
    for (const Bad &bad : {Bad{LedLook(QColor(255, 0, 0, 128)), "a colour value is opaque"},
                           Bad{LedLook(QColor()), "an invalid QColor"},
                           Bad{LedLook(QColor(Qt::red), true, -5), "is not a blink interval"},
                           Bad{LedLook(QColor(Qt::red), true, 1), "is not a blink interval"},
                           Bad{LedLook(QColor(Qt::red), true, LedLook::MinBlinkInterval - 1), "is not a blink interval"}}) {
        EXPECT_TRUE(bad.look.Check().contains(QLatin1String(bad.words))) << qPrintable(bad.look.Check());
        // Insert takes the bad look without complaint and Check() reports it afterwards. The sound
        // state 1 is there so that the prefix "state 4: " proves the message names the state at
        // fault.
        LedStateMap map{{1, LedLook(Qt::yellow)}};
        map.Insert(4, bad.look);
        EXPECT_TRUE(map.Check().startsWith(QLatin1String("state 4: "))) << qPrintable(map.Check());
    }
    // The accepted edges: the minimum itself, and 0, which is valid although it is below the
    // minimum. What is refused is therefore negative or from 1 to one under the minimum.
    EXPECT_TRUE(LedLook(QColor(Qt::red), true, LedLook::MinBlinkInterval).IsValid());
    EXPECT_TRUE(LedLook(QColor(Qt::red), true, 0).IsValid());
}

TEST(WidgetState, AMapWithALookNoLedCanShowIsRefusedInWordsAndChangesNothing)
{
    for (const LedLook &bad : {LedLook(QColor(255, 0, 0, 128)), LedLook(QColor()), LedLook(QColor(Qt::red), true, -5)}) {
        TbgraLedEx led;
        const LedStateMap good{{1, LedLook(Qt::yellow)}};
        led.setStateMap(good);
        LedStateMap map = good;
        // The bad look replaces that of state 1, the very state the LED is then put in, so a map
        // wrongly accepted would change the colour on show as well as stateMap().
        map.Insert(1, bad);
        led.setLedState(1);
        // Made after the good map is in place, and anew in each pass, so the one warning counted
        // belongs to the refused map.
        WarningCatcher catcher;
        led.setStateMap(map);
        EXPECT_EQ(led.stateMap(), good);
        EXPECT_EQ(led.color(), QColor(Qt::yellow));
        // An ASSERT, because the lines below index the first warning and must not run on an empty
        // list.
        ASSERT_EQ(Warnings().size(), 1);
        EXPECT_TRUE(Warnings().at(0).startsWith(QLatin1String("TbgraLedEx: state 1: "))) << qPrintable(Warnings().at(0));
        EXPECT_TRUE(Warnings().at(0).endsWith(QLatin1String(": map refused")));
    }
}

TEST(StateMapVariant, ReadsWhatQmlWrites)
{
    LedStateMap map;
    QString error;
    // The keys are states written as strings, plus "unknown" for the look of unmapped states. A
    // colour may be a name or a QColor, and the interval comes as a double, the form JavaScript
    // numbers take.
    ASSERT_TRUE(LedStateMap::FromVariant(
        QVariantMap{{"0", QVariantMap{{"color", "grey"}, {"active", false}, {"name", "Off"}}},
                    {"3", QVariantMap{{"color", QColor(Qt::red)}, {"blinkInterval", 500.0}, {"announce", true}}},
                    {"unknown", QVariantMap{{"color", "purple"}}}},
        map, &error))
        << qPrintable(error);
    // The unknown look is kept apart from the states, so it does not appear in this list.
    EXPECT_EQ(map.States(), (QList<int>{0, 3}));
    EXPECT_EQ(map.Look(0), LedLook(QColor("grey"), false, 0, QStringLiteral("Off")));
    // State 3 was given no "active" field, yet the look expected here is lit: a field left out
    // takes its default, and for activity that is true.
    LedLook fault(QColor(Qt::red), true, 500);
    fault.SetAnnounce(true);
    EXPECT_EQ(map.Look(3), fault);
    EXPECT_EQ(map.UnknownLook().Color(), QColor("purple"));
    // The round trip covers what a plain colour comparison would miss: the name, the announce flag
    // and the unknown look must all survive ToVariant().
    LedStateMap back;
    ASSERT_TRUE(LedStateMap::FromVariant(map.ToVariant(), back));
    EXPECT_EQ(back, map);

    // Only an empty map clears.
    ASSERT_TRUE(LedStateMap::FromVariant(QVariantMap(), map));
    // The map still held states 0 and 3 before this call, so its being empty shows that a
    // successful read replaces the target instead of merging into it.
    EXPECT_TRUE(map.IsEmpty());
}

// `map` is a plain QVariant because some cases are not maps at all. `words` must appear both in
// FromVariant's error and in the widget's warning, and `name` also becomes part of the test's
// name.
struct BadMap {
    const char *name;
    QVariant map;
    const char *words;
};

class StateMapRefused : public testing::TestWithParam<BadMap> {};

TEST_P(StateMapRefused, WholeInWordsAndThePreviousMapStays)
{
    const BadMap bad = GetParam();
    // The target starts out filled, so a reader that cleared it or wrote some looks before finding
    // the fault would fail the comparison below.
    LedStateMap map = kStatus;
    QString error;
    EXPECT_FALSE(LedStateMap::FromVariant(bad.map, map, &error));
    EXPECT_EQ(map, kStatus);
    EXPECT_TRUE(error.contains(QLatin1String(bad.words))) << qPrintable(error);

    // And a widget given it keeps its map and look, and says why.
    TbgraLedEx led;
    led.setStateMap(kStatus);
    led.setLedState(1);
    WarningCatcher catcher;
    // Set by property name, because the value is a raw QVariant; that way lists, null and other
    // things that are no map reach the widget too.
    led.setProperty("stateMap", bad.map);
    EXPECT_EQ(led.stateMap(), kStatus);
    EXPECT_EQ(led.color(), kStatus.Look(1).Color());
    ASSERT_EQ(Warnings().size(), 1);
    EXPECT_TRUE(Warnings().at(0).contains(QLatin1String(bad.words))) << qPrintable(Warnings().at(0));
}

// A valid look, so that where it sits under a bad key only the key can be at fault. It also serves
// as the object given where a colour belongs.
const QVariantMap kRed{{"color", "red"}};

// A list nested `depth` deep: FromVariant reads a look's fields, never what lies inside them.
QVariant DeepList(int depth)
{
    // Each pass wraps the value in one more list, so a depth of 2 gives [[0]] and a depth of 0 the
    // bare number.
    QVariant deep = 0;
    for (int i = 0; i < depth; ++i)
        deep = QVariantList{deep};
    return deep;
}

// Two rows guard against cutting a number down to 32 bits: 4294967299 is 2^32 + 3 and would become
// state 3, and 4294967796 is 2^32 + 500 and would become a valid 500 ms interval. In "#80ff0000"
// Qt reads the first pair as alpha, 128 of 255, hence translucent. The list 10000 levels deep must
// be refused by its type alone, without its contents being walked.
INSTANTIATE_TEST_SUITE_P(
    Maps, StateMapRefused,
    testing::Values(
        BadMap{"a list", QVariantList{1, 2, 3}, "is not a map of states to looks"},
        BadMap{"null", QVariant::fromValue(nullptr), "is not a map of states to looks"},
        BadMap{"nothing", QVariant(), "is not a map of states to looks"},
        BadMap{"a key that is no number", QVariantMap{{"x", kRed}}, "is not a state"},
        BadMap{"a state past int", QVariantMap{{"4294967299", kRed}}, "is not a state"},
        BadMap{"a look that is no map", QVariantMap{{"1", 5}}, "not a look"},
        BadMap{"a misspelt field", QVariantMap{{"1", QVariantMap{{"colour", "red"}}}}, "\"colour\" is not a field"},
        BadMap{"an old field", QVariantMap{{"1", QVariantMap{{"lit", false}}}}, "\"lit\" is not a field"},
        BadMap{"no such colour", QVariantMap{{"1", QVariantMap{{"color", "no such colour"}}}}, "is not a colour"},
        BadMap{"a number for a colour", QVariantMap{{"1", QVariantMap{{"color", 0xff0000}}}}, "color is a colour or its name"},
        BadMap{"a translucent colour", QVariantMap{{"1", QVariantMap{{"color", "#80ff0000"}}}}, "a colour value is opaque"},
        BadMap{"a string for active", QVariantMap{{"1", QVariantMap{{"active", "no"}}}}, "active is true or false"},
        BadMap{"a number for announce", QVariantMap{{"1", QVariantMap{{"announce", 1}}}}, "announce is true or false"},
        BadMap{"an interval past int", QVariantMap{{"1", QVariantMap{{"blinkInterval", 4294967796.0}}}}, "is not a blink interval"},
        BadMap{"an interval of 1e12", QVariantMap{{"1", QVariantMap{{"blinkInterval", 1e12}}}}, "1000000000000 is not a blink interval"},
        BadMap{"an interval of 1e300", QVariantMap{{"1", QVariantMap{{"blinkInterval", 1e300}}}}, "state 1: 1e+300 is not a blink interval"},
        BadMap{"an object for a colour", QVariantMap{{"1", QVariantMap{{"color", kRed}}}}, "state 1: color is a colour or its name, not an object"},
        BadMap{"a deep list for a name", QVariantMap{{"1", QVariantMap{{"name", DeepList(10000)}}}}, "state 1: name is a string, not an array"},
        BadMap{"a NaN interval", QVariantMap{{"1", QVariantMap{{"blinkInterval", std::nan("")}}}}, "blinkInterval is whole milliseconds"},
        BadMap{"a fractional interval", QVariantMap{{"1", QVariantMap{{"blinkInterval", 2.5}}}}, "blinkInterval is whole milliseconds"},
        BadMap{"an interval under a frame", QVariantMap{{"1", QVariantMap{{"blinkInterval", 1}}}}, "is not a blink interval"},
        BadMap{"a number for a name", QVariantMap{{"1", QVariantMap{{"name", 3}}}}, "name is a string"},
        BadMap{"a bad unknown look", QVariantMap{{"unknown", QVariantMap{{"color", ""}}}}, "the unknown look"}),
    [](const testing::TestParamInfo<BadMap> &info) {
        // GoogleTest does not accept spaces or punctuation in test names, so they become
        // underscores: "a state past int" turns into "a_state_past_int". Names in the table must
        // still differ after this.
        std::string name = info.param.name;
        // The cast matters because isalnum is undefined for a negative char.
        for (char &c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

// A state read from a model cell or a script: a whole number within int, else none.
TEST(StateValue, IsAWholeNumberWithinInt)
{
    struct Case {
        QVariant value;
        bool read;
        int state;
    };
    // 2^32 + 3 would pass for state 3 if cut to 32 bits, so it must be refused, as must the first
    // value past INT_MAX. Text is read when it spells a whole number, but a bool is refused
    // although QVariant could turn it into 1.
    for (const Case &c : {Case{3, true, 3}, Case{qint64(3), true, 3}, Case{3.0, true, 3}, Case{QStringLiteral("3"), true, 3},
                          Case{-2, true, -2}, Case{qint64(INT_MAX), true, INT_MAX}, Case{qint64(INT_MIN), true, INT_MIN},
                          Case{(qint64(1) << 32) + 3, false, 0}, Case{qint64(INT_MAX) + 1, false, 0},
                          Case{quint64(1) << 63, false, 0}, Case{2.5, false, 0}, Case{std::nan(""), false, 0},
                          Case{std::numeric_limits<double>::infinity(), false, 0}, Case{true, false, 0},
                          Case{QStringLiteral("three"), false, 0}, Case{QVariant(), false, 0},
                          Case{QColor(Qt::red), false, 0}}) {
        // No case expects -999, so a reader that reports success without writing the state is
        // caught.
        int state = -999;
        EXPECT_EQ(LedRules::ReadState(c.value, state), c.read) << qPrintable(c.value.toString());
        if (c.read) {
            EXPECT_EQ(state, c.state);
        }
    }
}

// A whole-number property read from what a script or a form gave: whole numbers within its
// range only, and the words show the value as given, a double as JavaScript writes it.
TEST(WholeValue, IsTakenWithinRangeOrRefusedWithTheValueAsGiven)
{
    using LedRules::WholeProperty;
    struct Case {
        QVariant value;
        WholeProperty property;
        int whole;           // when taken
        const char *shown;   // when refused: how the words show the value
    };
    // The rows sit at the edges: 100 is taken for the brightness and 101 refused, INT_MAX is taken
    // and one more refused. 9.3e18 is beyond a signed 64-bit integer and must still be shown with
    // all its digits, while 1e300 keeps its exponent. The string "50" is refused here, though
    // ReadState above accepts "3".
    const Case cases[] = {
        {3, WholeProperty::State, 3, nullptr},
        {-0.0, WholeProperty::State, 0, nullptr},
        {qint64(INT_MIN), WholeProperty::State, INT_MIN, nullptr},
        {uint(INT_MAX), WholeProperty::BlinkInterval, INT_MAX, nullptr},
        {100.0f, WholeProperty::UnlitBrightness, 100, nullptr},
        {qint64(INT_MAX) + 1, WholeProperty::State, 0, "2147483648"},
        {quint64(1) << 63, WholeProperty::State, 0, "9223372036854775808"},
        {9.3e18, WholeProperty::State, 0, "9300000000000000000"},
        {1e300, WholeProperty::BlinkInterval, 0, "1e+300"},
        {-1e300, WholeProperty::BlinkInterval, 0, "-1e+300"},
        {std::nan(""), WholeProperty::State, 0, "NaN"},
        {-std::numeric_limits<double>::infinity(), WholeProperty::State, 0, "-Infinity"},
        {0.5, WholeProperty::UnlitBrightness, 0, "0.5"},
        {true, WholeProperty::UnlitBrightness, 0, "true"},
        {QStringLiteral("50"), WholeProperty::UnlitBrightness, 0, "\"50\""},
        {QVariant(), WholeProperty::State, 0, "undefined"},
        {QVariant::fromValue(nullptr), WholeProperty::State, 0, "null"},
        {QColor(Qt::red), WholeProperty::State, 0, "a QColor"},
        {DeepList(10000), WholeProperty::BlinkInterval, 0, "an array"},
        {5, WholeProperty::BlinkInterval, 0, "5"},
        {101, WholeProperty::UnlitBrightness, 0, "101"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown ? c.shown : "taken");
        int whole = -999;
        const QString problem = LedRules::ReadWhole(c.value, c.property, whole);
        // A null `shown` marks a value that must be taken: the returned problem is empty and the
        // number is written.
        if (!c.shown) {
            EXPECT_TRUE(problem.isEmpty()) << qPrintable(problem);
            EXPECT_EQ(whole, c.whole);
            continue;
        }
        // A refused value must leave the caller's variable untouched, so the marker set before the
        // call is still there.
        EXPECT_EQ(whole, -999);
        EXPECT_TRUE(problem.startsWith(QString::fromUtf8(c.shown) + QStringLiteral(" is not a"))) << qPrintable(problem);
    }
    // An integer reads as the C++ setters' checks word it: one sentence for both.
    int whole = 0;
    EXPECT_EQ(LedRules::ReadWhole(-1, WholeProperty::BlinkInterval, whole), LedRules::BlinkIntervalProblem(-1));
    EXPECT_EQ(LedRules::ReadWhole(101, WholeProperty::UnlitBrightness, whole), LedRules::UnlitBrightnessProblem(101));
}

} // namespace
