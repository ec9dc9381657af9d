// An LED deleted from a handler of every signal it emits, raised each way it can be raised. The
// library never touches the LED after a signal whose handler may have deleted it, so `delete`
// is safe wherever the library alone goes on after the handler. Where Qt itself goes on with the
// widget after the handler (a move or resize event, a paint, a mouse event's delivery), a handler
// uses deleteLater(), as for any Qt widget. Run under the sanitizers, a use after free fails.

#include "fake_blink_time.h"
#include "robustness_util.h"

#include <QPainter>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace robustness;

namespace {

enum class Deletion { Now, Later };

struct DeleteCase {
    const char *name;
    // Connects a handler that deletes the LED (through `kill`) to the signal under test.
    std::function<void(TbgraLedEx *, std::function<void()>)> connect;
    // Raises the signal.
    std::function<void(TbgraLedEx *, FakeBlinkTime &)> raise;
    Deletion deletion;
};

std::ostream &operator<<(std::ostream &os, const DeleteCase &c)
{
    return os << c.name;
}

// The LED with its resize step in reach: what its resize and move events call, here called by the
// test alone, so that only the library goes on after the handler.
class ProbeLed : public TbgraLedEx {
public:
    using TbgraLedEx::TbgraLedEx;
    using TbgraLedEx::Resize;
};

void ResizeStep(TbgraLedEx *led)
{
    led->hide();  // a hidden widget takes the new size without a resize event
    led->resize(40, 30);
    static_cast<ProbeLed *>(led)->Resize();
}

template <typename Signal>
std::function<void(TbgraLedEx *, std::function<void()>)> On(Signal signal)
{
    return [signal](TbgraLedEx *led, std::function<void()> kill) {
        QObject::connect(led, signal, led, [kill] { kill(); });
    };
}

const DeleteCase kCases[] = {
    {"activeChanged by the setter", On(&TbgraLedEx::activeChanged), [](TbgraLedEx *l, FakeBlinkTime &) { l->SetActive(false); }, Deletion::Now},
    {"activeChanged by the slot", On(&TbgraLedEx::activeChanged), [](TbgraLedEx *l, FakeBlinkTime &) { l->toggle(); }, Deletion::Now},
    {"activeChanged by name", On(&TbgraLedEx::activeChanged), [](TbgraLedEx *l, FakeBlinkTime &) { l->setProperty("Active", false); }, Deletion::Now},
    {"ledTypeChanged", On(&TbgraLedEx::ledTypeChanged), [](TbgraLedEx *l, FakeBlinkTime &) { l->setLedType(ledSquare); }, Deletion::Now},
    {"brightChanged", On(&TbgraLedEx::brightChanged), [](TbgraLedEx *l, FakeBlinkTime &) { l->SetBright(false); }, Deletion::Now},
    {"reflectionChanged", On(&TbgraLedEx::reflectionChanged), [](TbgraLedEx *l, FakeBlinkTime &) { l->setProperty("Reflection", false); }, Deletion::Now},
    {"colorChanged by SetColor", On(&TbgraLedEx::colorChanged), [](TbgraLedEx *l, FakeBlinkTime &) { l->SetColor(clRed); }, Deletion::Now},
    {"colorChanged by setColor", On(&TbgraLedEx::colorChanged), [](TbgraLedEx *l, FakeBlinkTime &) { l->setColor(QColor(Qt::blue)); }, Deletion::Now},
    {"colorChanged by a palette change", On(&TbgraLedEx::colorChanged),
     [](TbgraLedEx *l, FakeBlinkTime &) {
         l->SetColor(clBtnFace);
         QPalette p = l->palette();
         p.setColor(QPalette::Button, QColor(1, 2, 3));
         l->setPalette(p);  // Qt goes on with the widget after its palette event
     },
     Deletion::Later},
    {"parentColorChanged", On(&TbgraLedEx::parentColorChanged), [](TbgraLedEx *l, FakeBlinkTime &) { l->SetParentColor(true); }, Deletion::Now},
    {"parentColorChanged by a new colour",
     [](TbgraLedEx *led, std::function<void()> kill) {
         QObject::connect(led, &TbgraLedEx::parentColorChanged, led, [kill](bool on) {
             if (!on)
                 kill();
         });
     },
     [](TbgraLedEx *l, FakeBlinkTime &) {
         l->SetParentColor(true);
         l->SetColor(clRed);
     },
     Deletion::Now},
    {"blinkIntervalChanged", On(&TbgraLedEx::blinkIntervalChanged), [](TbgraLedEx *l, FakeBlinkTime &) { l->setBlinkInterval(300); }, Deletion::Now},
    {"debugChanged", On(&TbgraLedEx::debugChanged), [](TbgraLedEx *l, FakeBlinkTime &) { l->setDebug(true); }, Deletion::Now},
    {"OnChange by a setter", On(&TbgraLedEx::OnChange), [](TbgraLedEx *l, FakeBlinkTime &) { l->SetBright(false); }, Deletion::Now},
    {"OnChange by name", On(&TbgraLedEx::OnChange), [](TbgraLedEx *l, FakeBlinkTime &) { l->setProperty("LedType", ledSquare); }, Deletion::Now},
    {"OnChange by a move", On(&TbgraLedEx::OnChange), [](TbgraLedEx *l, FakeBlinkTime &) { l->move(20, 20); }, Deletion::Later},
    {"OnChange by a resize", On(&TbgraLedEx::OnChange), [](TbgraLedEx *l, FakeBlinkTime &) { l->resize(40, 30); }, Deletion::Later},
    {"OnResize by a resize", On(&TbgraBaseControlEx::OnResize), [](TbgraLedEx *l, FakeBlinkTime &) { l->resize(40, 30); }, Deletion::Later},
    {"OnResize by the control's own resize step", On(&TbgraBaseControlEx::OnResize), [](TbgraLedEx *l, FakeBlinkTime &) { ResizeStep(l); }, Deletion::Now},
    {"OnChange by the control's own resize step", On(&TbgraLedEx::OnChange), [](TbgraLedEx *l, FakeBlinkTime &) { ResizeStep(l); }, Deletion::Now},
    {"OnClick by a click", On(&TbgraLedEx::OnClick), [](TbgraLedEx *l, FakeBlinkTime &) { QTest::mouseClick(l, Qt::LeftButton); }, Deletion::Later},
    {"OnDblClick by a double-click", On(&TbgraLedEx::OnDblClick), [](TbgraLedEx *l, FakeBlinkTime &) { QTest::mouseDClick(l, Qt::LeftButton); }, Deletion::Later},
    {"OnPaint by a blink phase", On(&TbgraBaseControlEx::OnPaint),
     [](TbgraLedEx *l, FakeBlinkTime &time) {
         l->SetBlinkInterval(100);
         time.AdvanceAndTick(100);
         l->repaint();
     },
     Deletion::Later},
};

class DeleteFromHandler : public testing::TestWithParam<DeleteCase> {};

TEST_P(DeleteFromHandler, LeavesNothingBehindAndTouchesNothingFreed)
{
    FakeBlinkTime time(0);
    Window window;
    ASSERT_TRUE(window.ShowAndWait());
    QPointer<TbgraLedEx> led = new ProbeLed(&window);
    led->setGeometry(8, 8, 24, 24);
    led->SetParentColor(false);
    led->show();
    QCoreApplication::processEvents();

    const DeleteCase &c = GetParam();
    int handled = 0;
    TbgraLedEx *raw = led;
    c.connect(raw, [&handled, raw, deletion = c.deletion] {
        if (handled++)
            return;
        if (deletion == Deletion::Now)
            delete raw;
        else
            raw->deleteLater();
    });
    c.raise(raw, time);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(handled > 0, true) << "the signal was not raised";
    EXPECT_TRUE(led.isNull());
    EXPECT_EQ(LiveLeds(), 0);
}

INSTANTIATE_TEST_SUITE_P(EverySignal, DeleteFromHandler, testing::ValuesIn(kCases));

} // namespace
