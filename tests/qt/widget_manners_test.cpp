// The LED behaves like any Qt widget: slots for buttons, click signals, size hints that
// layouts respect, and a disabled state that changes nothing on screen.

#include "qt_test_helpers.h"

#include <QApplication>
#include <QBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolTip>

#include <gtest/gtest.h>

#include <functional>

using namespace qttest;

namespace {

// One LED on a shown background window.
class LedOnWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        led = new TbgraLedEx(&host);
        led->SetParentColor(false);
        led->setGeometry(10, 10, 24, 24);
        ASSERT_TRUE(host.ShowAndWait());
    }

    Host host;
    TbgraLedEx *led = nullptr;
};

TEST_F(LedOnWindowTest, ButtonClickedTogglesTheLed)
{
    auto *button = new QPushButton("Toggle", &host);
    button->setGeometry(50, 10, 60, 30);
    button->show();
    QObject::connect(button, &QPushButton::clicked, led, &TbgraLedEx::toggle);

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(led->Active());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(led->Active());
}

TEST_F(LedOnWindowTest, OnAndOffSlotsSetTheState)
{
    led->off();
    EXPECT_FALSE(led->Active());
    led->off();
    EXPECT_FALSE(led->Active());
    led->on();
    EXPECT_TRUE(led->Active());
}

TEST_F(LedOnWindowTest, OnClickNeedsLeftPressAndReleaseInside)
{
    struct Case {
        const char *name;
        Qt::MouseButton button;
        QPoint press;
        QPoint release;  // in the LED's coordinates; the LED has the mouse grab
        int clicks;
    };
    const Case cases[] = {
        {"inside", Qt::LeftButton, {12, 12}, {12, 12}, 1},
        {"moved within", Qt::LeftButton, {2, 2}, {21, 21}, 1},
        {"released outside", Qt::LeftButton, {12, 12}, {60, 12}, 0},
        {"released left of it", Qt::LeftButton, {12, 12}, {-3, 12}, 0},
        {"right button", Qt::RightButton, {12, 12}, {12, 12}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QSignalSpy clicks(led, &TbgraLedEx::OnClick);
        QTest::mousePress(led, c.button, {}, c.press);
        QTest::mouseRelease(led, c.button, {}, c.release);
        EXPECT_EQ(clicks.count(), c.clicks);
    }
}

// A focused LED that the application clicks is a check box to the keyboard too: Space clicks on
// its release, as do Return, Enter and Select; a held key (auto-repeat) clicks once; a key
// with a modifier, or any key on an LED nobody clicks, does nothing and goes on to the parent.
TEST_F(LedOnWindowTest, ClickKeysClickAFocusedInteractiveLedOnRelease)
{
    struct Case {
        const char *what;
        bool clickConnected;
        int key;
        Qt::KeyboardModifiers modifiers;
        int clicks;
    };
    const Case cases[] = {
        {"Space", true, Qt::Key_Space, Qt::NoModifier, 1},
        {"Return", true, Qt::Key_Return, Qt::NoModifier, 1},
        {"Enter on the keypad", true, Qt::Key_Enter, Qt::KeypadModifier, 1},
        {"Select", true, Qt::Key_Select, Qt::NoModifier, 1},
        {"Ctrl+Space", true, Qt::Key_Space, Qt::ControlModifier, 0},
        {"a letter", true, Qt::Key_A, Qt::NoModifier, 0},
        {"Space on an LED whose clicks nobody handles", false, Qt::Key_Space, Qt::NoModifier, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TbgraLedEx subject(&host);
        // A spy would count as a handler: the count is the handler's own.
        int clicks = 0;
        if (c.clickConnected) {
            subject.setFocusPolicy(Qt::StrongFocus);
            QObject::connect(&subject, &TbgraLedEx::OnClick, &subject, [&] {
                ++clicks;
                subject.toggle();
            });
        }
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers);
        QApplication::sendEvent(&subject, &press);
        EXPECT_EQ(clicks, 0) << "no click before the key comes up";
        QKeyEvent repeat(QEvent::KeyPress, c.key, c.modifiers, QString(), true);
        QApplication::sendEvent(&subject, &repeat);
        QKeyEvent release(QEvent::KeyRelease, c.key, c.modifiers);
        QApplication::sendEvent(&subject, &release);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(press.isAccepted(), c.clicks == 1) << "a key that does not click goes on to the parent";
        EXPECT_EQ(subject.Active(), c.clicks == 0);
    }
}

// The click comes from a press and a release on the LED: a release whose press went elsewhere,
// or a press whose LED lost the focus before the release, clicks nothing.
TEST_F(LedOnWindowTest, AClickKeyNeedsItsPressAndReleaseOnTheLed)
{
    led->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(led, &TbgraLedEx::OnClick, led, &TbgraLedEx::toggle);
    QSignalSpy clicks(led, &TbgraLedEx::OnClick);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier);
    QApplication::sendEvent(led, &release);
    EXPECT_EQ(clicks.count(), 0);
    QApplication::sendEvent(led, &press);
    QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(led, &focusOut);
    QApplication::sendEvent(led, &release);
    EXPECT_EQ(clicks.count(), 0);
}

