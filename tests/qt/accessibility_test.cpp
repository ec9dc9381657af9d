// What assistive technology learns about an LED: a check box, checked while lit, read-only unless
// the application makes it interactive, named by the application or "LED", described as a lamp in
// words; and the events that announce each change (only the checked state on a toggle; a new
// description and an announcement once per turn of the event loop, however many changes it saw).

#include "fake_blink_time.h"
#include "lampwords_p.h"
#include "leddelegate.h"
#include "qt_test_helpers.h"

#include <QAccessible>
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QAccessibleAnnouncementEvent>
#endif
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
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
    QString announced;    // what an announcement says, read back as a screen reader reads it
    int child;            // the child of `object` it is about (a table's cell), or -1
};
std::vector<SeenEvent> seenEvents;

void RecordEvent(QAccessibleEvent *event)
{
    SeenEvent seen{event->type(), event->object(), false, {}, event->child()};
    if (event->type() == QAccessible::StateChanged)
        seen.checkedChanged = static_cast<QAccessibleStateChangeEvent *>(event)->changedStates().checked;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement)
        seen.announced = static_cast<QAccessibleAnnouncementEvent *>(event)->message();
#endif
    // Before Qt 6.8 a notification shows; the reader asks it for its name, as here.
    if (event->type() == QAccessible::ObjectShow) {
        QAccessibleInterface *iface = event->accessibleInterface();
        if (iface && iface->role() == QAccessible::Notification)
            seen.announced = iface->text(QAccessible::Name);
    }
    seenEvents.push_back(seen);
}

// What the screen reader was asked to say, in order.
QStringList Announced()
{
    QStringList said;
    for (const SeenEvent &e : seenEvents)
        if (!e.announced.isEmpty())
            said << e.announced;
    return said;
}

// Lets the event loop turn, so that what a turn's changes came to is told.
void TurnTheLoop()
{
    QCoreApplication::sendPostedEvents();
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
        led->setColor(Qt::green);
        seenEvents.clear();
    }

    QAccessibleInterface *Interface() const { return QAccessible::queryAccessibleInterface(led); }

    // The LED's events, as type names would be too vague: each with whether it is a checked change.
    std::vector<SeenEvent> EventsFor(QObject *object) const
    {
        std::vector<SeenEvent> found;
        for (const SeenEvent &e : seenEvents)
            if (e.object == object)
                found.push_back(e);
        return found;
    }

    Host host;
    TbgraLedEx *led = nullptr;
};

TEST_F(AccessibilityTest, LedIsAReadOnlyCheckBoxCheckedWhileLit)
{
    QAccessibleInterface *iface = Interface();
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::CheckBox);
    for (bool active : {true, false}) {
        SCOPED_TRACE(active);
        led->SetActive(active);
        const QAccessible::State state = iface->state();
        EXPECT_TRUE(state.checkable);
        EXPECT_EQ(bool(state.checked), active);
        EXPECT_TRUE(state.readOnly);
        EXPECT_FALSE(state.focusable);
        ASSERT_NE(iface->actionInterface(), nullptr);
        EXPECT_TRUE(iface->actionInterface()->actionNames().isEmpty());
    }
}

// What the application does decides whether a screen reader may act on the LED; only an LED
// that can take the focus is said to be focusable, as Tab reaches only those.
TEST_F(AccessibilityTest, AnLedTheApplicationClicksOrFocusesIsInteractive)
{
    struct Case {
        const char *what;
        std::function<void(TbgraLedEx &)> make;
        bool interactive;
        bool focusable;
    };
    const auto clicked = [](TbgraLedEx &l) { QObject::connect(&l, &TbgraLedEx::OnClick, &l, &TbgraLedEx::toggle); };
    const Case cases[] = {
        {"left alone", [](TbgraLedEx &) {}, false, false},
        {"a double-click handler only", [](TbgraLedEx &l) { QObject::connect(&l, &TbgraLedEx::OnDblClick, [] {}); },
         false, false},
        {"OnClick connected, no focus policy", clicked, true, false},
        {"OnClick connected and a focus policy", [&](TbgraLedEx &l) { clicked(l); l.setFocusPolicy(Qt::StrongFocus); },
         true, true},
        {"a focus policy", [](TbgraLedEx &l) { l.setFocusPolicy(Qt::StrongFocus); }, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TbgraLedEx subject(&host);
        c.make(subject);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&subject);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), QAccessible::CheckBox);
        EXPECT_EQ(bool(iface->state().readOnly), !c.interactive);
        EXPECT_EQ(bool(iface->state().focusable), c.focusable);
        const QStringList actions = iface->actionInterface()->actionNames();
        EXPECT_EQ(actions.contains(QAccessibleActionInterface::pressAction()), c.interactive);
        EXPECT_EQ(actions.contains(QAccessibleActionInterface::toggleAction()), c.interactive);
    }
}

