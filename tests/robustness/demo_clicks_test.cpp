// The demonstration window under the leak checker: start TForm1, toggle its LED a thousand
// times with real clicks on Button1, close it. Under scripts/sanitize.sh any leak or memory
// error on the way fails the run; here the clicks must also really toggle the lamp.

#include "unit1.h"

#include "bgraexled.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

TEST(DemoUnderLeakChecker, ThousandClicksThenClose)
{
    auto *form = new TForm1;
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    QPointer<TForm1> formAlive(form);
    QPointer<TbgraLedEx> ledAlive(form->bgraLedEx1);
    ASSERT_TRUE(form->bgraLedEx1->Active()) << "the window starts with the lamp lit";

    bool lit = true;
    for (int click = 1; click <= 1000; ++click) {
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        lit = !lit;
        ASSERT_EQ(form->bgraLedEx1->Active(), lit) << "click " << click;
        if (click % 25 == 0)
            QCoreApplication::processEvents();  // let the repaints the clicks asked for happen
    }

    EXPECT_TRUE(form->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(formAlive.isNull());
    EXPECT_TRUE(ledAlive.isNull());
    // LeakSanitizer cannot see a lost widget (Qt's widget registry keeps it reachable): count.
    int liveLeds = 0;
    for (QWidget *w : QApplication::allWidgets())
        liveLeds += qobject_cast<TbgraLedEx *>(w) != nullptr;
    EXPECT_EQ(liveLeds, 0);
}

} // namespace
