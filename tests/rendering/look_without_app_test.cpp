// A look is rendered, stored and shared in a program with no application object and no widget,
// and its pixels are those of the lamp built from its documented layers.
#include "documented_lamp.h"
#include "ledlookcache.h"
#include "ledlookrender.h"
#include "premultiplied.h"

#include <QCoreApplication>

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
    for (const LedSetup &c : kLamps) {
        TBGRABitmap buffer;
        QImage composited;
        RenderLedLook(LookOf(c), buffer);
        UpdatePremultiplied(buffer, composited);
        store.Insert(LookOf(c), buffer, composited);
    }
    EXPECT_EQ(store.Count(), std::size(kLamps));
    for (const LedSetup &c : kLamps) {
        RenderedLook found;
        ASSERT_TRUE(store.Find(LookOf(c), found)) << c;
        EXPECT_TRUE(found.pixels.IsShared()) << c;
        EXPECT_TRUE(SamePixels(Snap(found.pixels), DocumentedLamp(c))) << c;
        EXPECT_EQ(found.composited.size(), QSize(c.width, c.height)) << c;
    }
    store.Clear();
}

} // namespace
} // namespace lamptest
