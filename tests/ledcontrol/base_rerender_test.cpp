// When the buffered base renders again on its own: after a resize a render made (after that
// render, never inside it), and after a change of palette, style or enabled state (once for
// changes that come together, and before the next paint).

#include "ledcontrol_test_util.h"

#include "controlbuffer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>

#include <algorithm>
#include <functional>
#include <memory>

using namespace LedControl;
using namespace ledtest;

namespace {

const QColor kParent(0, 160, 0);
const QColor kLook(0, 0, 255);
const QColor kEdge(255, 0, 0);

QRgb At(const QImage &img, const QWidget &control, int x, int y)
{
    return img.pixel(control.x() + x, control.y() + y);
}

// ---------------------------------------------------------------------------------------------
// A control that sizes itself while rendering

// Takes its size for the look, sizes itself as `wanted` says (a control fitting itself to its
// content), then draws the look at the size it took: blue with a red edge.
class SelfSizing : public TbgraBaseControlEx {
public:
    using TbgraBaseControlEx::TbgraBaseControlEx;

    std::function<QSize(QSize)> wanted = [](QSize size) { return size; };
    int renders = 0;
    int depth = 0;
    int deepest = 0;

    void RenderControl() override
    {
        ++renders;
        deepest = std::max(deepest, ++depth);
        const QSize at = BufferSize();
        const QSize want = wanted(size());
        // The depth limit keeps an unbounded recursion a failure here, not a stack overflow.
        if (want != size() && depth < 20)
            resize(want);
        {
            ControlBuffer::Painter painter(RenderBuffer(), at);
            painter.fillRect(QRect(QPoint(0, 0), at), kEdge);
            painter.fillRect(QRect(QPoint(1, 1), at - QSize(2, 2)), kLook);
        }
        TbgraBaseControlEx::RenderControl();
        --depth;
    }

    void Reset() { renders = depth = deepest = 0; }
};

// The buffer is the control's size and shows its edge where the control's edge is.
void ExpectBufferFits(const SelfSizing &control, const QImage &grabbed, const QWidget &within)
{
    EXPECT_EQ(control.RenderBuffer().Size(), control.BufferSize());
    const int right = control.width() - 1, bottom = control.height() - 1;
    auto at = [&](int x, int y) { return &within == &control ? grabbed.pixel(x, y) : At(grabbed, control, x, y); };
    EXPECT_EQ(Hex(at(right, bottom)), Hex(kEdge.rgb()));
    EXPECT_EQ(Hex(at(right - 1, bottom - 1)), Hex(kLook.rgb()));
    EXPECT_EQ(Hex(at(1, 1)), Hex(kLook.rgb()));
}

TEST(BaseSelfResize, AChildFittingItsContentRendersAgainAfterTheRenderNotInsideIt)
{
    Host host(kParent);
    SelfSizing control(&host.widget);
    control.setGeometry(8, 8, 20, 20);
    ASSERT_TRUE(host.Show());
    control.wanted = [](QSize) { return QSize(40, 12); };
    control.Reset();

    control.Redraw();
    EXPECT_EQ(control.deepest, 1) << "rendered again inside the render";
    EXPECT_EQ(control.renders, 2) << "once at the old size, once after it at the new one";
    EXPECT_EQ(control.size(), QSize(40, 12));
    ExpectBufferFits(control, host.Grab(), host.widget);
    EXPECT_EQ(control.renders, 2) << "the paint had nothing left to render";
}

TEST(BaseSelfResize, AChildThatNeverSettlesIsRenderedABoundedNumberOfTimes)
{
    Host host(kParent);
    SelfSizing control(&host.widget);
    control.setGeometry(8, 8, 32, 32);
    ASSERT_TRUE(host.Show());
    control.wanted = [](QSize size) { return size.width() == 32 ? QSize(31, 31) : QSize(32, 32); };
    control.Reset();

    control.Redraw();  // without the deferral: a recursion with no end
    EXPECT_EQ(control.deepest, 1);
    EXPECT_EQ(control.renders, 2) << "the size change the render made is taken once after it";
}

TEST(BaseSelfResize, AWindowFittingItsContentHasAFittingBufferWhenPainted)
{
    SelfSizing control;
    control.resize(32, 32);
    control.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
    control.wanted = [](QSize) { return QSize(31, 31); };
    control.Reset();

    control.Redraw();
    QTest::qWait(20);  // any geometry the window system sends back
    EXPECT_EQ(control.size(), QSize(31, 31));
    EXPECT_EQ(control.deepest, 1);
    const QImage grabbed = control.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    ExpectBufferFits(control, grabbed, control);
}

// ---------------------------------------------------------------------------------------------
// Palette, style and enabled state

const QColor kLight(240, 240, 240);
const QColor kDark(30, 30, 40);
const QColor kGreyed(128, 128, 128);

// A level bar's track drawn in the palette's Base colour, as a user's control draws it: the
// disabled group's while disabled. Records what each render saw.
class Track : public TbgraBaseControlEx {
public:
    using TbgraBaseControlEx::TbgraBaseControlEx;

