// The same lamp: a Led item shows exactly the pixels of a TbgraLedEx widget of the same size,
// properties and pixel ratio, composited over the window's colour. Built twice: at ratio 1, and
// with QT_SCALE_FACTOR=2 (LED_EXPECTED_RATIO says which ratio the environment must give).
#include "bgraexled.h"
#include "quick_scene.h"

#include <QPainter>
#include <QSGRendererInterface>
#include <gtest/gtest.h>

#include <ostream>

namespace {

constexpr int kRatio = LED_EXPECTED_RATIO;

struct LampCase {
    const char *name;
    QSize size;
    LedItem::LedType type;
    bool active;
    bool bright;
    bool reflection;
    QColor color;
};

std::ostream &operator<<(std::ostream &os, const LampCase &c)
{
    return os << c.name;
}

// The widget's buffer (straight alpha) drawn source-over onto the background, as its paint does.
QImage WidgetOverBackground(const LampCase &c)
{
    TbgraLedEx widget;
    widget.SetParentColor(false);
    widget.resize(c.size);
    widget.SetBgraLedType(c.type == LedItem::Square ? ledSquare : ledRound);
    widget.SetActive(c.active);
    widget.SetBright(c.bright);
    widget.SetReflection(c.reflection);
    widget.setColor(c.color);
    widget.RenderControl();  // a hidden widget gets no resize event to render on
    const TBGRABitmap &buffer = widget.Buffer();
    const QImage lamp(reinterpret_cast<const uchar *>(buffer.Data()), buffer.Width(), buffer.Height(),
                      buffer.Width() * 4, QImage::Format_RGBA8888);
    QImage expected(lamp.size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(kSceneBackground);
    QPainter(&expected).drawImage(0, 0, lamp);
    return expected.convertToFormat(QImage::Format_ARGB32);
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
    ASSERT_EQ(scene.Window().rendererInterface()->graphicsApi(), QSGRendererInterface::Software);

    const QImage expected = WidgetOverBackground(c);
    ASSERT_EQ(expected.size(), c.size * kRatio);
    const QImage shown = scene.Grab().copy(QRect(origin * kRatio, c.size * kRatio));
    int differing = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) != expected.pixel(x, y) && differing++ == 0)
                first = QPoint(x, y);
        }
    }
    EXPECT_EQ(differing, 0) << "first at (" << first.x() << ", " << first.y() << "): shown "
                            << std::hex << shown.pixel(first) << ", widget " << expected.pixel(first);
}

INSTANTIATE_TEST_SUITE_P(
    Lamps, LedPixels,
    testing::Values(LampCase{"round_lit_glow", {24, 24}, LedItem::Round, true, true, true, QColor(0, 255, 0)},
                    LampCase{"round_unlit", {24, 24}, LedItem::Round, false, true, true, QColor(255, 0, 0)},
                    LampCase{"round_lit_plain", {40, 30}, LedItem::Round, true, false, false, QColor(255, 128, 0)},
                    LampCase{"square_lit_glow", {32, 32}, LedItem::Square, true, true, true, QColor(0, 0, 255)},
                    LampCase{"square_unlit", {24, 24}, LedItem::Square, false, false, true, QColor(0, 255, 255)},
                    LampCase{"square_demo_bar", {88, 12}, LedItem::Square, true, false, true, QColor(0, 255, 255)}),
    [](const testing::TestParamInfo<LampCase> &info) { return std::string(info.param.name); });

} // namespace