// Pressing or toggling is a click: the application's OnClick handler decides what happens.
TEST_F(AccessibilityTest, ActionsOnAnInteractiveLedClickIt)
{
    QObject::connect(led, &TbgraLedEx::OnClick, led, &TbgraLedEx::toggle);
    QSignalSpy clicks(led, &TbgraLedEx::OnClick);
    QAccessibleActionInterface *actions = Interface()->actionInterface();
    ASSERT_NE(actions, nullptr);
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_FALSE(led->Active());
    actions->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_TRUE(led->Active());
}

TEST_F(AccessibilityTest, FocusedWhenAnInteractiveLedHasTheFocus)
{
    led->setFocusPolicy(Qt::StrongFocus);
    ASSERT_TRUE(host.ShowAndWait());
    host.activateWindow();
    led->setFocus(Qt::OtherFocusReason);
    if (!led->hasFocus())
        GTEST_SKIP() << "the platform gives no window the focus";
    EXPECT_TRUE(Interface()->state().focused);
}

// A toggle sends the checked-state change and nothing else: a check box has no value, and the
// description does not follow the state.
TEST_F(AccessibilityTest, AToggleSendsOnlyTheCheckedChange)
{
    QAccessibleInterface *iface = Interface();
    ASSERT_NE(iface, nullptr);
    const QString description = iface->text(QAccessible::Description);
    for (bool active : {false, true, false}) {
        SCOPED_TRACE(active);
        seenEvents.clear();
        led->SetActive(active);
        EXPECT_EQ(bool(iface->state().checked), active);
        EXPECT_EQ(iface->text(QAccessible::Description), description);
        const auto events = EventsFor(led);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].type, QAccessible::StateChanged);
        EXPECT_TRUE(events[0].checkedChanged);
    }
}

