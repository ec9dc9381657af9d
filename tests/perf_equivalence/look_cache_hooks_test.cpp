// A render served from the store is still a render: every property change calls RenderControl,
// Invalidate and OnChange exactly as when every render draws, and leaves the same buffer.
#include "internals.h"
#include "look_fixture.h"
#include "bgrabitmap.h"

#include <functional>
#include <string>

using namespace LedControl;

namespace looktest {
namespace {

// One named change to an LED; the name labels the failure message when the two runs differ at that
// step.
struct Step {
    const char *name;
    std::function<void(TbgraLedEx &)> change;
};

// The steps build on each other: all act on one LED, so each starts from the state the previous
// one left, and inserting or moving a step changes what the later ones render. Several undo the
// step before or set a value already held, which covers returns to an earlier look and setters
// given no new value.
const std::vector<Step> &Script()
{
    static const std::vector<Step> steps{
        {"toggle off", [](TbgraLedEx &led) { led.toggle(); }},
        {"toggle on", [](TbgraLedEx &led) { led.toggle(); }},
        {"same Active", [](TbgraLedEx &led) { led.SetActive(true); }},
        {"no glow", [](TbgraLedEx &led) { led.SetBright(false); }},
        {"glow", [](TbgraLedEx &led) { led.SetBright(true); }},
        {"no highlight", [](TbgraLedEx &led) { led.SetReflection(false); }},
        {"highlight", [](TbgraLedEx &led) { led.SetReflection(true); }},
        {"square", [](TbgraLedEx &led) { led.SetBgraLedType(ledSquare); }},
        {"round", [](TbgraLedEx &led) { led.SetBgraLedType(ledRound); }},
        {"red", [](TbgraLedEx &led) { led.SetColor(clRed); }},
        {"lime", [](TbgraLedEx &led) { led.SetColor(clLime); }},
        {"same colour", [](TbgraLedEx &led) { led.SetColor(clLime); }},
        {"debug", [](TbgraLedEx &led) { led.SetDebug(true); }},
        {"no debug", [](TbgraLedEx &led) { led.SetDebug(false); }},
        {"redraw", [](TbgraLedEx &led) { led.Redraw(); }},
        {"by name", [](TbgraLedEx &led) { led.setProperty("Active", false); }},
    };
    return steps;
}

struct Outcome {
    std::string log;
    std::vector<TBGRAPixel> pixels;
};

std::vector<Outcome> RunScript()
{
    // A fresh LED for each run, since the last step leaves Active false and a second pass over the
    // same LED would start from another state.
    LoggingLed led;
    // Rendered before the first step; the log of this render is dropped by the clear in the loop,
    // so each outcome holds only its own step's calls.
    led.RenderControl();
    std::vector<Outcome> outcomes;
    for (const Step &step : Script()) {
        led.log.clear();
        step.change(led);
        outcomes.push_back({led.log, AllPixels(BufferOf(led))});
    }
    return outcomes;
}

using LookCacheHooks = CacheTest;

TEST_F(LookCacheHooks, FoundLooksCallTheSameHooksAndGiveTheSameBuffers)
{
    Uncached();
    const std::vector<Outcome> drawn = RunScript();
    // Without this, two runs that logged nothing at all would compare equal.
    ASSERT_EQ(drawn.front().log, "RIC") << "a toggle renders, invalidates and notifies";

    Cached();
    // The LED of this run is destroyed on return, so its looks stay only as recently let go ones,
    // within the default recent capacity the fixture sets.
    RunScript();  // every state of the script is now in the store
    const std::size_t stored = LedLookCache::Instance().Count();
    const std::vector<Outcome> found = RunScript();
    EXPECT_EQ(LedLookCache::Instance().Count(), stored) << "the second run must find every look";

    // Fatal on a mismatch, because the loop indexes both vectors by the size of one.
    ASSERT_EQ(found.size(), drawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(found[i].log, drawn[i].log) << Script()[i].name;
        EXPECT_EQ(found[i].pixels, drawn[i].pixels) << Script()[i].name;
    }
}

} // namespace
} // namespace looktest
