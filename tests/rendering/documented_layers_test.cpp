// The whole buffer, pixel for pixel, against the lamp built from its documented layers, across
// shapes, states, colours and proportions.

#include "documented_lamp.h"

#include <tuple>

namespace lamptest {
namespace {

class DocumentedLayers : public testing::TestWithParam<LedSetup> {};

TEST_P(DocumentedLayers, BufferMatchesTheLayersComposited)
{
    const LedSetup c = GetParam();
    EXPECT_TRUE(SamePixels(Render(c), DocumentedLamp(c))) << c;
}

INSTANTIATE_TEST_SUITE_P(
    Lamps, DocumentedLayers,
    testing::Values(
        DefaultLamp(),
        With(DefaultLamp(), [](LedSetup &c) { c.type = ledSquare; }),
        DemoBar(),
        With(DemoBar(), [](LedSetup &c) { c.active = false; }),
        With(DefaultLamp(), [](LedSetup &c) { c.active = false; }),
        With(DefaultLamp(), [](LedSetup &c) { c.bright = false; c.reflection = false; }),
        // Odd sizes, where the centres fall on half pixels and h * 8 / 15 is not whole.
        With(DefaultLamp(), [](LedSetup &c) { c.width = 37; c.height = 23; c.color = clRed; }),
        With(DefaultLamp(), [](LedSetup &c) { c.width = 23; c.height = 37; c.type = ledSquare; c.color = 0x3C82E6; }),
        With(DefaultLamp(), [](LedSetup &c) { c.width = 60; c.height = 20; }),
        With(DefaultLamp(), [](LedSetup &c) { c.width = 61; c.height = 61; c.active = false; c.type = ledSquare; }),
        With(DefaultLamp(), [](LedSetup &c) { c.width = 100; c.height = 100; c.color = clWhite; })));

// Every small size and proportion, both shapes, every state, with and without the highlight:
// the insets, anchors and masks follow the size in integer steps, so each size is its own case.
TEST(DocumentedLayersSweep, BufferMatchesTheLayersAtEverySmallSize)
{
    for (int w = 1; w <= 36; ++w)
        for (const int h : {w, w / 2 + 1, w + 5})
            for (const TbgraLedType type : {ledRound, ledSquare})
                for (const auto &[active, bright, reflection] :
                     {std::tuple{true, true, true}, {true, false, true}, {false, false, true}, {true, true, false}}) {
                    const LedSetup c{.width = w, .height = h, .type = type, .active = active,
                                       .bright = bright, .reflection = reflection, .color = 0x3C82E6};
                    ASSERT_TRUE(SamePixels(Render(c), DocumentedLamp(c))) << c;
                }
}

} // namespace
} // namespace lamptest
