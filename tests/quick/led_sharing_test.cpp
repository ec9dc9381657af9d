// What the Led item renders and uploads: one render per new look (the look store counts them),
// one texture per look and window, and nothing at all for a move or a repaint.
#include "ledlookcache_p.h"
#include "ledtexturecache_p.h"
#include "quick_scene.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace LedControl;

namespace {

class LedSharing : public testing::Test {
protected:
    void SetUp() override { LedLookCache::Instance().Clear(); }

    static std::size_t Renders() { return LedLookCache::Instance().Count(); }
    LedTextureCache &Textures()
    {
        LedTextureCache *cache = LedTextureCache::Find(&scene.Window());
        if (!cache)
            throw std::runtime_error("the window has no Led textures");
        return *cache;
    }

    QuickScene scene{QSize(400, 300)};
};

TEST_F(LedSharing, ManyItemsOfOneLookShareOneRenderAndOneTexture)
{
    std::vector<LedItem *> leds;
    for (int i = 0; i < 100; ++i)
        leds.push_back(scene.AddLed(QRectF(i % 10 * 30, i / 10 * 28, 24, 24)));
    ASSERT_TRUE(scene.Show());
    scene.Grab();
    EXPECT_EQ(Renders(), 1u);
    EXPECT_EQ(Textures().TextureCount(), 1);
    EXPECT_EQ(Textures().Uploads(), 1);

    leds[3]->setColor(Qt::red);
    scene.Grab();
    EXPECT_EQ(Renders(), 2u);
    EXPECT_EQ(Textures().TextureCount(), 2);
    EXPECT_EQ(Textures().Uploads(), 2);
}

TEST_F(LedSharing, EachWindowUploadsItsOwnTexture)
{
    QuickScene other;
    scene.AddLed();
    other.AddLed();
    ASSERT_TRUE(scene.Show() && other.Show());
    scene.Grab();
    other.Grab();
    EXPECT_EQ(Renders(), 1u);
    EXPECT_EQ(Textures().Uploads(), 1);
    const LedTextureCache *otherTextures = LedTextureCache::Find(&other.Window());
    ASSERT_NE(otherTextures, nullptr);
    EXPECT_EQ(otherTextures->Uploads(), 1);
}

TEST_F(LedSharing, APropertyChangeRendersOnceAndAMoveOrRepaintNothing)
{
    LedItem *led = scene.AddLed();
    ASSERT_TRUE(scene.Show());
    scene.Grab();
    ASSERT_EQ(Renders(), 1u);

    led->setActive(false);
    scene.Grab();
    scene.Grab();
    EXPECT_EQ(Renders(), 2u);
    EXPECT_EQ(Textures().Uploads(), 2);

    led->setPosition(QPointF(50, 40));
    scene.Grab();
    scene.Window().update();
    scene.Grab();
    EXPECT_EQ(Renders(), 2u);
    EXPECT_EQ(Textures().Uploads(), 2);

    led->setSize(QSizeF(30, 30));
    scene.Grab();
    EXPECT_EQ(Renders(), 3u);
    EXPECT_EQ(Textures().Uploads(), 3);
}

// Toggling back to a look the window showed recently uploads nothing again.
TEST_F(LedSharing, TogglingBackReusesTheKeptTexture)
{
    std::vector<LedItem *> leds{scene.AddLed(QRectF(0, 0, 24, 24)), scene.AddLed(QRectF(30, 0, 24, 24))};
    ASSERT_TRUE(scene.Show());
    for (int round = 0; round < 4; ++round) {
        for (LedItem *led : leds)
            led->setActive(!led->active());
        scene.Grab();
    }
    EXPECT_EQ(Renders(), 2u);
    EXPECT_EQ(Textures().Uploads(), 2);
    EXPECT_EQ(Textures().TextureCount(), 2);
}

// Blinking draws both phases' looks once, up front; the phase changes draw and upload nothing.
TEST_F(LedSharing, BlinkingDrawsEachPhaseOnceAndNothingPerPhase)
{
    ManualBlinkTime time;
    LedItem *led = scene.AddLed();
    led->setBlinkInterval(200);
    ASSERT_TRUE(scene.Show());
    scene.Grab();
    EXPECT_EQ(Renders(), 2u);
    bool sawUnlit = false;
    for (int phase = 0; phase < 6; ++phase) {
        time.Advance(200);
        scene.Grab();
        sawUnlit = sawUnlit || !led->ShownLit();
    }
    EXPECT_TRUE(sawUnlit);
    EXPECT_EQ(Renders(), 2u);
    EXPECT_EQ(Textures().Uploads(), 2);
}

// No blink clock subscription (and so no timer) for a lamp that cannot be seen or is unlit.
TEST_F(LedSharing, BlinksOnlyWhileSeenAndActive)
{
    const LedBlinkClock &clock = LedBlinkClock::Instance();
    LedItem *led = scene.AddLed();
    led->setBlinkInterval(250);
    ASSERT_TRUE(scene.Show());
    EXPECT_TRUE(clock.IsSubscribed(led));
    scene.Window().hide();
    EXPECT_FALSE(clock.IsSubscribed(led));
    ASSERT_TRUE(scene.Show());
    EXPECT_TRUE(clock.IsSubscribed(led));
    led->setVisible(false);
    EXPECT_FALSE(clock.IsSubscribed(led));
    led->setVisible(true);
    led->setActive(false);
    EXPECT_FALSE(clock.IsSubscribed(led));
    led->setActive(true);
    led->setBlinkInterval(0);
    EXPECT_FALSE(clock.IsSubscribed(led));
}

// Textures no item shows are let go beyond a few kept for reuse, bounded in bytes.
TEST_F(LedSharing, UnusedTexturesAreBounded)
{
    constexpr int side = 128;
    constexpr qsizetype textureBytes = qsizetype(side) * side * 4;
    constexpr int kept = int(LedTextureCache::RecentBytes / textureBytes);
    static_assert(kept > 0);
    LedItem *led = scene.AddLed(QRectF(0, 0, side, side));
    ASSERT_TRUE(scene.Show());
    for (int red = 0; red < 3 * kept; ++red) {
        led->setColor(QColor(red, 255, 0));
        scene.Grab();
    }
    EXPECT_EQ(Textures().TextureCount(), kept + 1);
}

// Items of many colours toggled back and forth: each keeps its other state's texture, however
// many and however large, so only the first toggle uploads.
TEST_F(LedSharing, TogglingItemsOfManyColoursUploadsOnlyOnce)
{
    constexpr int count = 40;
    for (const int side : {24, 128}) {
        SCOPED_TRACE(side);
        QuickScene many(QSize(8 * side, 5 * side));
        std::vector<LedItem *> leds;
        for (int i = 0; i < count; ++i) {
            leds.push_back(many.AddLed(QRectF(i % 8 * side, i / 8 * side, side, side)));
            leds.back()->setColor(QColor::fromHsv(i * 9, 255, 255));
        }
        ASSERT_TRUE(many.Show());
        many.Grab();
        const LedTextureCache *textures = LedTextureCache::Find(&many.Window());
        ASSERT_NE(textures, nullptr);
        EXPECT_EQ(textures->Uploads(), count);
        for (int round = 1; round <= 3; ++round) {
            SCOPED_TRACE(round);
            for (LedItem *led : leds)
                led->setActive(!led->active());
            many.Grab();
            EXPECT_EQ(textures->Uploads(), 2 * count) << "the first toggle uploads, the others none";
        }
    }
}

} // namespace
