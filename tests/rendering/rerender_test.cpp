// Rendering keeps no state between calls: the buffer depends only on the size and the fields.

#include "internals.h"
#include "ledlookrender_p.h"
#include "lamp_fixture.h"
#include "bgrabitmap.h"

#include <functional>

namespace lamptest {
namespace {

// Drawing a look again into a buffer that holds another look (and then the same one) gives the
// first drawing's pixels exactly: nothing of an earlier drawing lingers in a reused buffer. The
// LED itself shares looks from the store, so this draws with the renderer directly.
TEST(Rerender, SameStateTwiceGivesTheSameBuffer)
{
    for (const LedSetup &c : {DefaultLamp(), DemoBar()}) {
        const auto led = MakeLed(c);
        const TLedLook look = LedLookOf(*led, led->BufferSize());
        TLedLook other = look;
        other.lit = !look.lit;
        other.highlight = !look.highlight;
        TBGRABitmap buffer;
        RenderLedLook(look, buffer);
        const Pixels first = Snap(buffer);
        EXPECT_TRUE(SamePixels(Snap(BufferOf(*led)), first)) << c << ": the LED shows what the renderer draws";
        RenderLedLook(other, buffer);
        EXPECT_FALSE(SamePixels(Snap(buffer), first)) << c << ": the detour must show";
        RenderLedLook(look, buffer);
        EXPECT_TRUE(SamePixels(Snap(buffer), first)) << c << ": after another look";
        RenderLedLook(look, buffer);
        EXPECT_TRUE(SamePixels(Snap(buffer), first)) << c << ": drawn over itself";
    }
}

struct Detour {
    const char *name;
    std::function<void(TbgraLedEx &)> change;
    std::function<void(TbgraLedEx &)> restore;
};

void PrintTo(const Detour &c, std::ostream *os) { *os << c.name; }

class RerenderDetour : public testing::TestWithParam<Detour> {};

// A change that shows, then its undoing, must restore the buffer exactly: nothing of the
// intermediate state may linger.
TEST_P(RerenderDetour, ChangeAndChangeBackRestoresTheBuffer)
{
    for (const LedSetup &c : {DefaultLamp(), DemoBar()}) {
        const auto led = MakeLed(c);
        const Pixels before = Snap(BufferOf(*led));
        GetParam().change(*led);
        led->RenderControl();
        EXPECT_NE(Snap(BufferOf(*led)), before) << c << ": the change did not show";
        GetParam().restore(*led);
        led->RenderControl();
        EXPECT_TRUE(SamePixels(Snap(BufferOf(*led)), before)) << c;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RerenderDetour,
    testing::Values(
        Detour{"Active", [](TbgraLedEx &l) { l.SetActive(!l.Active()); }, [](TbgraLedEx &l) { l.SetActive(!l.Active()); }},
        Detour{"Bright", [](TbgraLedEx &l) { l.SetBright(!l.Bright()); }, [](TbgraLedEx &l) { l.SetBright(!l.Bright()); }},
        Detour{"Reflection", [](TbgraLedEx &l) { l.SetReflection(!l.Reflection()); },
               [](TbgraLedEx &l) { l.SetReflection(!l.Reflection()); }},
        Detour{"LedType",
               [](TbgraLedEx &l) { l.SetBgraLedType(l.LedType() == ledRound ? ledSquare : ledRound); },
               [](TbgraLedEx &l) { l.SetBgraLedType(l.LedType() == ledRound ? ledSquare : ledRound); }},
        Detour{"Color", [](TbgraLedEx &l) { l.setProperty("saved", QVariant::fromValue(l.Color())); l.SetColor(clRed); },
               [](TbgraLedEx &l) { l.SetColor(l.property("saved").value<TColor>()); }},
        Detour{"Debug", [](TbgraLedEx &l) { l.SetDebug(true); }, [](TbgraLedEx &l) { l.SetDebug(false); }},
        // Larger, then smaller, then back: the buffer is reallocated each time.
        Detour{"Size", [](TbgraLedEx &l) { l.setProperty("saved", l.size()); l.resize(l.width() + 7, 5); },
               [](TbgraLedEx &l) { l.resize(l.property("saved").toSize()); }}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace lamptest
