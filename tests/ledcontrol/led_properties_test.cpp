// The LED's state and properties: defaults, the setter pattern (directly and by name),
// Debug, OnChange on moves and resizes, parent colour and system colours.

#include "internals.h"
#include "ledcontrol_test_util.h"
#include "bgrabitmap.h"

#include <QMetaProperty>
#include <QSignalSpy>
#include <QVariant>

#include <functional>
#include <memory>

using namespace LedControl;

using namespace ledtest;

namespace {

// ---------------------------------------------------------------------------------------------
// Defaults

void ExpectDefaults(const TbgraLedEx &led)
{
    EXPECT_TRUE(led.Active());
    EXPECT_TRUE(led.Bright());
    EXPECT_TRUE(led.Reflection());
    EXPECT_EQ(led.Color(), clLime);
    EXPECT_EQ(led.LedType(), ledRound);
    EXPECT_FALSE(led.Debug());
    // ParentColor starts on while Color is still clLime: the flag alone copies nothing, and the
    // parent's colour arrives with a later setParent or a change of the parent's colour.
    EXPECT_TRUE(led.ParentColor());
    EXPECT_EQ(led.geometry(), QRect(0, 0, 24, 24));
    EXPECT_EQ(led.UpdateCount(), 0);
    EXPECT_EQ(BufferOf(led).Width(), 0) << "nothing renders in the constructor";
    EXPECT_EQ(BufferOf(led).Height(), 0);
}

TEST(LedDefaults, CreatedInCodeWithoutParent)
{
    TbgraLedEx led;
    ExpectDefaults(led);
    EXPECT_EQ(TbgraLedEx::GetControlClassDefaultSize(), QSize(24, 24));
}

TEST(LedDefaults, CreatedInCodeWithParent)
{
    // The parent is declared before the LED so that the LED is destroyed first and leaves the
    // parent's child list. In the other order the parent's destructor would delete an object that
    // lives on the stack.
    QWidget parent;
    TbgraLedEx led(&parent);
    ExpectDefaults(led);
}

TEST(LedDefaults, ReadableByName)
{
    TbgraLedEx led;
    EXPECT_EQ(led.property("Active").toBool(), true);
    EXPECT_EQ(led.property("Bright").toBool(), true);
    EXPECT_EQ(led.property("Reflection").toBool(), true);
    EXPECT_EQ(led.property("Debug").toBool(), false);
    EXPECT_EQ(led.property("ParentColor").toBool(), true);
    // Reading by name hands back the LED's own TColor and enumeration types inside the QVariant,
    // so the values compare directly, without a detour through numbers or strings.
    EXPECT_EQ(led.property("Color").value<TColor>(), clLime);
    EXPECT_EQ(led.property("LedType").value<TbgraLedType>(), ledRound);
}

TEST(LedDefaults, ColorReadsTheLedsOwnColourNotTheHostsOrThePalettes)
{
    QWidget parent;
    // The palette is changed before the LED is constructed, so no palette change reaches the LED
    // afterwards that could make it adopt the colour.
    QPalette p = parent.palette();
    p.setColor(QPalette::Window, QColor(1, 2, 3));
    parent.setPalette(p);
    TbgraLedEx led(&parent);
    EXPECT_EQ(led.Color(), clLime);
    EXPECT_EQ(led.property("Color").value<TColor>(), clLime);
}

TEST(LedDefaults, BufferIsRenderedAtTheDefaultSizeOnceShown)
{
    Host host(QColor(0, 0, 0));
    ProbeLed led(&host.widget);
    // Construction under a still hidden host leaves the buffer empty. The 24 by 24 pixels checked
    // below therefore come from showing the host, not from the constructor.
    EXPECT_TRUE(BufferOf(led).Empty());
    ASSERT_TRUE(host.Show());
    EXPECT_EQ(BufferOf(led).Width(), 24);
    EXPECT_EQ(BufferOf(led).Height(), 24);
}

// ---------------------------------------------------------------------------------------------
// The setter pattern, for every LED property, directly and by name

enum class Via { Setter, ByName };

// One row of the setter tests. `set` calls the typed setter, while `rendered` picks the same
// property out of the state recorded at the last render, as a number. That lets one test body
// check properties of different types.
struct SetterCase {
    const char *property;
    QVariant initial;   // the default
    QVariant changed;
    bool multipleInvalidatesAllowed;   // Color also runs the host's colour setter, which repaints
    std::function<void(TbgraLedEx &, const QVariant &)> set;
    std::function<qint64(const RenderState &)> rendered;
};

std::vector<SetterCase> SetterCases()
{
    // In each row `changed` has to differ from `initial`, or the setter would return early and the
    // checks for one change would fail. Debug has no row because toggling it renders without
    // OnChange, which ExpectOneChange requires.
    return {
        {"Active", true, false, false, [](TbgraLedEx &l, const QVariant &v) { l.SetActive(v.toBool()); },
         [](const RenderState &s) { return qint64(s.active); }},
        {"LedType", QVariant::fromValue(ledRound), QVariant::fromValue(ledSquare), false,
         [](TbgraLedEx &l, const QVariant &v) { l.SetBgraLedType(v.value<TbgraLedType>()); },
         [](const RenderState &s) { return qint64(s.ledType); }},
        {"Bright", true, false, false, [](TbgraLedEx &l, const QVariant &v) { l.SetBright(v.toBool()); },
         [](const RenderState &s) { return qint64(s.bright); }},
        {"Reflection", true, false, false, [](TbgraLedEx &l, const QVariant &v) { l.SetReflection(v.toBool()); },
         [](const RenderState &s) { return qint64(s.reflection); }},
        {"Color", QVariant::fromValue(clLime), QVariant::fromValue(clRed), true,
         [](TbgraLedEx &l, const QVariant &v) { l.SetColor(v.value<TColor>()); },
         [](const RenderState &s) { return qint64(s.color.Value()); }},
        {"BlinkInterval", 0, 500, false, [](TbgraLedEx &l, const QVariant &v) { l.SetBlinkInterval(v.toInt()); },
         [](const RenderState &s) { return qint64(s.blinkInterval); }},
    };
}

// Readable test-failure output for the parameters.
void PrintTo(const SetterCase &c, std::ostream *os)
{
    *os << c.property;
}
// GoogleTest finds this overload through the namespace of its argument, so it has to stay in the
// same namespace as the enumeration.
void PrintTo(Via via, std::ostream *os)
{
    *os << (via == Via::Setter ? "setter" : "setProperty");
}

// Brings a property value, a signal argument or an expected value to one number, so that they
// compare whatever type the QVariant holds. The types without a plain integer conversion to rely
// on are tested first; the rest fall through to toLongLong, where true becomes 1 and an interval
// of 500 stays 500.
qint64 AsNumber(const QVariant &v)
{
    if (v.metaType() == QMetaType::fromType<TbgraLedType>())
        return qint64(v.value<TbgraLedType>());
    if (v.metaType() == QMetaType::fromType<TColor>())
        return qint64(v.value<TColor>().Value());
    if (v.metaType() == QMetaType::fromType<QColor>()) {  // the Qt face's colour signal
        TColor colour;
        // A QColor is turned back into a TColor first, so a signal that carries a QColor can be
        // compared with the TColor the test assigned. If the conversion fails the result is -1.
        return QColorToColor(v.value<QColor>(), colour) ? qint64(colour.Value()) : -1;
    }
    return v.toLongLong();
}

class SetterPattern : public testing::TestWithParam<std::tuple<SetterCase, Via>> {
protected:
    // Assigns the value on the route under test, the typed setter or setProperty. The ASSERT
    // leaves just this helper when it fails; the test itself goes on to its next checks.
    void Set(TbgraLedEx &led, const QVariant &value)
    {
        const auto &[c, via] = GetParam();
        if (via == Via::Setter)
            c.set(led, value);
        else
            ASSERT_TRUE(led.setProperty(c.property, value)) << "setProperty(\"" << c.property << "\") failed";
    }
    // Reads by name on both routes, so a value stored through the typed setter must also be
    // visible through the property system.
    qint64 Read(const TbgraLedEx &led) { return AsNumber(led.property(std::get<0>(GetParam()).property)); }

