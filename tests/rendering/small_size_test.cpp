// Small and degenerate sizes: where each layer starts to appear, what an unlit lamp too small
// for its inset still shows, and that nothing faults on the way.

#include "internals.h"
#include "documented_lamp.h"
#include "bgrabitmap.h"

#include <optional>
#include <vector>

using namespace LedControl;

namespace lamptest {
namespace {

LedSetup SquareControl(int n, TbgraLedType type)
{
    LedSetup c;
    c.width = n;
    c.height = n;
    c.type = type;
    c.bright = false;
    return c;
}

// For a control of side n the inset is n div 10 + 3 (round) or + 2 (square). The body is
// n - 2m across; the highlight n - 2m - 1 wide and 5 (n - 2m) div 8 high.
struct Threshold {
    const char *name;
    TbgraLedType type;
    int smallest; // the side at which the layer first appears
};

void PrintTo(const Threshold &c, std::ostream *os) { *os << c.name << " from side " << c.smallest; }

class LitBodyThreshold : public testing::TestWithParam<Threshold> {};
class HighlightThreshold : public testing::TestWithParam<Threshold> {};

TEST_P(LitBodyThreshold, AppearsFromItsSmallestSideOn)
{
    const Threshold &c = GetParam();
    LedSetup lamp = SquareControl(c.smallest - 1, c.type);
    lamp.reflection = false;
    EXPECT_TRUE(AllTransparent(Render(lamp))) << lamp;

    lamp = SquareControl(c.smallest, c.type);
    lamp.reflection = false;
    Pixels p = Render(lamp);
    const int m = Inset(lamp);
    // A 1 x 1 body at (m, m), nothing else.
    EXPECT_GT(p.at(m, m).alpha, 0) << lamp;
    p.data[std::size_t(m * p.width + m)] = BGRAPixelTransparent;
    EXPECT_TRUE(AllTransparent(p)) << lamp;
}

TEST_P(HighlightThreshold, AppearsFromItsSmallestSideOn)
{
    const Threshold &c = GetParam();
    for (int n : {c.smallest - 1, c.smallest}) {
        LedSetup with = SquareControl(n, c.type);
        LedSetup without = with;
        without.reflection = false;
        const Box changed = DiffBox(Render(with), Render(without));
        if (n < c.smallest) {
            EXPECT_TRUE(changed.empty()) << with << ": " << changed;
        } else {
            const int m = Inset(with);
            EXPECT_EQ(changed, (Box{m, m, m, m})) << with; // a 1 x 1 highlight at (m, m)
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sides, LitBodyThreshold,
                         testing::Values(Threshold{"Round", ledRound, 7}, Threshold{"Square", ledSquare, 5}),
                         [](const auto &info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Sides, HighlightThreshold,
                         testing::Values(Threshold{"Round", ledRound, 8}, Threshold{"Square", ledSquare, 6}),
                         [](const auto &info) { return std::string(info.param.name); });

// An unlit lamp is drawn straight into the buffer: a negative radius counts by its size, a zero
// one or a zero-width rectangle draws nothing, crossed corners are put in order.
struct SpotCase {
    const char *name;
    TbgraLedType type;
    int side;
    std::vector<std::pair<int, int>> spot; // the pixels the dark body reaches
    bool solid;                            // whether they are fully covered
};

void PrintTo(const SpotCase &c, std::ostream *os) { *os << c.name; }

class UnlitSpot : public testing::TestWithParam<SpotCase> {};

TEST_P(UnlitSpot, ShowsWhatTheDrawingRulesLeave)
{
    const SpotCase &c = GetParam();
    LedSetup lamp = SquareControl(c.side, c.type);
    lamp.active = false;
    lamp.reflection = false;
    Pixels p = Render(lamp);
    const TBGRAPixel dark = BGRA(0, 51, 0, 255); // clLime darkened by 80 percent
    for (auto [x, y] : c.spot) {
        const TBGRAPixel got = p.at(x, y);
        if (c.solid) {
            EXPECT_EQ(got, dark) << "at (" << x << ", " << y << ")";
        } else {
            EXPECT_GT(got.alpha, 0) << "at (" << x << ", " << y << ")";
            EXPECT_LT(got.alpha, 255) << "at (" << x << ", " << y << ")";
            EXPECT_EQ(got, BGRA(0, 51, 0, got.alpha)) << "at (" << x << ", " << y << ")";
        }
        p.data[std::size_t(y * p.width + x)] = BGRAPixelTransparent;
    }
    EXPECT_TRUE(AllTransparent(p)) << "pixels outside the spot were drawn";
}

INSTANTIATE_TEST_SUITE_P(
    Sides, UnlitSpot,
    testing::Values(
        // Round, m = 3: radius n / 2 - 3.
        SpotCase{"Round1RadiusMinus2p5CoversThePixel", ledRound, 1, {{0, 0}}, true},
        SpotCase{"Round5RadiusMinus0p5AroundTheCentre", ledRound, 5, {{2, 2}}, false},
        SpotCase{"Round6RadiusZeroDrawsNothing", ledRound, 6, {}, false},
        // Square, m = 2: the rectangle (2, 2)-(n - 2, n - 2), corner radii 2 cut to half its size.
        SpotCase{"Square1CrossedCornersCoverThePixel", ledSquare, 1, {{0, 0}}, true},
        SpotCase{"Square3CrossedCornersMakeADot", ledSquare, 3, {{1, 1}, {2, 1}, {1, 2}, {2, 2}}, false},
        SpotCase{"Square4ZeroWidthDrawsNothing", ledSquare, 4, {}, false}),
    [](const auto &info) { return std::string(info.param.name); });

// Every combination of flags on sizes with no room for a lamp renders without a fault, gives a
// buffer of the control's size and, debug marks aside, what the documented layers give.
TEST(DegenerateSizes, RenderEveryStateWithoutFault)
{
    const std::pair<int, int> sizes[] = {{0, 0}, {1, 1}, {1, 200}, {200, 1}, {2, 3}, {3, 2}, {0, 50}, {50, 0}};
    for (auto [w, h] : sizes)
        for (TbgraLedType type : {ledRound, ledSquare})
            for (int flags = 0; flags < 16; ++flags) {
                LedSetup c{w, h, type, bool(flags & 1), bool(flags & 2), bool(flags & 4), clLime, bool(flags & 8)};
                const auto led = MakeLed(c);
                // A buffer without pixels may report either side as 0.
                if (w == 0 || h == 0) {
                    EXPECT_TRUE(BufferOf(*led).Empty()) << c;
                } else {
                    EXPECT_EQ(BufferOf(*led).Width(), w) << c;
                    EXPECT_EQ(BufferOf(*led).Height(), h) << c;
                }
                if (!c.debug) {
                    EXPECT_TRUE(SamePixels(Snap(BufferOf(*led)), DocumentedLamp(c))) << c;
                }
            }
}

} // namespace
} // namespace lamptest
