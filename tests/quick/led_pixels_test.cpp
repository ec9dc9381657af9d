// The same lamp: a Led item shows exactly the pixels of a TbgraLedEx widget of the same size,
// properties and pixel ratio, composited over the window's colour. Run twice: at ratio 1, and
// with QT_SCALE_FACTOR=2.
#include "internals.h"
#include "bgraexled.h"
#include "bgrabitmap.h"
#include "quick_scene.h"
#include "expected_ratio.h"

#include <QPainter>
#include <QSignalSpy>
#include <QSGRendererInterface>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

using namespace LedControl;

namespace {

const int kRatio = ExpectedPixelRatio();

struct LampCase {
    const char *name;
    QSize size;
    LedControl::TbgraLedType type;
    bool active;
    bool bright;
    bool reflection;
    QColor color;
};

std::ostream &operator<<(std::ostream &os, const LampCase &c)
{
    return os << c.name;
}

// A buffer (straight alpha) drawn source-over onto the background, as the widget's paint does.
QImage OverBackground(const TBGRABitmap &buffer)
{
    const QImage lamp(reinterpret_cast<const uchar *>(buffer.Data()), buffer.Width(), buffer.Height(),
                      buffer.Width() * 4, QImage::Format_RGBA8888);
    QImage expected(lamp.size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(kSceneBackground);
    QPainter(&expected).drawImage(0, 0, lamp);
    return expected.convertToFormat(QImage::Format_ARGB32);
}

// The device pixels an item at `area` (in the window's coordinates) shows.
QImage Shown(QuickScene &scene, QRect area)
{
    return scene.Grab().copy(QRect(area.topLeft() * kRatio, area.size() * kRatio));
}

QImage WidgetOverBackground(const LampCase &c)
{
    TbgraLedEx widget;
    widget.SetParentColor(false);
    widget.resize(c.size);
    widget.SetBgraLedType(c.type == LedControl::Square ? ledSquare : ledRound);
    widget.SetActive(c.active);
    widget.SetBright(c.bright);
    widget.SetReflection(c.reflection);
    widget.setColor(c.color);
    widget.RenderControl();  // a hidden widget gets no resize event to render on
    return OverBackground(BufferOf(widget));
}

class LedPixels : public testing::TestWithParam<LampCase> {};

TEST_P(LedPixels, EqualTheWidgetsBufferOverTheBackground)
{
    const LampCase &c = GetParam();
    QuickScene scene;
    const QPoint origin(4, 6);
    LedItem *led = scene.AddLed(QRectF(origin, c.size));
    led->setLedType(c.type);
    led->setActive(c.active);
    led->setBright(c.bright);
    led->setReflection(c.reflection);
    led->setColor(c.color);
    ASSERT_TRUE(scene.Show());
    ASSERT_EQ(scene.Window().effectiveDevicePixelRatio(), kRatio);
    // The software scene graph blends as the widget's QPainter does, to the bit; OpenGL (the
    // threaded run) blends in floating point, one step off at most.
    const bool openGl = qEnvironmentVariable("QSG_RHI_BACKEND") == QLatin1String("opengl");
    ASSERT_EQ(scene.Window().rendererInterface()->graphicsApi(),
              openGl ? QSGRendererInterface::OpenGL : QSGRendererInterface::Software);
    const int tolerance = openGl ? 1 : 0;

    const QImage expected = WidgetOverBackground(c);
    ASSERT_EQ(expected.size(), c.size * kRatio);
    const QImage shown = Shown(scene, QRect(origin, c.size));
    int differing = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb a = shown.pixel(x, y), b = expected.pixel(x, y);
            const bool same = std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
                && std::abs(qBlue(a) - qBlue(b)) <= tolerance && std::abs(qAlpha(a) - qAlpha(b)) <= tolerance;
            if (!same && differing++ == 0)
                first = QPoint(x, y);
        }
    }
    EXPECT_EQ(differing, 0) << "first at (" << first.x() << ", " << first.y() << "): shown "
                            << std::hex << shown.pixel(first) << ", widget " << expected.pixel(first);
}

INSTANTIATE_TEST_SUITE_P(
    Lamps, LedPixels,
    testing::Values(LampCase{"round_lit_glow", {24, 24}, LedControl::Round, true, true, true, QColor(0, 255, 0)},
                    LampCase{"round_unlit", {24, 24}, LedControl::Round, false, true, true, QColor(255, 0, 0)},
                    LampCase{"round_lit_plain", {40, 30}, LedControl::Round, true, false, false, QColor(255, 128, 0)},
                    LampCase{"square_lit_glow", {32, 32}, LedControl::Square, true, true, true, QColor(0, 0, 255)},
                    LampCase{"square_unlit", {24, 24}, LedControl::Square, false, false, true, QColor(0, 255, 255)},
                    LampCase{"square_demo_bar", {88, 12}, LedControl::Square, true, false, true, QColor(0, 255, 255)}),
    [](const testing::TestParamInfo<LampCase> &info) { return std::string(info.param.name); });

// A blinking item and a blinking widget of the same interval show the same phase, pixel for
// pixel, on a time base the test moves; `active` stays on and says nothing per phase.
TEST(LedBlink, ItemAndWidgetShowTheSamePhase)
{
    ManualBlinkTime time;
    constexpr int kInterval = 300;
    const QRect area(4, 6, 24, 24);

    QuickScene scene;
    LedItem *led = scene.AddLed(QRectF(area));
    led->setBlinkInterval(kInterval);
    QSignalSpy activeChanges(led, &LedItem::activeChanged);
    TbgraLedEx widget;
    widget.SetParentColor(false);
    widget.setColor(Qt::green);
    widget.resize(area.size());
    widget.SetBlinkInterval(kInterval);
    widget.show();
    ASSERT_TRUE(scene.Show() && QTest::qWaitForWindowExposed(&widget));

    int litFrames = 0;
    int unlitFrames = 0;
    for (const qint64 step : {0, 150, 150, 150, 150, 100, 350, 300, 10}) {
        time.Advance(step);
        const QImage shown = Shown(scene, area);
        EXPECT_EQ(led->ShownLit(), widget.ShownLit()) << "at " << time.Now() << " ms";
        EXPECT_TRUE(shown == OverBackground(BufferOf(widget))) << "at " << time.Now() << " ms";
        (widget.ShownLit() ? litFrames : unlitFrames)++;
    }
    EXPECT_GT(litFrames, 0);
    EXPECT_GT(unlitFrames, 0);
    EXPECT_TRUE(led->active());
    EXPECT_EQ(activeChanges.count(), 0);
}

} // namespace
