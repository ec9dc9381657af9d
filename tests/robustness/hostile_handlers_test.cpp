// Handlers that turn on the control that called them: OnChange forcing a value back, changing
// the colour, resizing, opening a batch update it never closes, deleting the control; OnPaint
// changing state, painting the control again, or deleting it mid-paint; and a control moved
// between panels. Each must leave a consistent control that looks as its final state says.
// (A handler that flips the value on every call recurses as with any Qt widget: no test here.)
//
// The leak and memory checks come from running this suite under scripts/sanitize.sh.

#include "internals.h"
#include "robustness_util.h"
#include "bgrabitmap.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPointer>

#include <memory>
#include <utility>

using namespace robustness;

namespace {

constexpr QSize kLedSize(24, 18);

class HostileHandlers : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(LiveLeds(), 0);
        ASSERT_TRUE(window.ShowAndWait());
        led = new TbgraLedEx(&window);
        led->setGeometry(QRect(QPoint(8, 8), kLedSize));
        led->SetParentColor(false);  // keep the lamp lime, whatever the window's colour
        led->show();
    }

    // Whatever the handlers did, closing the window leaves no control behind.
    void TearDown() override
    {
        windowOwner.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(LiveLeds(), 0);
    }

    // Counts the calls, then runs `body`.
    void OnChange(std::function<void(TbgraLedEx *)> body)
    {
        QObject::connect(led, &TbgraLedEx::OnChange, led, [this, body](TbgraLedEx *sender) {
            ++changes;
            body(sender);
        });
    }

    std::unique_ptr<Window> windowOwner = std::make_unique<Window>();  // closed in TearDown
    Window &window = *windowOwner;
    QPointer<TbgraLedEx> led;
    int changes = 0;
};

TEST_F(HostileHandlers, OnChangeForcingActiveBackWins)
{
    OnChange([](TbgraLedEx *s) { s->SetActive(true); });
    led->SetActive(false);
    EXPECT_TRUE(led->Active());
    EXPECT_EQ(changes, 2) << "once for the user's change, once for the handler's";
    EXPECT_EQ(Pixels(BufferOf(*led)), ReferenceBuffer(kLedSize, [](TbgraLedEx &) {}))
        << "the buffer shows the state the handler left, not the one it overrode";
}

TEST_F(HostileHandlers, OnChangeChangingTheColour)
{
    OnChange([](TbgraLedEx *s) { s->SetColor(clRed); });
    led->SetActive(false);
    EXPECT_FALSE(led->Active());
    EXPECT_EQ(led->Color(), clRed);
    EXPECT_FALSE(led->ParentColor());
    EXPECT_EQ(Pixels(BufferOf(*led)), ReferenceBuffer(kLedSize, [](TbgraLedEx &l) {
                  l.SetActive(false);
                  l.SetColor(clRed);
              }));
}

TEST_F(HostileHandlers, OnChangeResizingTheControl)
{
    const QSize grown(40, 30);
    OnChange([grown](TbgraLedEx *s) { s->resize(grown); });
    led->SetActive(false);
    EXPECT_EQ(led->size(), grown);
    EXPECT_EQ(Pixels(BufferOf(*led)), ReferenceBuffer(grown, [](TbgraLedEx &l) { l.SetActive(false); }));
    EXPECT_TRUE(PaintedIn(window.Grab(), QRect(QPoint(8 + 30, 8 + 20), QSize(4, 4))))
        << "the grown part of the lamp reaches the screen";
}

TEST_F(HostileHandlers, OnChangeOpeningABatchItNeverCloses)
{
    OnChange([](TbgraLedEx *s) { s->BeginUpdate(); });
    led->SetActive(false);
    led->SetBright(false);
    EXPECT_EQ(led->UpdateCount(), 2);
    EXPECT_FALSE(PaintedIn(window.Grab(), led->geometry())) << "painting is held back while updating";

    // The user closes what the handler opened: the control shows its latest state.
    led->EndUpdate();
    led->EndUpdate();
    EXPECT_FALSE(led->IsUpdating());
    EXPECT_EQ(Pixels(BufferOf(*led)), ReferenceBuffer(kLedSize, [](TbgraLedEx &l) {
                  l.SetActive(false);
                  l.SetBright(false);
              }));
    EXPECT_TRUE(PaintedIn(window.Grab(), led->geometry()));
}