    // Counts the property's change signal (its NOTIFY) from here on.
    void Watch(TbgraLedEx &led)
    {
        const QMetaObject *mo = led.metaObject();
        // A misspelt name gives index -1 and thus an invalid QMetaProperty. That one has no notify
        // signal, so the assertion below reports this mistake too.
        const QMetaProperty property = mo->property(mo->indexOfProperty(std::get<0>(GetParam()).property));
        ASSERT_TRUE(property.hasNotifySignal());
        notify = std::make_unique<QSignalSpy>(&led, property.notifySignal());
    }
    // Held by pointer because the spy can be made only once the test has its LED. It belongs to
    // the fixture and so outlives the LED in the test body; Qt drops the connection when the LED
    // is destroyed.
    std::unique_ptr<QSignalSpy> notify;

    // No render, no invalidate, no OnChange, no change signal.
    void ExpectNothing(const ProbeLed &led, const char *what)
    {
        EXPECT_EQ(notify->count(), 0) << what;
        EXPECT_EQ(led.renders, 0) << what;
        EXPECT_EQ(led.invalidates, 0) << what;
        EXPECT_EQ(led.changes, 0) << what;
        // The log also takes entries for resize handling, so an empty log rules out more than the
        // three counters above.
        EXPECT_EQ(led.log, "") << what;
    }
    // One render (seeing the stored value), then repaint request(s), then exactly one OnChange.
    void ExpectOneChange(const ProbeLed &led, const QVariant &value, const char *what)
    {
        const SetterCase &c = std::get<0>(GetParam());
        EXPECT_EQ(notify->count(), 1) << what << ": the change signal, once";
        // The count check above does not stop the helper, so the list may be empty here, and
        // first() on an empty list is not allowed.
        if (!notify->isEmpty()) {
            EXPECT_EQ(AsNumber(notify->first().first()), AsNumber(value)) << what << ": the signal carries the new value";
        }
        // The spy is separate from the probe, so led.Reset() does not clear it. Without this the
        // next ExpectNothing would still count this change.
        notify->clear();
        EXPECT_EQ(led.renders, 1) << what;
        EXPECT_EQ(led.changes, 1) << what;
        EXPECT_EQ(led.wrongSenders, 0) << what;
        if (c.multipleInvalidatesAllowed) {
            EXPECT_GE(led.invalidates, 1) << what;
            EXPECT_EQ(led.log.front(), 'R') << what << ": " << led.log;
            EXPECT_EQ(led.log.back(), 'C') << what << ": " << led.log;
            EXPECT_EQ(led.log.find_first_not_of('I', 1), led.log.size() - 1) << what << ": " << led.log;
        } else {
            EXPECT_EQ(led.invalidates, 1) << what;
            EXPECT_EQ(led.log, "RIC") << what << ": store, render, invalidate, OnChange";
        }
        // lastRender holds what the LED's state was while it rendered. If the setter rendered
        // before storing the value, the old value would turn up here even though the property
        // reads correctly afterwards.
        EXPECT_EQ(c.rendered(led.lastRender), AsNumber(value)) << what << ": the render must see the new value";
    }
};

TEST_P(SetterPattern, EqualValueDoesNothingAndAChangeRendersInvalidatesAndNotifiesOnce)
{
    const SetterCase &c = std::get<0>(GetParam());
    ProbeLed led;
    ASSERT_EQ(Read(led), AsNumber(c.initial));
    Watch(led);

    // Assigning the default first shows that the setter compares before it acts, even when the
    // property has not been set before.
    Set(led, c.initial);
    ExpectNothing(led, "assigning the current value");
    EXPECT_EQ(Read(led), AsNumber(c.initial));

    led.Reset();
    Set(led, c.changed);
    EXPECT_EQ(Read(led), AsNumber(c.changed));
    ExpectOneChange(led, c.changed, "first change");
    EXPECT_EQ(BufferOf(led).Width(), 24) << "the render sized the buffer";

    led.Reset();
    Set(led, c.changed);
    ExpectNothing(led, "assigning the new value again");

    led.Reset();
    // Going back to the default must count as a full change: the comparison is with the value
    // stored now, not with the initial one.
    Set(led, c.initial);
    EXPECT_EQ(Read(led), AsNumber(c.initial));
    ExpectOneChange(led, c.initial, "change back");
}

TEST_P(SetterPattern, ChangeOnAShownControlBehavesTheSame)
{
    const SetterCase &c = std::get<0>(GetParam());
    Host host(QColor(0, 0, 0));
    ProbeLed led(&host.widget);
    ASSERT_TRUE(host.Show());
    Watch(led);
    // Showing the host has already rendered the LED. The probe is cleared so that the counts below
    // belong to the setter alone.
    led.Reset();
    Set(led, c.changed);
    ExpectOneChange(led, c.changed, "change");
    led.Reset();
    Set(led, c.changed);
    ExpectNothing(led, "same value");
}

INSTANTIATE_TEST_SUITE_P(Led, SetterPattern,
                         testing::Combine(testing::ValuesIn(SetterCases()), testing::Values(Via::Setter, Via::ByName)),
                         [](const testing::TestParamInfo<std::tuple<SetterCase, Via>> &info) {
                             // Makes names such as Active_Setter and Color_ByName. GoogleTest
                             // wants them unique and made of letters, digits and underscores,
                             // which the property names are; the six rows on two routes give
                             // twelve tests.
                             return std::string(std::get<0>(info.param).property) +
                                    (std::get<1>(info.param) == Via::Setter ? "_Setter" : "_ByName");
                         });

TEST(LedByName, LedTypeAcceptsTheEnumerationName)
{
    ProbeLed led;
    // setProperty converts the enumerator's name to its value, which works because the property is
    // a registered enumeration. The conversion must still end in the normal setter, with one
    // render and one OnChange.
    ASSERT_TRUE(led.setProperty("LedType", QStringLiteral("ledSquare")));
    EXPECT_EQ(led.LedType(), ledSquare);
    EXPECT_EQ(led.changes, 1);
    EXPECT_EQ(led.renders, 1);

    led.Reset();
    // The string literal is also converted to the enumerator, and since ledSquare is already set,
    // nothing may happen. The count of 1 after the next assignment depends on this one adding
    // nothing.
    ASSERT_TRUE(led.setProperty("LedType", "ledSquare"));
    EXPECT_EQ(led.changes, 0);

    ASSERT_TRUE(led.setProperty("LedType", int(ledRound)));
    EXPECT_EQ(led.LedType(), ledRound);
    EXPECT_EQ(led.changes, 1);
}

TEST(LedByName, PublishedPropertiesAreWritableAndTheEnumIsRegistered)
{
    const QMetaObject &mo = TbgraLedEx::staticMetaObject;
    for (const char *name :
         {"Active", "LedType", "Bright", "Reflection", "Color", "Debug", "ParentColor", "BlinkInterval"}) {
        const int index = mo.indexOfProperty(name);
        // indexOfProperty gives -1 for an unknown name. The assertion ends the test there, before
        // the index is used.
        ASSERT_GE(index, 0) << name;
        EXPECT_TRUE(mo.property(index).isWritable()) << name;
    }
    const QMetaProperty ledType = mo.property(mo.indexOfProperty("LedType"));
    EXPECT_TRUE(ledType.isEnumType());
    // keyToValue gives -1 for a name the enumeration does not have, so comparing with the
    // enumerators checks that the names are registered as well as their values.
    EXPECT_EQ(ledType.enumerator().keyToValue("ledSquare"), int(ledSquare));
    EXPECT_EQ(ledType.enumerator().keyToValue("ledRound"), int(ledRound));
}

TEST(LedByName, ColorAcceptsAPlainNumber)
{
    ProbeLed led;
    ASSERT_TRUE(led.setProperty("Color", QVariant(uint(clAqua.Value()))));
    EXPECT_EQ(led.Color(), clAqua);
    EXPECT_EQ(led.changes, 1);
    // A colour given as a number counts as an explicit colour too, so it switches ParentColor off
    // just as SetColor does.
    EXPECT_FALSE(led.ParentColor());
}

// ---------------------------------------------------------------------------------------------
// Debug on the LED

TEST(LedDebug, ToggleRendersAndInvalidatesWithoutOnChange)
{
    ProbeLed led;
    led.SetDebug(true);
    EXPECT_TRUE(led.Debug());
    EXPECT_EQ(led.log, "RI");
    EXPECT_TRUE(led.lastRender.debug);

    led.Reset();
    ASSERT_TRUE(led.setProperty("Debug", false));
    EXPECT_FALSE(led.Debug());
    EXPECT_EQ(led.log, "RI");
    EXPECT_EQ(led.changes, 0);
}

TEST(LedDebug, CurrentValueDoesNothing)
{
    ProbeLed led;
    led.SetDebug(false);
    ASSERT_TRUE(led.setProperty("Debug", false));
    EXPECT_EQ(led.log, "");
    led.SetDebug(true);
    // The switch to true just above has logged its own render and invalidate. They are cleared so
    // that the two repeated assignments below start from an empty log.
    led.Reset();
    ASSERT_TRUE(led.setProperty("Debug", true));
    led.SetDebug(true);
    EXPECT_EQ(led.log, "");
}

TEST(LedDebug, MarksLieOnTopOfTheLamp)
{
    // The LED renders its lamp, then the base version xors the marks over it: the difference
    // between a render with and without Debug is exactly the exclusive-or pattern.
    TbgraLedEx plain, marked;
    // Turning Debug on renders by itself, so `marked` has its buffer already. `plain` has had no
    // change that renders and needs the explicit Redraw.
    marked.SetDebug(true);
    plain.Redraw();
    const TBGRABitmap &a = BufferOf(plain), &b = BufferOf(marked);
    ASSERT_EQ(a.Width(), 24);
    ASSERT_EQ(b.Width(), 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            const bool outline = x == 0 || y == 0 || x == 23 || y == 23;
            // Counts how many marks cross the pixel: the vertical line at 11, the horizontal line
            // at 11 and the outline, where a corner counts once. (11, 5) has one hit and is
            // inverted; (11, 11) and (11, 0) have two, which cancel out.
            const int hits = (x == 11) + (y == 11) + outline;
            TBGRAPixel want = a.GetPixel(x, y);
            if (hits % 2) {
                // The mark is opaque red, so the exclusive-or inverts red and alpha and leaves
                // green and blue as they were. An opaque lamp pixel therefore ends up with alpha
                // 0.
                want.red ^= 255;
                want.alpha ^= 255;
            }
            ASSERT_EQ(b.GetPixel(x, y), want) << "at " << x << ", " << y;
        }
}

// ---------------------------------------------------------------------------------------------
// Moves and size changes of a shown control

class ShownLed : public testing::Test {
protected:
    void SetUp() override
    {
        // The host widget is the parent and deletes the LED, so the fixture has no teardown of its
        // own.
        led = new ProbeLed(&host.widget);
        // A starting place away from the origin, set before the host is shown, so that its event
        // is over before the counters are cleared.
        led->move(10, 10);
        ASSERT_TRUE(host.Show());
        led->Reset();
    }
    Host host{QColor(40, 40, 40), QSize(120, 100)};
    ProbeLed *led = nullptr;
};

TEST_F(ShownLed, MoveRendersOnceAndNotifiesOnce)
{
    led->move(30, 20);
    EXPECT_EQ(led->resizes, 1);
    EXPECT_EQ(led->doOnResizes, 0) << "a move does not change the size";
    EXPECT_EQ(led->onResizeSignals, 0);
    EXPECT_EQ(led->renders, 1);
    EXPECT_EQ(led->changes, 1);
    EXPECT_EQ(led->wrongSenders, 0);
    // Z marks the Resize call. A move goes through Resize just like a change of size, then
    // renders, invalidates and announces, but leaves out the DoOnResize step.
    EXPECT_EQ(led->log, "ZRIC");
}

TEST_F(ShownLed, SizeChangeRendersTwiceAndNotifiesOnce)
{
    led->resize(40, 30);
    EXPECT_EQ(led->resizes, 1);
    EXPECT_EQ(led->doOnResizes, 1);
    EXPECT_EQ(led->onResizeSignals, 1);
    EXPECT_EQ(led->renders, 2);
    EXPECT_EQ(led->changes, 1);
    // Resize: the host's handling (DoOnResize: OnResize handlers, then render), then
    // render, invalidate, OnChange.
    EXPECT_EQ(led->log, "ZDSRRIC");
    EXPECT_EQ(BufferOf(*led).Width(), 40);
    EXPECT_EQ(BufferOf(*led).Height(), 30);
}

TEST_F(ShownLed, EveryResizeCallNotifiesAndOnlySizeChangesReachDoOnResize)
{
    led->setGeometry(5, 6, 50, 20);   // Qt delivers a move and a resize event
    EXPECT_EQ(led->doOnResizes, 1);
    // How many Resize calls come from one setGeometry is left to Qt, so the checks below are
    // relations, not fixed counts. With two calls and one size change there would be 2 + 1 = 3
    // renders and 2 OnChange.
    EXPECT_GE(led->resizes, 1);
    EXPECT_EQ(led->changes, led->resizes) << "one OnChange per Resize call";
    EXPECT_EQ(led->renders, led->resizes + led->doOnResizes);
    EXPECT_EQ(BufferOf(*led).Width(), 50);
    EXPECT_EQ(BufferOf(*led).Height(), 20);

    led->Reset();
    led->move(5, 6);   // no change: Qt sends nothing
    EXPECT_EQ(led->log, "");

    led->Reset();
    // 50 by 20 becomes 20 by 50, both 1000 pixels. Code that compared just the area, or the amount
    // of buffer memory, would miss this change.
    led->resize(20, 50);   // same area, other shape: still a size change
    EXPECT_EQ(led->doOnResizes, 1);
    EXPECT_EQ(led->renders, 2);
    EXPECT_EQ(led->changes, 1);
}

TEST_F(ShownLed, PropertyChangesDoNotCountAsResizes)
{
    led->SetActive(false);
    EXPECT_EQ(led->resizes, 0);
    EXPECT_EQ(led->log, "RIC");
}

// ---------------------------------------------------------------------------------------------
// Parent colour

QColor kPanel(10, 20, 200);
// The channels of both panel colours differ from one another, so a mix-up of red and blue on the
// way to the LED would show in the comparisons.
QColor kPanel2(250, 128, 3);

// Gives the TColor that the LED should hold for a panel's QColor. Alpha is dropped.
TColor C(const QColor &c)
{
    return RGBToColor(quint8(c.red()), quint8(c.green()), quint8(c.blue()));
}

TEST(LedParentColor, SetParentAdoptsThePanelsWindowColour)
{
    Host panel(kPanel);
    ProbeLed led;
    ASSERT_EQ(led.Color(), clLime);
    led.setParent(&panel.widget);
    EXPECT_EQ(led.Color(), C(kPanel));
    EXPECT_TRUE(led.ParentColor()) << "ParentColor stays on after the host passes its colour";
    // However many events the new parent brings, the LED's colour changes once, because a second
    // assignment of the same colour is ignored by the setter.
    EXPECT_EQ(led.changes, 1);
    EXPECT_EQ(led.renders, 1);
    EXPECT_EQ(led.lastRender.color, C(kPanel)) << "the lamp is rendered in the panel's colour";
    EXPECT_EQ(led.wrongSenders, 0);
}

TEST(LedParentColor, SetParentAdoptsTheColourAlsoWhenThePaletteDoesNotChange)
{
    // A panel with the application's palette: re-parenting brings the LED no palette change,
    // only the parent change, and that alone must pass the parent's colour on.
    QWidget panel;
    ProbeLed led;
    // Makes sure of the condition this test rests on. If the palettes differed, the colour could
    // also arrive through a palette change and the test would prove nothing about the parent
    // change.
    ASSERT_EQ(led.palette(), panel.palette());
    led.setParent(&panel);
    const TColor window = C(panel.palette().color(QPalette::Active, QPalette::Window));
    // If the window colour happened to be clLime, the LED would seem to have adopted it without
    // doing anything.
    ASSERT_NE(window, clLime);
    EXPECT_EQ(led.Color(), window);
    EXPECT_TRUE(led.ParentColor());
    EXPECT_EQ(led.changes, 1);
}

TEST(LedParentColor, FollowsThePanelsColourChanges)
{
    Host panel(kPanel);
    ProbeLed led;
    led.setParent(&panel.widget);
    ASSERT_TRUE(panel.Show());
    led.show();
    // Adopting kPanel and being shown have both left counts behind. Clearing them ties the single
    // render and OnChange below to the panel's new colour.
    led.Reset();

    panel.SetWindowColor(kPanel2);
    EXPECT_EQ(led.Color(), C(kPanel2));
    EXPECT_TRUE(led.ParentColor());
    EXPECT_EQ(led.renders, 1);
    EXPECT_GE(led.invalidates, 1);
    EXPECT_EQ(led.changes, 1);
    EXPECT_EQ(led.lastRender.color, C(kPanel2));
}

TEST(LedParentColor, PaletteChangesThatKeepTheWindowColourChangeNothing)
{
    Host panel(kPanel);
    ProbeLed led;
    led.setParent(&panel.widget);
    led.Reset();
    QPalette p = panel.widget.palette();
    // Only the Button role changes. The Window role is the one the LED follows, so the panel's new
    // palette must not lead to a render or an OnChange.
    p.setColor(QPalette::Button, QColor(1, 2, 3));
    panel.widget.setPalette(p);
    EXPECT_EQ(led.Color(), C(kPanel));
    EXPECT_EQ(led.changes, 0);
    EXPECT_EQ(led.renders, 0);
}

TEST(LedParentColor, ExplicitColourSwitchesParentColorOffAndStopsFollowing)
{
    Host panel(kPanel);
    Host other(QColor(7, 7, 7));
    ProbeLed led;   // declared last, so destroyed before its parent
    led.setParent(&panel.widget);
    led.SetColor(clRed);
    EXPECT_FALSE(led.ParentColor());
    EXPECT_EQ(led.Color(), clRed);

    // Setting the explicit colour was itself a change. Without the reset it would be counted below
    // as a reaction to the panel.
    led.Reset();
    panel.SetWindowColor(kPanel2);
    EXPECT_EQ(led.Color(), clRed);
    EXPECT_EQ(led.changes, 0);
    EXPECT_EQ(led.renders, 0);

    led.setParent(&other.widget);
    EXPECT_EQ(led.Color(), clRed) << "a new parent does not colour the LED either";
    EXPECT_EQ(led.changes, 0);
}

TEST(LedParentColor, ExplicitColourOnAParentlessLedSwitchesParentColorOff)
{
    Host panel(kPanel);
    ProbeLed led;
    // Here the colour is set while there is no parent to follow. ParentColor must go off even so,
    // or the setParent below would overwrite the colour.
    ASSERT_TRUE(led.setProperty("Color", QVariant::fromValue(clAqua)));
    EXPECT_FALSE(led.ParentColor());
    led.setParent(&panel.widget);
    EXPECT_EQ(led.Color(), clAqua);
}

TEST(LedParentColor, AssigningTheCurrentColourKeepsParentColorOn)
{
    // The setter returns before the host's colour setter runs, so ParentColor stays on.
    Host panel(kPanel);
    ProbeLed led;
    led.SetColor(clLime);
    EXPECT_TRUE(led.ParentColor());
    led.setParent(&panel.widget);
    EXPECT_EQ(led.Color(), C(kPanel));
}

TEST(LedParentColor, UiOrderColorThenParentColorFalseKeepsTheExplicitColour)
{
    // As uic does it: construct with the parent, then set the properties in order.
    Host panel(kPanel);
    ProbeLed led(&panel.widget);
    ASSERT_TRUE(led.setProperty("Color", QVariant::fromValue(clAqua)));
    led.Reset();
    ASSERT_TRUE(led.setProperty("ParentColor", false));
    EXPECT_FALSE(led.ParentColor());
    EXPECT_EQ(led.Color(), clAqua);
    EXPECT_EQ(led.log, "") << "switching ParentColor off (already off) changes nothing";

    ASSERT_TRUE(panel.Show());
    panel.SetWindowColor(kPanel2);
    EXPECT_EQ(led.Color(), clAqua);
}

TEST(LedParentColor, ParentColorFalseStopsFollowingWithoutRendering)
{
    Host panel(kPanel);
    ProbeLed led;
    led.setParent(&panel.widget);
    led.Reset();
    ASSERT_TRUE(led.setProperty("ParentColor", false));
    EXPECT_FALSE(led.ParentColor());
    EXPECT_EQ(led.Color(), C(kPanel)) << "the colour taken last stays";
    EXPECT_EQ(led.log, "");
    panel.SetWindowColor(kPanel2);
    EXPECT_EQ(led.Color(), C(kPanel));
    EXPECT_EQ(led.changes, 0);
}

TEST(LedParentColor, ParentColorTrueAgainAdoptsTheCurrentParentColour)
{
    Host panel(kPanel);
    ProbeLed led(&panel.widget);
    led.SetColor(clRed);
    // The panel changes while the LED is not following it. Adopting kPanel2 below thus shows that
    // the colour is read from the parent at the moment ParentColor is switched on, not remembered
    // from earlier.
    panel.SetWindowColor(kPanel2);
    led.Reset();
    ASSERT_TRUE(led.setProperty("ParentColor", true));
    EXPECT_TRUE(led.ParentColor());
    EXPECT_EQ(led.Color(), C(kPanel2));
    EXPECT_EQ(led.changes, 1);

    panel.SetWindowColor(kPanel);
    EXPECT_EQ(led.Color(), C(kPanel)) << "and follows it again";
}

TEST(LedParentColor, ConstructingWithAParentDoesNotAdoptItsColour)
{
    // Intended: the constructor's parent is the owner; the defaults stand until a later
    // setParent or a change of the parent's colour.
    Host panel(kPanel);
    ProbeLed led(&panel.widget);
    EXPECT_EQ(led.Color(), clLime);
    EXPECT_TRUE(led.ParentColor());
    ASSERT_TRUE(panel.Show());
    EXPECT_EQ(led.Color(), clLime) << "showing is no colour change";
}

TEST(LedParentColor, ConstructedWithParentThenParentColourChangesIsAdopted)
{
    Host panel(kPanel);
    ProbeLed led(&panel.widget);
    // The panel is not shown in this test, so following the parent's colour does not depend on
    // visibility.
    panel.SetWindowColor(kPanel2);
    EXPECT_EQ(led.Color(), C(kPanel2));
    EXPECT_TRUE(led.ParentColor());
    EXPECT_EQ(led.changes, 1);
}

TEST(LedParentColor, ConstructedWithParentThenSetParentAdoptsTheNewParentsColour)
{
    Host first(kPanel), second(kPanel2);
    ProbeLed led(&first.widget);
    led.setParent(&second.widget);
    EXPECT_EQ(led.Color(), C(kPanel2));
    // One change, straight from clLime to the second panel's colour: the first panel's colour was
    // not taken at construction.
    EXPECT_EQ(led.changes, 1);
}

// ---------------------------------------------------------------------------------------------
// System colours and clDefault

// The pixel at the centre of an unlit round lamp without highlight is the colour darkened by 80 %
// (each channel minus round(v * 0.8)), fully covered by the lamp.
TBGRAPixel Darken80(QColor c)
{
    // Adding 50 before the integer division by 100 rounds to the nearest whole number. For 200 it
    // is 16050 / 100 = 160, leaving 40; for 3 it is 290 / 100 = 2, leaving 1.
    auto d = [](int v) { return quint8(v - (v * 80 + 50) / 100); };
    return BGRA(d(c.red()), d(c.green()), d(c.blue()), 255);
}

TEST(LedSystemColour, BtnFaceResolvesThroughThePalette)
{
    const QColor button(200, 40, 90);
    TbgraLedEx led;
    QPalette p = led.palette();
    p.setColor(QPalette::Button, button);
    // The palette is in place before the colour is assigned, because the assignment renders at
    // once and resolves clBtnFace at that moment.
    led.setPalette(p);
    led.SetActive(false);
    led.SetReflection(false);
    ASSERT_TRUE(led.setProperty("Color", QVariant::fromValue(clBtnFace)));
    EXPECT_EQ(led.Color(), clBtnFace) << "the value is kept, resolved only when drawing";
    EXPECT_EQ(led.Color().Value(), 0x8000000Fu);
    // Darken80 turns the button colour 200, 40, 90 into 40, 8, 18. The middle of a 24 pixel lamp
    // lies between pixels 11 and 12, so one pixel on either side is checked.
    EXPECT_EQ(BufferOf(led).GetPixel(11, 11), Darken80(button));
    EXPECT_EQ(BufferOf(led).GetPixel(12, 12), Darken80(button));
}

TEST(LedSystemColour, BtnFaceLitLampUsesThePaletteColour)
{
    // Lit: the body's radial gradient starts at the lamp colour, so the lamp's brightest pixel
    // has the hue of the palette's Button colour, not of whatever raw bytes 0x8000000F hold.
    TbgraLedEx led;
    QPalette p = led.palette();
    // Pure blue makes a wrong source easy to see: red and green have to stay at exactly 0 below.
    p.setColor(QPalette::Button, QColor(0, 0, 255));
    led.setPalette(p);
    led.SetReflection(false);
    led.SetBright(false);
    led.SetColor(clBtnFace);
    const TBGRAPixel centre = BufferOf(led).GetPixel(12, 12);
    // A lower bound, not an exact value, since the pixel comes from a gradient and not from a flat
    // area.
    EXPECT_GT(centre.blue, 150);
    EXPECT_EQ(centre.red, 0);
    EXPECT_EQ(centre.green, 0);
}

TEST(LedSystemColour, ClDefaultResolvesToBlack)
{
    TbgraLedEx led;
    led.SetActive(false);
    led.SetReflection(false);
    led.SetColor(clDefault);
    EXPECT_EQ(led.Color(), clDefault);
    EXPECT_EQ(BufferOf(led).GetPixel(11, 11), BGRA(0, 0, 0, 255));
    // Checks the conversion on its own as well, apart from the drawing, where darkening would also
    // bring other very dark colours down to 0.
    EXPECT_EQ(ColorToRGB(clDefault, led.palette()), clBlack);
}

TEST(LedSystemColour, PlainColourIsUsedAsIs)
{
    TbgraLedEx led;
    led.SetActive(false);
    led.SetReflection(false);
    led.SetColor(RGBToColor(100, 150, 250));
    // Here 100, 150, 250 become 20, 30, 50. The channels differ, so a swapped pair would be
    // noticed.
    EXPECT_EQ(BufferOf(led).GetPixel(11, 11), Darken80(QColor(100, 150, 250)));
}

} // namespace
