// A look taken from the store is, pixel for pixel, the look a render from scratch draws: for
// many sizes, shapes, states and colours, for a second LED sharing it and for a toggle back.
#include "bgraexledlook.h"
#include "look_fixture.h"
#include "bgrabitmap.h"

#include <QPalette>

using namespace LedControl;

namespace looktest {
namespace {

using LookCache = CacheTest;

TEST_F(LookCache, SharedLooksMatchDrawnLooks)
{
    for (const LedSetup &l : ManyLooks()) {
        Uncached();
        auto drawn = MakeLed(l);
        const auto expected = AllPixels(drawn->Buffer());
        const QImage expectedPaint = Painted(*drawn);

        Cached();
        auto first = MakeLed(l);
        const std::size_t stored = LedLookCache::Instance().Count();
        auto second = MakeLed(l);  // every render of the same sequence is found in the store
        EXPECT_EQ(LedLookCache::Instance().Count(), stored) << l;
        if (!expected.empty()) {
            EXPECT_TRUE(second->Buffer().IsShared()) << l << ": the look was not shared";
        }
        EXPECT_EQ(AllPixels(first->Buffer()), expected) << l;
        EXPECT_EQ(AllPixels(second->Buffer()), expected) << l;
        EXPECT_EQ(Painted(*second), expectedPaint) << l;

        second->toggle();
        second->toggle();
        EXPECT_EQ(AllPixels(second->Buffer()), expected) << l << ", toggled away and back";
        EXPECT_EQ(Painted(*second), expectedPaint) << l << ", toggled away and back";
    }
}

// Colour values that resolve to the same RGB share a look; the same value resolving to another
// RGB (a system colour under another palette) does not.
TEST_F(LookCache, LooksFollowTheResolvedColour)
{
    LedSetup black;
    black.color = clBlack;
    LedSetup fallback = black;
    fallback.color = clDefault;  // resolves to black

    Uncached();
    const auto expected = AllPixels(MakeLed(fallback)->Buffer());
    Cached();
    MakeLed(black);
    auto shared = MakeLed(fallback);
    EXPECT_TRUE(shared->Buffer().IsShared());
    EXPECT_EQ(AllPixels(shared->Buffer()), expected);

    LedSetup face;
    face.color = clBtnFace;
    auto led = MakeLed(face);
    QPalette other = led->palette();
    other.setColor(QPalette::Button, QColor(200, 30, 90));
    const auto before = AllPixels(led->Buffer());
    led->setPalette(other);
    led->RenderControl();

    Uncached();
    auto drawn = std::make_unique<TbgraLedEx>();
    drawn->setPalette(other);
    ApplySetup(*drawn, face);
    drawn->RenderControl();
    EXPECT_EQ(AllPixels(led->Buffer()), AllPixels(drawn->Buffer()));
    EXPECT_NE(AllPixels(led->Buffer()), before) << "the palette change must show";
}

// A test subclass that can write into its own buffer, as a descendant may.
class WritableLed : public TbgraLedEx {
public:
    using TbgraLedEx::TbgraLedEx;
    void Scribble() { buffer().Fill(BGRA(90, 160, 30, 255)); }
};

TEST_F(LookCache, WritingOneSharerLeavesTheOthersAlone)
{
    const LedSetup l;
    Uncached();
    const auto expected = AllPixels(MakeLed(l)->Buffer());
    Cached();
    auto other = MakeLed(l);
    WritableLed writer;
    ApplySetup(writer, l);
    Painted(writer);  // delivers the pending resize, whose renders would undo the writing below
    ASSERT_TRUE(writer.Buffer().IsShared());

    writer.Scribble();
    EXPECT_EQ(writer.Buffer().GetPixel(5, 5), BGRA(90, 160, 30, 255));
    EXPECT_EQ(AllPixels(other->Buffer()), expected);
    EXPECT_EQ(AllPixels(MakeLed(l)->Buffer()), expected) << "the stored look changed";
    // The painted form follows the written buffer, not the shared look.
    EXPECT_EQ(Painted(writer).pixelColor(5, 5), QColor(90, 160, 30));
}

TEST_F(LookCache, StaysWithinItsCapacityAndForgetsTheLeastRecentlyUsed)
{
    LedLookCache &cache = LedLookCache::Instance();
    const std::size_t lookBytes = 24 * 24 * 4 * 2;  // the buffer and its premultiplied form
    cache.SetCapacity(4 * lookBytes);
    const TColor colours[] = {clRed, clLime, clBlue, clYellow, clAqua, clFuchsia};
    std::vector<std::unique_ptr<TbgraLedEx>> leds;
    for (const TColor colour : colours) {
        LedSetup l;
        l.color = colour;
        leds.push_back(MakeLed(l));
        EXPECT_LE(cache.Bytes(), cache.Capacity());
    }
    EXPECT_EQ(cache.Count(), 4u);
    RenderedLook look;
    const QSize size(24, 24);
    EXPECT_FALSE(cache.Find(LedLookOf(*leds[0], size), look)) << "the oldest look stays";
    EXPECT_FALSE(cache.Find(LedLookOf(*leds[1], size), look));
    ASSERT_TRUE(cache.Find(LedLookOf(*leds[2], size), look));
    EXPECT_EQ(AllPixels(look.pixels), AllPixels(leds[2]->Buffer()));

    // Using a look keeps it: the next one in line goes instead.
    LedSetup l;
    l.color = clWhite;
    leds.push_back(MakeLed(l));
    EXPECT_TRUE(cache.Find(LedLookOf(*leds[2], size), look));
    EXPECT_FALSE(cache.Find(LedLookOf(*leds[3], size), look));

    // A look over a quarter of the capacity is not kept at all.
    LedSetup big;
    big.width = big.height = 40;
    auto bigLed = MakeLed(big);
    EXPECT_FALSE(cache.Find(LedLookOf(*bigLed, QSize(40, 40)), look));

    cache.SetCapacity(0);
    EXPECT_EQ(cache.Count(), 0u);
    EXPECT_EQ(cache.Bytes(), 0u);
}

} // namespace
} // namespace looktest