TEST_F(HostileHandlers, OnChangeDeletingTheControlLater)
{
    OnChange([](TbgraLedEx *s) { s->deleteLater(); });
    led->SetActive(false);
    ASSERT_FALSE(led.isNull()) << "deleteLater waits for the event loop";
    EXPECT_EQ(Pixels(BufferOf(*led)), ReferenceBuffer(kLedSize, [](TbgraLedEx &l) { l.SetActive(false); }));
    led->SetColor(clRed);  // still fully usable until then

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(led.isNull());
    EXPECT_FALSE(PaintedIn(window.Grab(), QRect(QPoint(8, 8), kLedSize)));
}

TEST_F(HostileHandlers, OnPaintDeletingTheControlMidPaint)
{
    QObject::connect(led, &TbgraBaseControlEx::OnPaint, led, [this](QPainter *) { led->deleteLater(); });
    const QImage during = window.Grab();
    EXPECT_TRUE(PaintedIn(during, led->geometry())) << "the paint in progress finishes";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(led.isNull());
    EXPECT_FALSE(PaintedIn(window.Grab(), QRect(QPoint(8, 8), kLedSize)));
}

// What a paint shows must be the state at the end of the OnPaint handler, whatever it did.
TEST_F(HostileHandlers, OnPaintHandlersPaintTheFinalState)
{
    struct Case {
        const char *name;
        std::function<void(TbgraLedEx &)> duringPaint;
    };
    const Case cases[] = {
        {"switches the lamp off", [](TbgraLedEx &l) { l.SetActive(false); }},
        {"changes the colour", [](TbgraLedEx &l) { l.SetColor(clRed); }},
        {"redraws", [](TbgraLedEx &l) { l.Redraw(); }},
        {"grabs the control itself", [](TbgraLedEx &l) { l.grab(); }},
        {"renders the control elsewhere", [](TbgraLedEx &l) {
             QImage other(30, 30, QImage::Format_ARGB32_Premultiplied);
             other.fill(Qt::transparent);
             l.render(&other);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        led->SetColor(clLime);
        led->SetActive(true);
        bool once = true;
        const auto connection = QObject::connect(led, &TbgraBaseControlEx::OnPaint, led, [&](QPainter *) {
            if (std::exchange(once, false))
                c.duringPaint(*led);
        });
        const QImage withHandler = window.Grab();
        QObject::disconnect(connection);
        EXPECT_FALSE(once) << "the handler ran";
        EXPECT_EQ(withHandler, window.Grab());
    }
}

// Moved back and forth between two panels, the control shows on the one that holds it only.
TEST_F(HostileHandlers, ReparentedBetweenPanels)
{
    QWidget *panels[2] = {new QWidget(&window), new QWidget(&window)};
    panels[0]->setGeometry(0, 0, 40, 60);
    panels[1]->setGeometry(40, 0, 40, 60);
    for (QWidget *p : panels)
        p->show();
    led->SetParentColor(false);
    for (int i = 0; i < 40; ++i) {
        QWidget *to = panels[i % 2];
        led->setParent(to);
        led->setGeometry(QRect(QPoint(4, 4), kLedSize));
        led->show();
        const QImage image = window.Grab();
        EXPECT_TRUE(PaintedIn(image, QRect(to->pos() + QPoint(4, 4), kLedSize))) << "round " << i;
        EXPECT_FALSE(PaintedIn(image, QRect(panels[(i + 1) % 2]->pos() + QPoint(4, 4), kLedSize))) << "round " << i;
    }
    delete panels[0];
    delete panels[1];
    EXPECT_TRUE(led.isNull()) << "the panel that held it deleted it";
}

} // namespace