TEST_F(LedOnWindowTest, DoubleClickEmitsOnDblClick)
{
    QSignalSpy doubleClicks(led, &TbgraLedEx::OnDblClick);
    QTest::mouseDClick(led, Qt::LeftButton, {}, QPoint(12, 12));
    EXPECT_EQ(doubleClicks.count(), 1);
}

TEST(LedSizeTest, SizeHintIsTheDefaultSizeAndPolicyFixed)
{
    TbgraLedEx led;
    EXPECT_EQ(led.sizeHint(), QSize(24, 24));
    EXPECT_GT(led.minimumSizeHint().width(), 0);
    EXPECT_LE(led.minimumSizeHint().width(), 24);
    EXPECT_EQ(led.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(led.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
}

TEST(LedSizeTest, LayoutsKeepTheLedAtItsSizeHint)
{
    const QBoxLayout::Direction directions[] = {QBoxLayout::LeftToRight, QBoxLayout::TopToBottom};
    for (QBoxLayout::Direction direction : directions) {
        SCOPED_TRACE(direction == QBoxLayout::LeftToRight ? "row" : "column");
        Host window(QSize(400, 300));
        auto *layout = new QBoxLayout(direction, &window);
        auto *led = new TbgraLedEx;
        layout->addWidget(led);
        layout->addWidget(new QLineEdit);  // takes the rest of the room
        ASSERT_TRUE(window.ShowAndWait());
        EXPECT_EQ(led->size(), QSize(24, 24));
    }
}

// A palette whose disabled shades differ from the active ones, as many styles have.
QPalette WithDisabledShades(QPalette palette, QPalette::ColorRole role, QColor active, QColor disabled)
{
    palette.setColor(QPalette::Active, role, active);
    palette.setColor(QPalette::Inactive, role, active);
    palette.setColor(QPalette::Disabled, role, disabled);
    return palette;
}

// Disabling the LED, or the window it sits in, leaves the lamp exactly as it was, even when
// its colour comes from a palette whose disabled shade differs.
TEST(LedDisabledTest, DisabledLedIsDrawnUnchanged)
{
    struct Case {
        const char *name;
        std::function<void(Host &window, TbgraLedEx &led)> setUp;
        std::function<void(Host &window, TbgraLedEx &led)> disable;
    };
    const auto systemColour = [](Host &, TbgraLedEx &led) {
        led.setPalette(WithDisabledShades(led.palette(), QPalette::Highlight, Qt::red, Qt::blue));
        led.SetColor(clHighlight);
    };
    const auto parentColour = [](Host &window, TbgraLedEx &) {
        window.setPalette(WithDisabledShades(window.palette(), QPalette::Window, Qt::red, Qt::blue));
    };
    const Case cases[] = {
        {"system colour, LED disabled", systemColour,
         [](Host &, TbgraLedEx &led) { led.setEnabled(false); }},
        {"system colour, window disabled", systemColour,
         [](Host &window, TbgraLedEx &) { window.setEnabled(false); }},
        // The palette change makes the LED look at its parent's colour again.
        {"parent colour, window disabled", parentColour,
         [](Host &window, TbgraLedEx &) {
             window.setEnabled(false);
             QPalette p = window.palette();
             p.setColor(QPalette::ToolTipBase, Qt::yellow);
             window.setPalette(p);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Host window;
        auto *led = new TbgraLedEx(&window);
        c.setUp(window, *led);
        led->setGeometry(10, 10, 30, 30);
        ASSERT_TRUE(window.ShowAndWait());
        const TColor colour = led->Color();
        const QImage enabledBuffer = BufferImage(*led);
        const QImage enabledLook = led->grab().toImage();

        c.disable(window, *led);
        ASSERT_FALSE(led->isEnabled());
        led->Redraw();  // stands for anything that re-renders it while disabled

        EXPECT_EQ(led->Color(), colour);
        const QImage buffer = BufferImage(*led);
        ASSERT_EQ(buffer.size(), enabledBuffer.size());
        EXPECT_EQ(CountDifferences(buffer, enabledBuffer, buffer.rect(), 0), 0);
        const QImage look = led->grab().toImage();
        ASSERT_EQ(look.size(), enabledLook.size());
        EXPECT_EQ(CountDifferences(look, enabledLook, look.rect(), 0), 0);
    }
}

TEST_F(LedOnWindowTest, DisabledLedKeepsAndShowsItsToolTip)
{
    led->setToolTip("Power");
    led->setEnabled(false);
    EXPECT_EQ(led->toolTip(), "Power");

    QHelpEvent help(QEvent::ToolTip, QPoint(12, 12), led->mapToGlobal(QPoint(12, 12)));
    QApplication::sendEvent(led, &help);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "Power");
    QToolTip::hideText();
}

} // namespace

// The public classes keep their state behind one private pointer each, so a field added inside
// the library changes no program built against it.
TEST(PublicLayout, WidgetsExceedQWidgetByAtMostTwoPointers)
{
    EXPECT_LE(sizeof(TbgraBaseControlEx), sizeof(QWidget) + sizeof(void *));
    EXPECT_LE(sizeof(TbgraLedEx), sizeof(QWidget) + 2 * sizeof(void *));
}
