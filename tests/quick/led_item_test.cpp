// The Led item's properties, signals and input, in a plain QGuiApplication.

// A QGuiApplication program: QtTest's mouse helpers must not take the application for a
// QApplication, which they do when the widgets module is linked (as it is, through ledcontrol).
#undef QT_WIDGETS_LIB
#include "quick_scene.h"

#include <QPointer>
#include <QTest>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Captures warnings while alive, so refusals can be checked.
class WarningLog {
public:
    // The log is emptied as each instance starts, so a test counts only the warnings raised since
    // then. The handler is process-wide, so an instance has to go out of scope before the earlier
    // handler is back in place.
    WarningLog() { previous_ = qInstallMessageHandler(&WarningLog::Handle); Log().clear(); }
    ~WarningLog() { qInstallMessageHandler(previous_); }
    // A Qt message handler is a plain function with no object passed to it, so the messages go
    // into one static list shared by all instances. The list outlives each instance.
    static QStringList &Log()
    {
        static QStringList log;
        return log;
    }

private:
    static void Handle(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        // Messages of other types are dropped while the log is alive; nothing is forwarded to the
        // previous handler.
        if (type == QtWarningMsg)
            Log().append(message);
    }
    QtMessageHandler previous_;
};

TEST(LedItemDefaults, AreTheWidgetsDefaults)
{
    // The item has no window or parent here, so these values come from construction alone.
    LedItem led;
    EXPECT_TRUE(led.active());
    EXPECT_EQ(led.ledType(), LedControl::Round);
    EXPECT_TRUE(led.bright());
    EXPECT_TRUE(led.reflection());
    EXPECT_EQ(led.color(), QColor(0, 255, 0));
    EXPECT_EQ(led.blinkInterval(), 0);
    EXPECT_EQ(led.implicitWidth(), 24);
    EXPECT_EQ(led.implicitHeight(), 24);
}

struct PropertyCase {
    // Becomes the suffix of the generated test name, so it must be unique in the list and hold
    // only letters, digits and underscores.
    const char *name;
    // A SIGNAL() string rather than a member pointer, so that signals with different argument
    // types fit in one field.
    const char *signal;
    // Runs twice on the same item, so it has to assign a fixed value that differs from the
    // default. A toggle would signal both times, and assigning the default would not signal at
    // all.
    std::function<void(LedItem &)> change;
    std::function<bool(const LedItem &)> changed;
};

class LedItemProperty : public testing::TestWithParam<PropertyCase> {};