TEST_F(AccessibilityTest, NameIsTheApplicationsElseLedNeverTheObjectName)
{
    struct Case {
        const char *accessibleName;
        const char *objectName;
        const char *expected;
    };
    const Case cases[] = {
        {"Power", "powerLed", "Power"},
        {"", "bgraLedEx1", "LED"},
        {"", "", "LED"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        led->setAccessibleName(c.accessibleName);
        led->setObjectName(c.objectName);
        EXPECT_EQ(Interface()->text(QAccessible::Name), c.expected);
    }
}

TEST_F(AccessibilityTest, DescriptionIsTheApplicationsElseTheLampInWords)
{
    struct Case {
        const char *what;
        std::function<void()> act;
        const char *description;
    };
    const Case cases[] = {
        {"lit", [&] {}, "green round lamp"},
        {"unlit", [&] { led->SetActive(false); }, "green round lamp"},
        {"square and red", [&] { led->SetBgraLedType(TbgraLedEx::ledSquare); led->SetColor(clRed); }, "red square lamp"},
        {"a blink interval, unlit", [&] { led->SetBlinkInterval(500); }, "red square lamp"},
        {"a blink interval, lit", [&] { led->SetActive(true); }, "red square lamp, blinking"},
        {"a tool tip", [&] { led->setToolTip("Mains power"); }, "Mains power"},
        {"its own", [&] { led->setAccessibleDescription("Lit while the mains are connected"); },
         "Lit while the mains are connected"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        EXPECT_EQ(Interface()->text(QAccessible::Description), c.description);
    }
}

// The description changes with the look (once per change of its words), never with a blink
// phase; a toggle changes it only where it starts or ends blinking, as the words must be true.
TEST_F(AccessibilityTest, DescriptionChangesAreSentOnlyWhenTheWordsChange)
{
    FakeBlinkTime time(0);
    ASSERT_TRUE(host.ShowAndWait());
    QAccessibleInterface *iface = Interface();
    ASSERT_NE(iface, nullptr);
    struct Step {
        const char *what;
        std::function<void()> act;
        const char *description;
        int descriptionEvents;
        int checkedEvents;
    };
    const Step steps[] = {
        {"starts blinking", [&] { led->SetBlinkInterval(500); }, "green round lamp, blinking", 1, 0},
        {"phases pass", [&] { for (int i = 0; i < 6; ++i) time.AdvanceAndTick(500); }, "green round lamp, blinking", 0, 0},
        {"another interval", [&] { led->SetBlinkInterval(250); }, "green round lamp, blinking", 0, 0},
        {"goes out: no longer blinking", [&] { led->SetActive(false); }, "green round lamp", 1, 1},
        {"lit again: blinking", [&] { led->SetActive(true); }, "green round lamp, blinking", 1, 1},
        {"acknowledged", [&] { led->setBlinkInterval(0); }, "green round lamp", 1, 0},
        {"a green of another shade", [&] { led->setColor(QColor(0, 128, 0)); }, "green round lamp", 0, 0},
        {"no glow", [&] { led->SetBright(false); }, "green round lamp", 0, 0},
        {"red", [&] { led->setColor(Qt::red); }, "red round lamp", 1, 0},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        seenEvents.clear();
        s.act();
        TurnTheLoop();
        EXPECT_EQ(iface->text(QAccessible::Description), s.description);
        int descriptionEvents = 0;
        int checkedEvents = 0;
        for (const SeenEvent &e : EventsFor(led)) {
            descriptionEvents += e.type == QAccessible::DescriptionChanged;
            checkedEvents += e.type == QAccessible::StateChanged && e.checkedChanged;
            EXPECT_NE(e.type, QAccessible::ValueChanged);
        }
        EXPECT_EQ(descriptionEvents, s.descriptionEvents);
        EXPECT_EQ(checkedEvents, s.checkedEvents);
        EXPECT_EQ(EventsFor(led).size(), size_t(s.descriptionEvents + s.checkedEvents)) << "no other event";
    }
}

// A state marked to announce is said once per turn of the loop, where the state ended: an alarm
// that flaps between two turns is one announcement, not a flood that a screen reader and the
// accessibility bus must swallow. The LED's own children (a widget's timers, a QML item's
// attached objects) are never taken for the announcement's object.
TEST_F(AccessibilityTest, AnnouncedStatesAreSaidOncePerTurnWhereTheyEnded)
{
    auto *timer = new QTimer(led);
    timer->setObjectName("the application's timer");
    new QObject(led);
    led->setAccessibleName("Compressor");
    led->setStateMap(LedControl::LedStateMap::StatusLamps());  // 1 Running, 3 Fault (announced)
    constexpr int kRunning = 1, kFault = 3;
    std::vector<int> flapping;  // Running, Fault, Running, ..., Fault
    for (int i = 0; i < 10000; ++i)
        flapping.push_back(i % 2 ? kFault : kRunning);
    struct Case {
        const char *what;
        std::vector<int> states;  // set in one turn
        QStringList said;
    };
    const Case cases[] = {
        {"a fault", {kFault}, {"Compressor: Fault"}},
        {"the same state again", {kFault}, {}},
        {"flapping, ending at Fault", flapping, {"Compressor: Fault"}},
        {"in and out of Fault in one turn", {kRunning, kFault, kRunning}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        seenEvents.clear();
        for (int state : c.states)
            led->setLedState(state);
        EXPECT_TRUE(Announced().isEmpty()) << "nothing is said before the loop turns";
        TurnTheLoop();
        EXPECT_EQ(Announced(), c.said);
    }
    EXPECT_EQ(timer->objectName(), "the application's timer");
    EXPECT_EQ(led->findChildren<QTimer *>(), QList<QTimer *>{timer});
}

// 100,000 changes of an announced LED with the loop turning every 1,000: a few events a turn
// (a description change, an announcement), at most 20, never one or two per change.
TEST_F(AccessibilityTest, AFlappingAlarmSendsEventsPerTurnNotPerChange)
{
    led->setStateMap(LedControl::LedStateMap::StatusLamps());
    seenEvents.clear();
    constexpr int kChanges = 100000, kChangesPerTurn = 1000;
    for (int i = 0; i < kChanges; ++i) {
        led->setLedState(i % 2 ? 3 : 1);
        if ((i + 1) % kChangesPerTurn == 0)
            TurnTheLoop();
    }
    EXPECT_LE(seenEvents.size(), size_t(20 * kChanges / kChangesPerTurn));
    // Each turn ended at Fault after leaving it: each is said once.
    EXPECT_EQ(Announced().size(), qsizetype(kChanges / kChangesPerTurn));
}

// A change told later must not outlive its LED: deleted before the loop turns, nothing is sent.
TEST_F(AccessibilityTest, AnLedDeletedBeforeTheLoopTurnsTellsNothing)
{
    auto *doomed = new TbgraLedEx(&host);
    doomed->setStateMap(LedControl::LedStateMap::StatusLamps());
    doomed->setLedState(3);
    doomed->setColor(Qt::blue);
    delete doomed;
    seenEvents.clear();
    TurnTheLoop();
    EXPECT_TRUE(seenEvents.empty());
}

// A lamp cell a user checks with Space says so, as a check box in a table does: the view's
// event names the cell, whose checked state the screen reader then reads.
TEST_F(AccessibilityTest, SpaceOnACheckableLampCellSendsItsCheckedChange)
{
    QStandardItemModel model(2, 1);
    for (int row = 0; row < 2; ++row) {
        model.setItem(row, new QStandardItem);
        model.item(row)->setCheckable(true);
        model.item(row)->setCheckState(Qt::Unchecked);
    }
    LedControl::LedDelegate delegate;
    QTableView view(&host);
    view.setModel(&model);
    view.setItemDelegateForColumn(0, &delegate);
    view.setCurrentIndex(model.index(1, 0));
    seenEvents.clear();
    QTest::keyClick(view.viewport(), Qt::Key_Space);
    ASSERT_EQ(model.item(1)->checkState(), Qt::Checked);

    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(table, nullptr);
    QAccessibleInterface *cell = table->tableInterface()->cellAt(1, 0);
    ASSERT_NE(cell, nullptr);
    int checkedChanges = 0;
    for (const SeenEvent &e : EventsFor(&view)) {
        if (e.type == QAccessible::StateChanged && e.checkedChanged) {
            ++checkedChanges;
            EXPECT_EQ(e.child, table->indexOfChild(cell));
        }
    }
    EXPECT_EQ(checkedChanges, 1);
    EXPECT_TRUE(cell->state().checked);
}

TEST(LedColourWord, NamesTheColourPlainly)
{
    struct Case {
        QColor colour;
        const char *word;
    };
    const Case cases[] = {
        {QColor(255, 0, 0), "red"},       {QColor(128, 0, 0), "red"},      {QColor("orange"), "orange"},
        {QColor(139, 69, 19), "brown"},   {QColor(255, 255, 0), "yellow"}, {QColor(0, 255, 0), "green"},
        {QColor(0, 128, 0), "green"},     {QColor(0, 255, 255), "cyan"},   {QColor("dodgerblue"), "blue"},
        {QColor(0, 0, 128), "blue"},      {QColor(128, 0, 128), "purple"}, {QColor(255, 0, 255), "pink"},
        {QColor("pink"), "pink"},         {QColor(255, 255, 255), "white"}, {QColor(240, 240, 240), "white"},
        {QColor(128, 128, 128), "grey"},  {QColor(0, 0, 0), "black"},      {QColor(20, 0, 0), "black"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LedControl::LedColourWord(c.colour), c.word) << c.colour.name().toStdString();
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
    EXPECT_EQ(iface->role(), QAccessible::CheckBox);
    EXPECT_FALSE(iface->state().checked);
}

} // namespace
