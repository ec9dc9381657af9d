// The default control with LedType = ledSquare, worked out by hand. s = 2, inset m = 4.
// Glow: lime alpha 255 at (12, 12) fading to 0 at the distance to (0, 18), sqrt(180).
// Body: 16 x 16 at (4, 4), gradient from lime at its centre (8, 8) to black at (24, 24), cut
// out by the rounded rectangle (0, 0)-(16, 16) with corner radii 2. Highlight: 15 x 10 at (4, 4),
// white alpha 160 fading to 0 at y = 6, mask (0.75, 0.5)-(14.25, 9.5) with corner radii 4.

#include "hand_math.h"
#include "highlight_check.h"
#include "lamp_fixture.h"

#include <cmath>

using namespace LedControl;

namespace lamptest {
namespace {

constexpr int kSquareInset = 4;
constexpr int kSquareBodySize = 16;

const Shape kBodyRect = Shape::RoundRect(0, 0, 16, 16, 2, 2).Shifted(kSquareInset, kSquareInset);
const Shape kSquareHighlight = Shape::RoundRect(0.75, 0.5, 14.25, 9.5, 4, 4).Shifted(kSquareInset, kSquareInset);

LedSetup SquareLamp()
{
    LedSetup c = DefaultLamp();
    c.type = ledSquare;
    return c;
}

bool InSquareBodyBitmap(int x, int y)
{
    return x >= kSquareInset && x < kSquareInset + kSquareBodySize && y >= kSquareInset && y < kSquareInset + kSquareBodySize;
}

TEST(DefaultSquareLamp, GlowReachesTheLeftEdgeThreeQuartersDown)
{
    const Pixels p = Render(SquareLamp());
    const double radius = std::sqrt(180.0);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            if (InSquareBodyBitmap(x, y))
                continue;
            const int alpha = GradientAlpha(255, 0, Distance(12, 12, x, y) / radius);
            const TBGRAPixel got = p.at(x, y);
            EXPECT_NEAR(got.alpha, alpha, 1) << "at (" << x << ", " << y << ")";
            if (got.alpha > 0) {
                EXPECT_EQ(got, BGRA(0, 255, 0, got.alpha)) << "at (" << x << ", " << y << ")";
            }
        }
    // Unlike the round lamp's radius 12, this one still glows at the middle of each edge.
    EXPECT_EQ(p.at(0, 0), BGRAPixelTransparent);
    EXPECT_GT(p.at(0, 12).alpha, 20);
    EXPECT_GT(p.at(12, 0).alpha, 20);
}

TEST(DefaultSquareLamp, BodyIsARoundedRectWithSoftLeftAndTopEdges)
{
    LedSetup bare = SquareLamp();
    bare.bright = false;
    bare.reflection = false;
    const Pixels p = Render(bare);

    int covered = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            if (!InSquareBodyBitmap(x, y) || kBodyRect.MissesPixel(x, y)) {
                EXPECT_EQ(p.at(x, y), BGRAPixelTransparent) << "at (" << x << ", " << y << ")";
            } else if (kBodyRect.CoversPixel(x, y)) {
                ++covered;
                const double t = Distance(8, 8, x - kSquareInset, y - kSquareInset) / Distance(8, 8, 24, 24);
                const TBGRAPixel expected = BGRA(0, std::uint8_t(GradientChannel(255, 0, t)), 0, 255);
                EXPECT_TRUE(Near(p.at(x, y), expected))
                    << "at (" << x << ", " << y << "): " << testing::PrintToString(p.at(x, y)) << ", expected "
                    << testing::PrintToString(expected);
            }
        }
    EXPECT_GT(covered, 180);

    // Column 0 and row 0 of the body are half covered, the last column and row fully: half
    // coverage of white over black gives a mask grey of about 169.
    for (auto [x, y] : {std::pair{4, 12}, {12, 4}}) {
        EXPECT_GT(p.at(x, y).alpha, 155) << "at (" << x << ", " << y << ")";
        EXPECT_LT(p.at(x, y).alpha, 185) << "at (" << x << ", " << y << ")";
    }
    EXPECT_EQ(p.at(19, 12).alpha, 255);
    EXPECT_EQ(p.at(12, 19).alpha, 255);
    // Radius 2, not more: body pixel (1, 2) lies wholly inside the corner's arc.
    EXPECT_EQ(p.at(5, 6).alpha, 255);
    EXPECT_EQ(p.at(4, 4), BGRAPixelTransparent);
}

TEST(DefaultSquareLamp, HighlightSpansItsMaskAndFadesOutAtRowSix)
{
    LedSetup plain = SquareLamp();
    plain.reflection = false;
    const Pixels withHighlight = Render(SquareLamp());
    const Pixels without = Render(plain);

    // The mask starts at x = 0.75 and y = 0.5, so the highlight's first column and row stay
    // untouched; its column 14 is covered from 13.5 to 14.25; row 5 has alpha, row 6 none.
    EXPECT_EQ(DiffBox(withHighlight, without), (Box{5, 5, 18, 9}));

    const int checked = ExpectHighlightOverOpaqueBody(withHighlight, without,
                                                      {kSquareInset, kSquareInset, 15, 10, 160, 6.0, kSquareHighlight, kBodyRect});
    EXPECT_GT(checked, 60);
}

} // namespace
} // namespace lamptest