    int renders = 0;
    const QStyle *styleSeen = nullptr;

    void RenderControl() override
    {
        ++renders;
        styleSeen = style();
        {
            ControlBuffer::Painter painter(RenderBuffer(), BufferSize());
            painter.fillRect(QRect(QPoint(0, 0), BufferSize()), palette().color(QPalette::Base));
        }
        TbgraBaseControlEx::RenderControl();
    }
};

QPalette WithBase(QPalette palette, QColor base)
{
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Disabled, QPalette::Base, kGreyed);
    return palette;
}

// The host in a light palette, the track on it rendered and shown.
class StateChange : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.widget.setPalette(WithBase(host.widget.palette(), kLight));
        track.setGeometry(8, 8, 20, 12);
        ASSERT_TRUE(host.Show());
        ASSERT_EQ(Hex(At(host.Grab(), track, 5, 5)), Hex(kLight.rgb()));
        track.renders = 0;
    }

    Host host{kParent};
    std::unique_ptr<QStyle> windows{QStyleFactory::create("Windows")};
    Track track{&host.widget};
};

struct StateCase {
    const char *name;
    std::function<void(QWidget &host, Track &track)> change;
    QColor shown;
};

class StateChangeShows : public StateChange, public ::testing::WithParamInterface<StateCase> {};

TEST_P(StateChangeShows, AtTheNextPaintAndRendersOnce)
{
    const QPalette application = QApplication::palette();
    GetParam().change(host.widget, track);
    // The first paint after the change shows it, before the event loop has turned.
    EXPECT_EQ(Hex(At(host.Grab(), track, 5, 5)), Hex(GetParam().shown.rgb()));
    QCoreApplication::processEvents();
    EXPECT_EQ(track.renders, 1);
    EXPECT_EQ(track.BufferImage().pixelColor(5, 5), GetParam().shown);
    QApplication::setPalette(application);
}

INSTANTIATE_TEST_SUITE_P(
    BaseRerender, StateChangeShows,
    ::testing::Values(
        StateCase{"OwnPalette", [](QWidget &, Track &t) { t.setPalette(WithBase(t.palette(), kDark)); }, kDark},
        StateCase{"ParentPalette",
                  [](QWidget &h, Track &) { h.setPalette(WithBase(h.palette(), kDark)); }, kDark},
        StateCase{"ApplicationPalette",
                  [](QWidget &h, Track &) {
                      h.setPalette(QPalette());  // the host follows the application again
                      QApplication::setPalette(WithBase(QApplication::palette(), kDark));
                      // Qt tells the widgets through posted events: deliver those, only.
                      QCoreApplication::sendPostedEvents(nullptr, QEvent::ApplicationPaletteChange);
                  },
                  kDark},
        StateCase{"ParentDisabled", [](QWidget &h, Track &) { h.setEnabled(false); }, kGreyed},
        StateCase{"Disabled", [](QWidget &, Track &t) { t.setEnabled(false); }, kGreyed}),
    [](const ::testing::TestParamInfo<StateCase> &info) { return info.param.name; });

TEST_F(StateChange, ANewStyleIsSeenInRenderControl)
{
    track.setStyle(windows.get());
    QCoreApplication::processEvents();
    EXPECT_EQ(track.renders, 1);
    EXPECT_EQ(track.styleSeen, windows.get());
}

TEST_F(StateChange, ChangesThatComeTogetherRenderOnce)
{
    track.setStyle(windows.get());
    track.setPalette(WithBase(track.palette(), kDark));
    track.setEnabled(false);
    track.setEnabled(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(track.renders, 1);
    EXPECT_EQ(track.BufferImage().pixelColor(5, 5), kDark);
}

TEST_F(StateChange, ARenderInBetweenIsTheRenderTheChangeNeeds)
{
    track.setPalette(WithBase(track.palette(), kDark));
    track.Redraw();  // the descendant's own, for a state of its own
    QCoreApplication::processEvents();
    EXPECT_EQ(Hex(At(host.Grab(), track, 5, 5)), Hex(kDark.rgb()));
    EXPECT_EQ(track.renders, 1);
}

TEST(BaseRerender, NothingRenderedYetWaitsForTheFirstRender)
{
    Track track;
    track.setPalette(WithBase(track.palette(), kDark));
    track.setEnabled(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(track.renders, 0);
    EXPECT_TRUE(track.BufferImage().isNull());
}

TEST(BaseRerender, AnLedFollowingItsParentRendersOncePerPaletteChange)
{
    Host host(kParent);
    ProbeLed led(&host.widget);
    led.setGeometry(4, 4, 24, 24);
    ASSERT_TRUE(host.Show());
    ASSERT_TRUE(led.ParentColor());
    led.Reset();
    host.SetWindowColor(QColor(200, 100, 0));
    QCoreApplication::processEvents();
    EXPECT_EQ(led.renders, 1) << "the LED's own render is the one the base would make";
    EXPECT_EQ(led.color(), QColor(200, 100, 0));
}

} // namespace
