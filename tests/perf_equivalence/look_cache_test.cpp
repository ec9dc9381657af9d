// A look taken from the store is, pixel for pixel, the look a render from scratch draws: for
// many sizes, shapes, states and colours, for a second LED sharing it and for a toggle back.
#include "internals.h"
#include "internals.h"
#include "look_fixture.h"
#include "bgrabitmap.h"

#include <QPalette>

#include <algorithm>

using namespace LedControl;

namespace looktest {
namespace {

using LookCache = CacheTest;

TEST_F(LookCache, SharedLooksMatchDrawnLooks)
{
    for (const LedSetup &l : ManyLooks()) {
        Uncached();
        auto drawn = MakeLed(l);
        const auto expected = AllPixels(BufferOf(*drawn));
        const QImage expectedPaint = Painted(*drawn);

        Cached();
        auto first = MakeLed(l);
        const std::size_t stored = LedLookCache::Instance().Count();
        auto second = MakeLed(l);  // every render of the same sequence is found in the store
        EXPECT_EQ(LedLookCache::Instance().Count(), stored) << l;
        if (!expected.empty()) {
            EXPECT_TRUE(BufferOf(*second).IsShared()) << l << ": the look was not shared";
        }
        EXPECT_EQ(AllPixels(BufferOf(*first)), expected) << l;
        EXPECT_EQ(AllPixels(BufferOf(*second)), expected) << l;
        EXPECT_EQ(Painted(*second), expectedPaint) << l;

        second->toggle();
        second->toggle();
        EXPECT_EQ(AllPixels(BufferOf(*second)), expected) << l << ", toggled away and back";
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
    const auto expected = AllPixels(BufferOf(*MakeLed(fallback)));
    Cached();
    MakeLed(black);
    auto shared = MakeLed(fallback);
    EXPECT_TRUE(BufferOf(*shared).IsShared());
    EXPECT_EQ(AllPixels(BufferOf(*shared)), expected);

    LedSetup face;
    face.color = clBtnFace;
    auto led = MakeLed(face);
    QPalette other = led->palette();
    other.setColor(QPalette::Button, QColor(200, 30, 90));
    const auto before = AllPixels(BufferOf(*led));
    led->setPalette(other);  // the lamp follows on its own: no render by hand

    Uncached();
    auto drawn = std::make_unique<TbgraLedEx>();
    drawn->setPalette(other);
    ApplySetup(*drawn, face);
    drawn->RenderControl();
    EXPECT_EQ(AllPixels(BufferOf(*led)), AllPixels(BufferOf(*drawn)));
    EXPECT_NE(AllPixels(BufferOf(*led)), before) << "the palette change must show";
}

// A test subclass that can write into its own buffer, as a descendant may.
class WritableLed : public TbgraLedEx {
public:
    using TbgraLedEx::TbgraLedEx;
    void Scribble() { WritableBuffer(*this).Fill(BGRA(90, 160, 30, 255)); }
};

TEST_F(LookCache, WritingOneSharerLeavesTheOthersAlone)
{
    const LedSetup l;
    Uncached();
    const auto expected = AllPixels(BufferOf(*MakeLed(l)));
    Cached();
    auto other = MakeLed(l);
    WritableLed writer;
    ApplySetup(writer, l);
    Painted(writer);  // delivers the pending resize, whose renders would undo the writing below
    ASSERT_TRUE(BufferOf(writer).IsShared());

    writer.Scribble();
    EXPECT_EQ(BufferOf(writer).GetPixel(5, 5), BGRA(90, 160, 30, 255));
    EXPECT_EQ(AllPixels(BufferOf(*other)), expected);
    EXPECT_EQ(AllPixels(BufferOf(*MakeLed(l))), expected) << "the stored look changed";
    // The painted form follows the written buffer, not the shared look.
    EXPECT_EQ(Painted(writer).pixelColor(5, 5), QColor(90, 160, 30));
}

constexpr std::size_t LookBytes(int side)
{
    return std::size_t(side) * std::size_t(side) * 4 * 2;  // the buffer and its premultiplied form
}

// The store holds every look an LED shows, whatever the recent capacity; of the looks no LED
// shows any more, only the most recently let go within it.
TEST_F(LookCache, HoldsTheShownLooksAndAFewRecentlyLetGo)
{
    LedLookCache &cache = LedLookCache::Instance();
    cache.SetRecentCapacity(2 * LookBytes(24));
    const TColor colours[] = {clRed, clLime, clBlue, clYellow, clAqua, clFuchsia};
    std::vector<std::unique_ptr<TbgraLedEx>> leds;
    std::vector<TLedLook> looks;
    for (const TColor colour : colours) {
        LedSetup l;
        l.color = colour;
        leds.push_back(MakeLed(l));
        looks.push_back(LedLookOf(*leds.back(), QSize(24, 24)));
    }
    EXPECT_EQ(cache.Count(), std::size(colours)) << "a shown look stays, past the recent capacity";
    EXPECT_EQ(cache.Bytes(), std::size(colours) * LookBytes(24));
    for (std::size_t i = 0; i < leds.size(); ++i) {
        const SharedLook found = cache.Find(looks[i]);
        ASSERT_TRUE(found);
        EXPECT_EQ(AllPixels(found->pixels), AllPixels(BufferOf(*leds[i])));
        EXPECT_TRUE(BufferOf(*leds[i]).IsShared());
    }

    // Let go in this order: the two let go last stay.
    for (int i = 0; i < 4; ++i)
        leds[i].reset();
    const auto stored = [&](int i) { return cache.Find(looks[i]) != nullptr; };
    EXPECT_EQ(cache.Count(), 4u);
    EXPECT_EQ(cache.Bytes(), 4 * LookBytes(24));
    EXPECT_FALSE(stored(0));
    EXPECT_FALSE(stored(1));
    EXPECT_TRUE(stored(2));
    EXPECT_TRUE(stored(3));

    // Shown again, a look is held again, out of the recent set: it stays while two more go.
    LedSetup blue;
    blue.color = clBlue;
    auto again = MakeLed(blue);
    EXPECT_TRUE(BufferOf(*again).IsShared()) << "found, not drawn again";
    EXPECT_EQ(cache.Count(), 4u);
    leds[4].reset();
    leds[5].reset();
    EXPECT_FALSE(stored(3)) << "the least recently let go goes first";
    EXPECT_TRUE(stored(4));
    EXPECT_TRUE(stored(5));
    EXPECT_EQ(cache.Count(), 3u);

    // A look larger than the recent capacity goes as soon as no LED shows it.
    LedSetup big;
    big.width = big.height = 40;
    MakeLed(big);
    EXPECT_EQ(cache.Count(), 3u);

    cache.SetRecentCapacity(0);
    EXPECT_EQ(cache.Count(), 1u) << "only the shown look stays";
    EXPECT_EQ(cache.Bytes(), LookBytes(24));
    again.reset();
    EXPECT_EQ(cache.Count(), 0u);
    EXPECT_EQ(cache.Bytes(), 0u);
}

// One LED whose colour follows a value: however many colours go by, the store holds the look
// shown and no more than the recent capacity of the others.
TEST_F(LookCache, ARecolouredLedHoldsWhatItShowsAndTheRecentSet)
{
    LedLookCache &cache = LedLookCache::Instance();
    for (const int side : {24, 64}) {
        SCOPED_TRACE(side);
        cache.Clear();
        LedSetup l;
        l.width = l.height = side;
        auto led = MakeLed(l);
        // Three times as many colours as the recent set holds.
        const int colours = int(3 * cache.RecentCapacity() / LookBytes(side));
        std::size_t most = 0;
        for (int i = 0; i < colours; ++i) {
            led->SetColor(RGBToColor(quint8(i), quint8(i >> 8), 99));
            most = std::max(most, cache.Bytes());
        }
        EXPECT_LE(most, cache.RecentCapacity() + LookBytes(side));
        EXPECT_GE(most, cache.RecentCapacity() / 2) << "recent looks are kept";
    }
}

// Each LED keeps its other state's look: toggling draws nothing even when no recent look is
// kept, and a look of another kind (a new colour) lets the pair go.
TEST_F(LookCache, AToggledLedKeepsItsOtherStateLook)
{
    LedLookCache &cache = LedLookCache::Instance();
    cache.SetRecentCapacity(0);
    const LedSetup l;
    Uncached();
    const auto lit = AllPixels(BufferOf(*MakeLed(l)));
    Cached();
    auto led = MakeLed(l);
    led->toggle();
    EXPECT_EQ(cache.Count(), 2u);
    for (int toggle = 1; toggle <= 3; ++toggle) {
        led->toggle();
        EXPECT_EQ(cache.Count(), 2u) << toggle << ": nothing drawn";
        EXPECT_TRUE(BufferOf(*led).IsShared()) << toggle;
    }
    EXPECT_EQ(AllPixels(BufferOf(*led)), lit);
    led->SetColor(clRed);
    EXPECT_EQ(cache.Count(), 1u);
    EXPECT_EQ(cache.Bytes(), LookBytes(24));
}

} // namespace
} // namespace looktest
