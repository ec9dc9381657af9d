// The lamp's own layer lists, drawn row by row, leave exactly the pixels of the separate steps:
// at every small size and some large ones, in every shape and state, and with the geometry kept
// between drawings as well as after it was let go.
#include "lamp_fixture.h"
#include "ledlookrender_p.h"
#include "same_as_steps.h"

#include <utility>
#include <vector>

using namespace LedControl;

namespace lamptest {
namespace {

std::vector<TLayer> LampLayers(int w, int h, TbgraLedType type, bool lit, bool glow)
{
    const LedSetup c{.width = w, .height = h, .type = type, .active = lit, .bright = glow, .color = RGBToColor(40, 220, 90)};
    const TLedLayers stack = LedLookLayers(LookOf(c));
    const auto layers = stack.All();
    return {layers.begin(), layers.end()};
}

TEST(LampLayers, MatchTheStepsAtEverySmallSizeAndSomeLargeOnes)
{
    std::vector<std::pair<int, int>> sizes;
    for (int w = 0; w <= 40; ++w)
        for (int h : {w, w + 3, 12})
            sizes.push_back({w, h});
    for (std::pair<int, int> big : {std::pair{64, 64}, {88, 12}, {200, 130}, {257, 256}, {511, 512}})
        sizes.push_back(big);
    for (auto [w, h] : sizes)
        for (const TbgraLedType type : {ledRound, ledSquare})
            for (auto [lit, glow] : {std::pair{true, true}, {true, false}, {false, false}}) {
                SCOPED_TRACE(testing::Message() << w << "x" << h << (type == ledSquare ? " square" : " round")
                                                << (lit ? glow ? " lit glow" : " lit" : " unlit"));
                ExpectSameAsSteps(TBGRABitmap(w, h), LampLayers(w, h, type, lit, glow));
            }
}

// Every size from 1 to 90: each gives its own centres, insets and mirror axes.
TEST(LampLayers, MatchTheStepsAtEverySmallSize)
{
    for (int size = 1; size <= 90; ++size) {
        SCOPED_TRACE(testing::Message() << "lamp of " << size);
        const TbgraLedType type = size % 2 == 0 ? ledSquare : ledRound;
        ExpectSameAsSteps(TBGRABitmap(size, size), LampLayers(size, size, type, true, true));
    }
}

} // namespace
} // namespace lamptest
