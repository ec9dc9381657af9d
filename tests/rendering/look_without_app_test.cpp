// A look is rendered, stored and shared in a program with no application object and no widget,
// and its pixels are those of the lamp built from its documented layers.
#include "documented_lamp.h"
#include "ledlookcache_p.h"
#include "ledlookrender_p.h"
#include "premultiplied_p.h"

#include <QCoreApplication>

#include <vector>

using namespace LedControl;

namespace lamptest {
namespace {

const LedSetup kLamps[] = {
    DefaultLamp(),
    With(DefaultLamp(), [](LedSetup &c) { c.type = ledSquare; }),
    DemoBar(),
    With(DemoBar(), [](LedSetup &c) { c.active = false; }),
    With(DefaultLamp(), [](LedSetup &c) { c.active = false; c.color = clRed; }),
    With(DefaultLamp(), [](LedSetup &c) { c.width = 37; c.height = 23; c.reflection = false; c.color = 0x3C82E6; }),
};

TEST(LookWithoutApplication, RendersTheDocumentedLamp)
{
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    for (const LedSetup &c : kLamps) {
        TBGRABitmap buffer;
        RenderLedLook(LookOf(c), buffer);
        EXPECT_TRUE(SamePixels(Snap(buffer), DocumentedLamp(c))) << c;
    }
}

TEST(LookWithoutApplication, IsStoredAndSharedByItsLook)
{
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    LedLookCache &store = LedLookCache::Instance();
    store.Clear();
    std::vector<TBGRABitmap> drawn(std::size(kLamps));
    for (std::size_t i = 0; i < std::size(kLamps); ++i) {
        QImage composited;
        RenderLedLook(LookOf(kLamps[i]), drawn[i]);
        UpdatePremultiplied(drawn[i], composited);
        store.Insert(LookOf(kLamps[i]), drawn[i], composited);
    }
    // Nobody holds them: they are the recently let go, well within the recent capacity.
    EXPECT_EQ(store.Count(), std::size(kLamps));
    for (std::size_t i = 0; i < std::size(kLamps); ++i) {
        const LedSetup &c = kLamps[i];
        const SharedLook found = store.Find(LookOf(c));
        ASSERT_TRUE(found) << c;
        EXPECT_TRUE(drawn[i].IsShared()) << c << ": stored by sharing, not copied";
        EXPECT_TRUE(SamePixels(Snap(found->pixels), DocumentedLamp(c))) << c;
        EXPECT_EQ(found->composited.size(), QSize(c.width, c.height)) << c;
    }
    store.Clear();
}

} // namespace
} // namespace lamptest
