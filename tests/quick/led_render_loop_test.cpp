// The Led item through a window's life on whichever render loop and scene graph backend the
// environment gives (the software one in the plain run; the threaded loop with OpenGL in the
// run under a virtual X server): items added and removed while frames are drawn, a property
// change reaching the screen, and the window closed and destroyed while items still live.
#include "quick_scene.h"

#include <QPointer>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The colour at the centre of `item`, as the window shows it.
QColor CentreOf(QuickScene &scene, const LedItem &item)
{
    const qreal ratio = scene.Window().effectiveDevicePixelRatio();
    const QPointF centre = item.mapToScene(QPointF(item.width() / 2, item.height() / 2));
    return scene.Grab().pixelColor((centre * ratio).toPoint());
}

TEST(LedRenderLoop, APropertyChangeReachesTheScreen)
{
    QuickScene scene;
    LedItem *led = scene.AddLed(QRectF(10, 10, 40, 40));
    led->setColor(Qt::red);
    ASSERT_TRUE(scene.Show());
    const QColor lit = CentreOf(scene, *led);
    EXPECT_GT(lit.red(), 200);
    EXPECT_LT(lit.blue(), 100);

    led->setColor(QColor(0, 0, 255));
    const QColor blue = CentreOf(scene, *led);
    EXPECT_GT(blue.blue(), 200);
    EXPECT_LT(blue.red(), 100);

    led->toggle();  // unlit: a darker lamp
    const QColor unlit = CentreOf(scene, *led);
    EXPECT_LT(unlit.blue(), blue.blue());
}

TEST(LedRenderLoop, ItemsAddedAndRemovedBetweenFrames)
{
    QuickScene scene(QSize(300, 200));
    ASSERT_TRUE(scene.Show());
    std::vector<std::unique_ptr<LedItem>> leds;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 20; ++i) {
            leds.emplace_back(scene.AddLed(QRectF(i % 10 * 28, i / 10 * 28 + round * 60, 24, 24)));
            leds.back()->setColor(QColor::fromHsv(i * 17, 255, 255));
        }
        scene.Grab();
        // Every other item goes while the others stay on screen.
        for (std::size_t i = 0; i < leds.size(); i += 2)
            leds[i].reset();
        scene.Grab();
    }
    const LedItem *kept = nullptr;
    for (const auto &led : leds) {
        if (led)
            kept = led.get();
    }
    ASSERT_NE(kept, nullptr);
    EXPECT_NE(CentreOf(scene, *kept), kSceneBackground) << "a kept item is still drawn";
}

TEST(LedRenderLoop, WindowClosedAndDestroyedWithItemsAlive)
{
    auto scene = std::make_unique<QuickScene>();
    std::vector<QPointer<LedItem>> leds;
    for (int i = 0; i < 5; ++i)
        leds.emplace_back(scene->AddLed(QRectF(i * 30, 10, 24, 24)));
    ASSERT_TRUE(scene->Show());
    scene->Grab();
    scene->Window().close();
    // Changed while the window is closed: nothing to draw, nothing may break.
    for (const QPointer<LedItem> &led : leds)
        led->toggle();
    QCoreApplication::processEvents();
    // Items that leave the scene before the window goes, and items that go with it.
    leds[0]->setParentItem(nullptr);
    leds[0]->setParent(nullptr);
    std::unique_ptr<LedItem> orphan(leds[0].data());
    scene.reset();
    EXPECT_TRUE(leds[0]) << "an item taken out of the scene outlives the window";
    EXPECT_FALSE(leds[1]) << "the items in the scene went with it";
    orphan->toggle();
}

} // namespace
