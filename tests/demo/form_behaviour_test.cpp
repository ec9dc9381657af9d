// What the window does: the button toggles the LED, Tab reaches only the edit box.
#include "internals.h"
#include "shown_form.h"

#include "bgraexled.h"
#include "bgrabitmap.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

using namespace LedControl;

namespace {

using FormBehaviour = ShownForm;

// The middle of the square lamp's body, in buffer coordinates: below the highlight (rows 3 to 5),
// at the lit body's gradient centre (41, 3) of its 82 x 6 bitmap placed at (3, 3).
constexpr int kBodyX = 44;
constexpr int kBodyY = 6;
constexpr TBGRAPixel kLitAqua = BGRA(0, 255, 255);
constexpr TBGRAPixel kUnlitAqua = BGRA(0, 51, 51); // clAqua darkened by 80 %

TEST_F(FormBehaviour, EachClickTogglesTheLedAndNotifiesOnce)
{
    TbgraLedEx &led = *form.bgraLedEx1;
    ASSERT_EQ(BufferOf(led).GetPixel(kBodyX, kBodyY), kLitAqua);
    QSignalSpy changes(&led, &TbgraLedEx::OnChange);

    const struct {
        bool active;
        TBGRAPixel body;
    } afterClick[] = {{false, kUnlitAqua}, {true, kLitAqua}, {false, kUnlitAqua}};
    for (int click = 0; click < 3; ++click) {
        SCOPED_TRACE(click + 1);
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        EXPECT_EQ(led.Active(), afterClick[click].active);
        EXPECT_EQ(BufferOf(led).GetPixel(kBodyX, kBodyY), afterClick[click].body);
        EXPECT_EQ(changes.count(), click + 1);
    }
}

TEST_F(FormBehaviour, TabReachesTheEditBoxButNeverTheButton)
{
    EXPECT_FALSE(form.Button1->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(form.Edit1->focusPolicy() & Qt::TabFocus);

    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // A click may focus the button; Tab must leave it for the edit box and never come back.
    form.Button1->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), form.Button1);
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Tab}) {
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_EQ(QApplication::focusWidget(), form.Edit1) << "after key " << key;
    }
}

} // namespace
