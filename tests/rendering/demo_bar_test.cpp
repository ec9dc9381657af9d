// The demonstration window's LED, worked out by hand: 88 x 12, square, no glow, highlight,
// clAqua. s = 1, inset m = 3. Lit body: 82 x 6 at (3, 3), gradient from aqua at (41, 3) to
// black at (123, 9), mask (0, 0)-(82, 6) with corner radii 1.5. Highlight: 81 x 3 at (3, 3),
// white alpha 160 fading to 0 at y = 1.8, mask (4.05, 0.15)-(76.95, 2.85) with corner radii 3.
// Unlit body: the rounded rectangle (3, 3)-(85, 9), corner radii 3, in (0, 51, 51, 255).

#include "hand_math.h"
#include "highlight_check.h"
#include "lamp_fixture.h"

using namespace LedControl;

namespace lamptest {
namespace {

constexpr int kBarInset = 3;
const TBGRAPixel kDarkAqua = BGRA(0, 51, 51, 255);

const Shape kLitBody = Shape::RoundRect(0, 0, 82, 6, 1.5, 1.5).Shifted(kBarInset, kBarInset);
const Shape kUnlitBody = Shape::RoundRect(3, 3, 85, 9, 3, 3);
const Shape kBarHighlight = Shape::RoundRect(4.05, 0.15, 76.95, 2.85, 3, 3).Shifted(kBarInset, kBarInset);

LedSetup Without(LedSetup c, bool active)
{
    c.active = active;
    c.reflection = false;
    return c;
}

TEST(DemoBar, LitBodyHasNoGlowAndItsBrightestPointAtTheTopMiddle)
{
    const Pixels p = Render(Without(DemoBar(), true));
    int covered = 0;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 88; ++x) {
            if (x < 3 || x > 84 || y < 3 || y > 8) {
                EXPECT_EQ(p.at(x, y), BGRAPixelTransparent) << "at (" << x << ", " << y << ")";
            } else if (kLitBody.CoversPixel(x, y)) {
                ++covered;
                const double t = Distance(41, 3, x - kBarInset, y - kBarInset) / Distance(41, 3, 123, 9);
                const auto level = std::uint8_t(GradientChannel(255, 0, t));
                EXPECT_TRUE(Near(p.at(x, y), BGRA(0, level, level, 255)))
                    << "at (" << x << ", " << y << "): " << testing::PrintToString(p.at(x, y)) << ", expected level "
                    << int(level);
            }
        }
    EXPECT_GT(covered, 350);
    EXPECT_EQ(p.at(44, 6), BGRA(0, 255, 255, 255));
}

TEST(DemoBar, LitHighlightCoversRowsThreeAndFourOnly)
{
    const Pixels withHighlight = Render(DemoBar());
    const Pixels without = Render(Without(DemoBar(), true));

    // Highlight column 4 (buffer 7) is touched only by the corner arc, column 77 (buffer 80)
    // likewise; such slivers may round to nothing, so either neighbour may bound the change.
    const Box changed = DiffBox(withHighlight, without);
    EXPECT_EQ(changed.top, 3) << changed;
    EXPECT_EQ(changed.bottom, 4) << changed;
    EXPECT_GE(changed.left, 7) << changed;
    EXPECT_LE(changed.left, 8) << changed;
    EXPECT_GE(changed.right, 79) << changed;
    EXPECT_LE(changed.right, 80) << changed;

    const int checked = ExpectHighlightOverOpaqueBody(withHighlight, without,
                                                      {kBarInset, kBarInset, 81, 3, 160, 1.8, kBarHighlight, kLitBody});
    EXPECT_GT(checked, 60);
}

TEST(DemoBar, UnlitBodyIsDarkAquaWithTheHighlightStillOnIt)
{
    LedSetup unlit = DemoBar();
    unlit.active = false;
    const Pixels p = Render(unlit);
    const Pixels bare = Render(Without(DemoBar(), false));

    int dark = 0;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 88; ++x) {
            if (kUnlitBody.MissesPixel(x, y)) {
                EXPECT_EQ(p.at(x, y), BGRAPixelTransparent) << "at (" << x << ", " << y << ")";
            } else if (y >= 5 && kUnlitBody.CoversPixel(x, y)) {
                // Below the highlight's second row nothing covers the dark body.
                ++dark;
                EXPECT_EQ(p.at(x, y), kDarkAqua) << "at (" << x << ", " << y << ")";
            }
        }
    EXPECT_GT(dark, 200);
    for (int x = 0; x < 88; ++x)
        for (int y : {0, 1, 2, 10, 11})
            EXPECT_EQ(p.at(x, y), BGRAPixelTransparent) << "at (" << x << ", " << y << ")";

    const Box changed = DiffBox(p, bare);
    EXPECT_EQ(changed.top, 3) << changed;
    EXPECT_EQ(changed.bottom, 4) << changed;
    const int checked = ExpectHighlightOverOpaqueBody(p, bare, {kBarInset, kBarInset, 81, 3, 160, 1.8, kBarHighlight, kUnlitBody});
    EXPECT_GT(checked, 60);
    EXPECT_GT(p.at(44, 4).red, 40); // white over (0, 51, 51): visibly lighter
}

} // namespace
} // namespace lamptest
