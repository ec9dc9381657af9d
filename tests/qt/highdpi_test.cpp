// The LED on screens with a device pixel ratio: it renders at the screen's resolution, so the
// painted lamp is as sharp as the buffer. Run twice: at ratio 1, and with QT_SCALE_FACTOR=2.
// The suite runs on two offscreen screens (two_screens.json): the first at the environment's
// ratio, the second at twice that, for a window that moves between them.

#include "internals.h"
#include "qt_test_helpers.h"
#include "expected_ratio.h"
#include "bgrabitmap.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace qttest;

namespace {

const int kRatio = ExpectedPixelRatio();

// An 88 x 12 LED at (4, 6) of a background window, shown.
class HighDpiTest : public testing::Test {
protected:
    void SetUp() override
    {
        led = new TbgraLedEx(&host);
        led->SetParentColor(false);
        led->setGeometry(4, 6, 88, 12);
        ASSERT_TRUE(host.ShowAndWait());
    }

    Host host;
    TbgraLedEx *led = nullptr;
};

TEST_F(HighDpiTest, EnvironmentGivesTheExpectedRatio)
{
    // Without this the other checks could pass at the wrong ratio.
    EXPECT_EQ(led->devicePixelRatioF(), kRatio);
}

TEST_F(HighDpiTest, BufferHasTheDevicePixelSize)
{
    EXPECT_EQ(led->BufferSize(), QSize(88 * kRatio, 12 * kRatio));
    EXPECT_EQ(BufferOf(*led).Width(), 88 * kRatio);
    EXPECT_EQ(BufferOf(*led).Height(), 12 * kRatio);
    if (kRatio == 1) {
        EXPECT_EQ(led->BufferSize(), led->size());
    }
}

TEST_F(HighDpiTest, PaintedPixelsAreTheBufferPixels)
{
    for (bool active : {true, false}) {
        SCOPED_TRACE(active ? "lit" : "unlit");
        led->SetActive(active);
        const QPixmap grab = host.grab();
        ASSERT_EQ(grab.devicePixelRatio(), kRatio);
        const QImage painted = grab.toImage().convertToFormat(QImage::Format_RGB32);
        const QRect ledArea(QPoint(4, 6) * kRatio, QSize(88, 12) * kRatio);
        const QImage expected = CompositeOverBackground(BufferImage(*led), painted.size(), ledArea.topLeft());
        EXPECT_EQ(CountDifferences(painted, expected, ledArea, 2), 0);
    }
}

TEST_F(HighDpiTest, PaintedLampIsNotAnUpscaledLowResolutionRender)
{
    if (kRatio == 1)
        GTEST_SKIP() << "nothing is scaled at ratio 1";
    // A 44 x 6 LED renders the 88 x 12 buffer a ratio-1 screen would get.
    TbgraLedEx lowRes;
    lowRes.SetParentColor(false);
    lowRes.resize(44, 6);
    lowRes.RenderControl();
    const QImage small = BufferImage(lowRes);
    ASSERT_EQ(small.size(), QSize(88, 12));

    const QImage painted = host.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect ledArea(QPoint(4, 6) * kRatio, QSize(88, 12) * kRatio);
    const QImage upscaled = small.scaled(ledArea.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage blurred = CompositeOverBackground(upscaled, painted.size(), ledArea.topLeft());
    // The sharp render differs from the blurred one along every edge of the lamp.
    EXPECT_GT(CountDifferences(painted, blurred, ledArea, 2), 50);
}

// Moving to a screen with another ratio: the next paint renders the lamp at the new size.
TEST_F(HighDpiTest, MoveToAScreenWithAnotherRatioRerendersOnThePaint)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2) << "the suite runs on tests/qt/two_screens.json";
    QScreen *dense = screens.at(0) == host.screen() ? screens.at(1) : screens.at(0);
    ASSERT_EQ(host.screen()->devicePixelRatio(), kRatio);
    const int ratio = 2 * kRatio;
    ASSERT_EQ(dense->devicePixelRatio(), ratio);
    ASSERT_EQ(led->devicePixelRatioF(), kRatio);

    host.windowHandle()->setScreen(dense);
    host.move(dense->geometry().topLeft() + QPoint(20, 20));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    ASSERT_TRUE(QTest::qWaitFor([&] { return led->devicePixelRatioF() == ratio; }))
        << "the LED's ratio stayed " << led->devicePixelRatioF();
    const QPixmap grab = host.grab();  // paints

    ASSERT_EQ(grab.devicePixelRatio(), ratio);
    EXPECT_EQ(BufferOf(*led).Width(), 88 * ratio);
    EXPECT_EQ(BufferOf(*led).Height(), 12 * ratio);
    const QImage painted = grab.toImage().convertToFormat(QImage::Format_RGB32);
    const QRect ledArea(QPoint(4, 6) * ratio, QSize(88, 12) * ratio);
    const QImage expected = CompositeOverBackground(BufferImage(*led), painted.size(), ledArea.topLeft());
    EXPECT_EQ(CountDifferences(painted, expected, ledArea, 2), 0);
}

} // namespace
