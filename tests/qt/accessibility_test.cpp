// What assistive technology learns about an LED: an indicator whose "checked" state and value
// follow Active, and the events that announce each change.

#include "fake_blink_time.h"
#include "qt_test_helpers.h"

#include <QAccessible>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace qttest;

namespace {

// The events Qt would pass on to a screen reader, reduced to what the tests look at.
struct SeenEvent {
    QAccessible::Event type;
    QObject *object;
    bool checkedChanged;  // state change events
    QString value;        // value change events
};
std::vector<SeenEvent> seenEvents;

void RecordEvent(QAccessibleEvent *event)
{
    SeenEvent seen{event->type(), event->object(), false, QString()};
    if (event->type() == QAccessible::StateChanged)
        seen.checkedChanged = static_cast<QAccessibleStateChangeEvent *>(event)->changedStates().checked;
    if (event->type() == QAccessible::ValueChanged)
        seen.value = static_cast<QAccessibleValueChangeEvent *>(event)->value().toString();
    seenEvents.push_back(seen);
}

class AccessibilityTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Qt drops accessibility events until a screen reader switches accessibility on; no
        // screen reader runs here, so switch it on the way the platform would.
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
        QAccessible::installUpdateHandler(RecordEvent);
    }
    static void TearDownTestSuite() { QAccessible::installUpdateHandler(nullptr); }

    void SetUp() override
    {
        ASSERT_TRUE(QAccessible::isActive());
        led = new TbgraLedEx(&host);
        led->setGeometry(10, 10, 24, 24);
        seenEvents.clear();
    }

    QAccessibleInterface *Interface() const { return QAccessible::queryAccessibleInterface(led); }

    std::vector<SeenEvent> EventsFor(QObject *object, QAccessible::Event type) const
    {
        std::vector<SeenEvent> found;
        for (const SeenEvent &e : seenEvents)
            if (e.object == object && e.type == type)
                found.push_back(e);
        return found;
    }

    Host host;
    TbgraLedEx *led = nullptr;
};

TEST_F(AccessibilityTest, LedIsAnIndicatorThatSaysItIsLit)
{
    QAccessibleInterface *iface = Interface();
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Indicator);
    EXPECT_TRUE(iface->state().checkable) << "as the QML Led says";
    EXPECT_TRUE(iface->state().checked);
    EXPECT_EQ(iface->text(QAccessible::Value), "lit");
}

TEST_F(AccessibilityTest, StateAndValueFollowToggles)
{
    QAccessibleInterface *iface = Interface();
    ASSERT_NE(iface, nullptr);
    for (bool active : {false, true, false}) {
        SCOPED_TRACE(active);
        seenEvents.clear();
        led->SetActive(active);
        EXPECT_EQ(iface->state().checked, active);
        const QString value = active ? "lit" : "unlit";
        EXPECT_EQ(iface->text(QAccessible::Value), value);

        const auto stateEvents = EventsFor(led, QAccessible::StateChanged);
        ASSERT_EQ(stateEvents.size(), 1u);
        EXPECT_TRUE(stateEvents[0].checkedChanged);
        const auto valueEvents = EventsFor(led, QAccessible::ValueChanged);
        ASSERT_EQ(valueEvents.size(), 1u);
        EXPECT_EQ(valueEvents[0].value, value);
    }
}

TEST_F(AccessibilityTest, NoEventWithoutAChangeOfActive)
{
    led->SetActive(true);  // already lit
    led->SetColor(clRed);
    led->SetBright(false);
    EXPECT_TRUE(EventsFor(led, QAccessible::StateChanged).empty());
    EXPECT_TRUE(EventsFor(led, QAccessible::ValueChanged).empty());
}

TEST_F(AccessibilityTest, NameComesFromAccessibleNameThenObjectName)
{
    struct Case {
        const char *accessibleName;
        const char *objectName;
        const char *expected;
    };
    const Case cases[] = {
        {"Power", "powerLed", "Power"},
        {"", "powerLed", "powerLed"},
        {"", "", "LED"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        led->setAccessibleName(c.accessibleName);
        led->setObjectName(c.objectName);
        QAccessibleInterface *iface = Interface();
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->text(QAccessible::Name), c.expected);
    }
}

TEST_F(AccessibilityTest, DescriptionIsTheLedsOwnElseItsState)
{
    QAccessibleInterface *iface = Interface();
    ASSERT_NE(iface, nullptr);
    led->SetActive(false);
    EXPECT_EQ(iface->text(QAccessible::Description), "unlit");
    led->setToolTip("Mains power");
    EXPECT_EQ(iface->text(QAccessible::Description), "Mains power");
    led->setAccessibleDescription("Lit while the mains are connected");
    EXPECT_EQ(iface->text(QAccessible::Description), "Lit while the mains are connected");
}

// Blinking is part of the value, said when it starts and stops, never per phase.
TEST_F(AccessibilityTest, BlinkingIsSaidOnceAndNotPerPhase)
{
    FakeBlinkTime time(0);
    ASSERT_TRUE(host.ShowAndWait());
    QAccessibleInterface *iface = Interface();
    ASSERT_NE(iface, nullptr);
    struct Step {
        const char *what;
        std::function<void()> act;
        const char *value;
        int valueEvents;
    };
    const Step steps[] = {
        {"starts blinking", [&] { led->SetBlinkInterval(500); }, "lit, blinking", 1},
        {"phases pass", [&] { for (int i = 0; i < 6; ++i) time.AdvanceAndTick(500); }, "lit, blinking", 0},
        {"another interval", [&] { led->SetBlinkInterval(250); }, "lit, blinking", 0},
        {"goes out", [&] { led->SetActive(false); }, "unlit", 1},
        {"lit again", [&] { led->SetActive(true); }, "lit, blinking", 1},
        {"acknowledged", [&] { led->setBlinkInterval(0); }, "lit", 1},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        seenEvents.clear();
        s.act();
        EXPECT_EQ(iface->text(QAccessible::Value), s.value);
        EXPECT_EQ(iface->text(QAccessible::Description), s.value);
        EXPECT_TRUE(iface->state().checked == led->Active());
        const auto valueEvents = EventsFor(led, QAccessible::ValueChanged);
        ASSERT_EQ(int(valueEvents.size()), s.valueEvents);
        if (!valueEvents.empty()) {
            EXPECT_EQ(valueEvents[0].value, s.value);
        }
        if (s.valueEvents == 0) {
            EXPECT_TRUE(seenEvents.empty()) << "no event of any kind";
        }
    }
}

// Qt looks up interfaces by class name along the inheritance chain.
class DerivedLed : public TbgraLedEx {
public:
    using TbgraLedEx::TbgraLedEx;
};

TEST_F(AccessibilityTest, SubclassesAreDescribedAsLeds)
{
    DerivedLed derived(&host);
    derived.SetActive(false);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&derived);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Indicator);
    EXPECT_FALSE(iface->state().checked);
}

} // namespace