// Each change signals once; assigning the current value again signals nothing.
TEST_P(LedItemProperty, SignalsOncePerEffectiveChange)
{
    const PropertyCase &c = GetParam();
    LedItem led;
    QSignalSpy spy(&led, c.signal);
    c.change(led);
    // Checked between the two calls, so it shows that the first one took effect; the spy's total
    // of 1 then covers both calls.
    EXPECT_TRUE(c.changed(led));
    c.change(led);
    EXPECT_EQ(spy.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Each, LedItemProperty,
    testing::Values(
        PropertyCase{"active", SIGNAL(activeChanged(bool)), [](LedItem &l) { l.setActive(false); },
                     [](const LedItem &l) { return !l.active(); }},
        PropertyCase{"ledType", SIGNAL(ledTypeChanged(LedControl::TbgraLedType)),
                     [](LedItem &l) { l.setLedType(LedControl::Square); },
                     [](const LedItem &l) { return l.ledType() == LedControl::Square; }},
        PropertyCase{"bright", SIGNAL(brightChanged(bool)), [](LedItem &l) { l.setBright(false); },
                     [](const LedItem &l) { return !l.bright(); }},
        PropertyCase{"reflection", SIGNAL(reflectionChanged(bool)), [](LedItem &l) { l.setReflection(false); },
                     [](const LedItem &l) { return !l.reflection(); }},
        PropertyCase{"color", SIGNAL(colorChanged(QColor)), [](LedItem &l) { l.setColor(QColor("aqua")); },
                     [](const LedItem &l) { return l.color() == QColor(0, 255, 255); }},
        PropertyCase{"blinkInterval", SIGNAL(blinkIntervalChanged(int)), [](LedItem &l) { l.setBlinkInterval(500); },
                     [](const LedItem &l) { return l.blinkInterval() == 500; }}),
    [](const testing::TestParamInfo<PropertyCase> &info) { return std::string(info.param.name); });

TEST(LedItemRefusals, TranslucentInvalidAndUnknownValuesChangeNothing)
{
    LedItem led;
    QSignalSpy colour(&led, &LedItem::colorChanged);
    QSignalSpy type(&led, &LedItem::ledTypeChanged);
    QSignalSpy interval(&led, &LedItem::blinkIntervalChanged);
    WarningLog warnings;
    // Four refusals follow: a colour with alpha 128, an invalid colour, a type outside the
    // enumeration and a negative interval. Each must add one warning, hence the expected log size
    // of 4.
    led.setColor(QColor(255, 0, 0, 128));
    led.setColor(QColor());
    led.setLedType(LedControl::TbgraLedType(7));
    led.setBlinkInterval(-1);
    EXPECT_EQ(led.color(), QColor(0, 255, 0));
    EXPECT_EQ(led.ledType(), LedControl::Round);
    EXPECT_EQ(led.blinkInterval(), 0);
    // Counts cannot be negative, so a sum of 0 means that none of the three signals was emitted.
    EXPECT_EQ(colour.count() + type.count() + interval.count(), 0);
    EXPECT_EQ(WarningLog::Log().size(), 4) << WarningLog::Log().join('\n').toStdString();
}

struct ClickCase {
    const char *name;
    Qt::MouseButton button;
    // Both points are in window coordinates. The item covers 10 to 34 on each axis, so (20, 20)
    // and (22, 22) hit it and (60, 60) misses.
    QPoint press;
    QPoint release;
    int clicks;
};

class LedItemClick : public testing::TestWithParam<ClickCase> {};

TEST_P(LedItemClick, ClicksOnlyOnALeftPressAndReleaseInside)
{
    const ClickCase &c = GetParam();
    QuickScene scene;
    LedItem *led = scene.AddLed(QRectF(10, 10, 24, 24));
    ASSERT_TRUE(scene.Show());
    QSignalSpy clicked(led, &LedItem::clicked);
    // The events go to the window, not to the item, so Qt Quick's own hit testing decides whether
    // the item gets the press.
    QTest::mousePress(&scene.Window(), c.button, {}, c.press);
    QTest::mouseRelease(&scene.Window(), c.button, {}, c.release);
    EXPECT_EQ(clicked.count(), c.clicks);
}

INSTANTIATE_TEST_SUITE_P(
    Each, LedItemClick,
    testing::Values(ClickCase{"left_inside", Qt::LeftButton, {20, 20}, {22, 22}, 1},
                    ClickCase{"released_outside", Qt::LeftButton, {20, 20}, {60, 60}, 0},
                    ClickCase{"pressed_outside", Qt::LeftButton, {60, 60}, {20, 20}, 0},
                    ClickCase{"right_button", Qt::RightButton, {20, 20}, {20, 20}, 0}),
    [](const testing::TestParamInfo<ClickCase> &info) { return std::string(info.param.name); });

// An item deleted from a handler of each signal it emits. The library never touches the item
// after emitting, so `delete` is safe from a property signal; Qt's pointer delivery goes on with
// the item after `clicked`, so a click handler uses deleteLater() (destroy() in QML).
struct ItemDeleteCase {
    const char *name;
    // Attaches the given callback to the signal under test; the callback is what deletes the item.
    std::function<void(LedItem *, std::function<void()>)> connect;
    // Makes the item emit that signal. The scene and the clock are passed along for cases that
    // click in the window or move the blink time.
    std::function<void(LedItem *, QuickScene &, ManualBlinkTime &)> raise;
    // True to delete with deleteLater(), false to delete inside the handler.
    bool later;
};

template <typename Signal>
std::function<void(LedItem *, std::function<void()>)> OnItem(Signal signal)
{
    // The inner lambda takes no arguments, which Qt allows for a signal that has some, so one
    // template serves both activeChanged(bool) and clicked. The item is also the context object,
    // so the connection ends with it.
    return [signal](LedItem *led, std::function<void()> kill) { QObject::connect(led, signal, led, [kill] { kill(); }); };
}

class LedItemDeleted : public testing::TestWithParam<ItemDeleteCase> {};

TEST_P(LedItemDeleted, FromAHandlerLeavesNothingBehind)
{
    const ItemDeleteCase &c = GetParam();
    // Declared before the scene and therefore destroyed after it, so the clock outlives the scene.
    ManualBlinkTime time;
    QuickScene scene;
    // A QPointer turns null when its object is destroyed, which is how the test sees the deletion
    // without touching the freed item.
    QPointer<LedItem> led = scene.AddLed(QRectF(10, 10, 24, 24));
    ASSERT_TRUE(scene.Show());
    LedItem *raw = led;
    int handled = 0;
    c.connect(raw, [&handled, raw, later = c.later] {
        // Only the first emission deletes; a further one is counted and returns before it uses the
        // raw pointer.
        if (handled++)
            return;
        if (later)
            raw->deleteLater();
        else
            delete raw;
    });
    // With a direct delete, the item is gone while its own setter is still on the call stack, so
    // the setter has to return without using its members.
    c.raise(raw, scene, time);
    // No event loop runs in the test body, so deletions queued by deleteLater() are carried out
    // here, before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_GT(handled, 0) << "the signal was not raised";
    EXPECT_TRUE(led.isNull());
    scene.Grab();  // the window draws on without the item
}

INSTANTIATE_TEST_SUITE_P(
    EverySignal, LedItemDeleted,
    testing::Values(
        ItemDeleteCase{"activeChanged_setter", OnItem(&LedItem::activeChanged), [](LedItem *l, QuickScene &, ManualBlinkTime &) { l->setActive(false); }, false},
        ItemDeleteCase{"activeChanged_slot", OnItem(&LedItem::activeChanged), [](LedItem *l, QuickScene &, ManualBlinkTime &) { l->toggle(); }, false},
        ItemDeleteCase{"activeChanged_by_name", OnItem(&LedItem::activeChanged), [](LedItem *l, QuickScene &, ManualBlinkTime &) { l->setProperty("active", false); }, false},
        ItemDeleteCase{"ledTypeChanged", OnItem(&LedItem::ledTypeChanged), [](LedItem *l, QuickScene &, ManualBlinkTime &) { l->setLedType(LedControl::Square); }, false},
        ItemDeleteCase{"brightChanged", OnItem(&LedItem::brightChanged), [](LedItem *l, QuickScene &, ManualBlinkTime &) { l->setBright(false); }, false},
        ItemDeleteCase{"reflectionChanged", OnItem(&LedItem::reflectionChanged), [](LedItem *l, QuickScene &, ManualBlinkTime &) { l->setReflection(false); }, false},
        ItemDeleteCase{"colorChanged", OnItem(&LedItem::colorChanged), [](LedItem *l, QuickScene &, ManualBlinkTime &) { l->setColor(Qt::red); }, false},
        ItemDeleteCase{"blinkIntervalChanged", OnItem(&LedItem::blinkIntervalChanged), [](LedItem *l, QuickScene &, ManualBlinkTime &) { l->setBlinkInterval(200); }, false},
        ItemDeleteCase{"clicked", OnItem(&LedItem::clicked),
                       [](LedItem *, QuickScene &scene, ManualBlinkTime &) { QTest::mouseClick(&scene.Window(), Qt::LeftButton, {}, QPoint(20, 20)); }, true},
        ItemDeleteCase{"clicked_then_a_blink_phase", OnItem(&LedItem::clicked),
                       [](LedItem *l, QuickScene &scene, ManualBlinkTime &time) {
                           // The interval is set first because the item must not be used after the
                           // click, whose handler schedules its deletion. Moving the clock by 100
                           // then covers one whole interval.
                           l->setBlinkInterval(100);
                           QTest::mouseClick(&scene.Window(), Qt::LeftButton, {}, QPoint(20, 20));
                           time.Advance(100);
                       },
                       true}),
    [](const testing::TestParamInfo<ItemDeleteCase> &info) { return std::string(info.param.name); });

} // namespace

// The item keeps its state behind one private pointer, so a field added inside the library
// changes no program built against it.
TEST(LedItemLayout, ExceedsQQuickItemByAtMostTwoPointers)
{
    // The limit follows the pointer size: 16 bytes beyond QQuickItem with 8-byte pointers, 8 bytes
    // with 4-byte ones.
    EXPECT_LE(sizeof(LedItem), sizeof(QQuickItem) + 2 * sizeof(void *));
}
