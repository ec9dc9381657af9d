// The Led item's properties, signals and input, in a plain QGuiApplication.

// A QGuiApplication program: QtTest's mouse helpers must not take the application for a
// QApplication, which they do when the widgets module is linked (as it is, through ledcontrol).
#undef QT_WIDGETS_LIB
#include "quick_scene.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Captures warnings while alive, so refusals can be checked.
class WarningLog {
public:
    WarningLog() { previous_ = qInstallMessageHandler(&WarningLog::Handle); Log().clear(); }
    ~WarningLog() { qInstallMessageHandler(previous_); }
    static QStringList &Log()
    {
        static QStringList log;
        return log;
    }

private:
    static void Handle(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        if (type == QtWarningMsg)
            Log().append(message);
    }
    QtMessageHandler previous_;
};

TEST(LedItemDefaults, AreTheWidgetsDefaults)
{
    LedItem led;
    EXPECT_TRUE(led.active());
    EXPECT_EQ(led.ledType(), LedItem::Round);
    EXPECT_TRUE(led.bright());
    EXPECT_TRUE(led.reflection());
    EXPECT_EQ(led.color(), QColor(0, 255, 0));
    EXPECT_EQ(led.blinkInterval(), 0);
    EXPECT_EQ(led.implicitWidth(), 24);
    EXPECT_EQ(led.implicitHeight(), 24);
}

struct PropertyCase {
    const char *name;
    const char *signal;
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
    EXPECT_TRUE(c.changed(led));
    c.change(led);
    EXPECT_EQ(spy.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Each, LedItemProperty,
    testing::Values(
        PropertyCase{"active", SIGNAL(activeChanged(bool)), [](LedItem &l) { l.setActive(false); },
                     [](const LedItem &l) { return !l.active(); }},
        PropertyCase{"ledType", SIGNAL(ledTypeChanged(LedItem::LedType)),
                     [](LedItem &l) { l.setLedType(LedItem::Square); },
                     [](const LedItem &l) { return l.ledType() == LedItem::Square; }},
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
    led.setColor(QColor(255, 0, 0, 128));
    led.setColor(QColor());
    led.setLedType(LedItem::LedType(7));
    led.setBlinkInterval(-1);
    EXPECT_EQ(led.color(), QColor(0, 255, 0));
    EXPECT_EQ(led.ledType(), LedItem::Round);
    EXPECT_EQ(led.blinkInterval(), 0);
    EXPECT_EQ(colour.count() + type.count() + interval.count(), 0);
    EXPECT_EQ(WarningLog::Log().size(), 4) << WarningLog::Log().join('\n').toStdString();
}

struct ClickCase {
    const char *name;
    Qt::MouseButton button;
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

} // namespace
