// A blinking LED's phase changes are served by the look store: each one adopts a stored look
// (no new look drawn, the pixels shared with the store), repaints, and shows exactly what a
// steady LED drawn from scratch shows in that state.
#include "internals.h"
#include "fake_blink_time.h"
#include "bgrabitmap.h"
#include "host_window.h"
#include "look_fixture.h"

#include <string>

using namespace LedControl;

namespace looktest {
namespace {

using LookCacheBlink = CacheTest;

// With the default recent capacity, and with none: the LED holds its other phase's look itself.
TEST_F(LookCacheBlink, PhaseChangesAdoptStoredLooksAndDrawNothing)
{
    for (const std::size_t recent : {LedLookCache::DefaultRecentCapacity, std::size_t(0)}) {
        SCOPED_TRACE(recent);
        LedLookCache &cache = LedLookCache::Instance();
        cache.SetRecentCapacity(recent);
        cache.Clear();
        LedSetup lit;
        lit.color = clRed;
        lit.bright = true;
        LedSetup unlit = lit;
        unlit.active = false;
        Uncached();
        const auto drawnLit = AllPixels(BufferOf(*MakeLed(lit)));
        const auto drawnUnlit = AllPixels(BufferOf(*MakeLed(unlit)));
        Cached();

        FakeBlinkTime time(0);
        HostWindow window(QSize(60, 40));
        ASSERT_TRUE(window.ShowAndWait());
        auto *led = new LoggingLed(&window);
        ApplySetup(*led, lit);
        led->show();
        led->SetBlinkInterval(500);
        const std::size_t stored = cache.Count();

        for (int phase = 1; phase <= 6; ++phase) {
            SCOPED_TRACE(phase);
            led->log.clear();
            time.AdvanceAndTick(500);
            EXPECT_EQ(led->log, "RI") << "one render, served by the store, a repaint, no OnChange";
            EXPECT_EQ(cache.Count(), stored) << "no look was drawn";
            EXPECT_TRUE(BufferOf(*led).IsShared()) << "the pixels are the store's";
            EXPECT_EQ(AllPixels(BufferOf(*led)), phase % 2 ? drawnUnlit : drawnLit);
        }

        // A new colour while blinking: its two looks are drawn then, not at the next phase; the
        // red pair is let go, and kept among the recent looks if there is room.
        led->SetColor(clAqua);
        const std::size_t withAqua = cache.Count();
        EXPECT_EQ(withAqua, recent > 0 ? stored + 2 : 2u);
        time.AdvanceAndTick(500);
        EXPECT_EQ(cache.Count(), withAqua);
        EXPECT_TRUE(BufferOf(*led).IsShared());
    }
}

} // namespace
} // namespace looktest
