// The default control, worked out by hand: 24 x 24, round, lit, bright, highlight, clLime.
// s = 24 div 10 = 2, inset m = 5. Glow: lime alpha 240 at (12, 12) fading to 0 at radius 12.
// Body: 14 x 14 at (5, 5), gradient from lime at (7, 7.4667) to black at (21, 21), cut out by the
// circle of centre (6.5, 6.5) and radius 7. Highlight: 13 x 8 at (5, 5), white alpha 128 on its
// top row fading to 0 at y = 4.8, cut out by the ellipse of centre (6.5, 4), radii 5.2 x 3.6.

#include "hand_math.h"
#include "highlight_check.h"
#include "lamp_fixture.h"

using namespace LedControl;

namespace lamptest {
namespace {

constexpr int kRoundInset = 5;
constexpr int kRoundBodySize = 14;

// Both masks in buffer coordinates.
const Shape kBodyCircle = Shape::Ellipse(6.5, 6.5, 7, 7).Shifted(kRoundInset, kRoundInset);
const Shape kHighlightEllipse = Shape::Ellipse(6.5, 4, 5.2, 3.6).Shifted(kRoundInset, kRoundInset);

bool InRoundBodyBitmap(int x, int y)
{
    return x >= kRoundInset && x < kRoundInset + kRoundBodySize && y >= kRoundInset && y < kRoundInset + kRoundBodySize;
}

// The body gradient at buffer pixel (x, y).
int BodyGreen(int x, int y)
{
    const double cx = 7, cy = 14 * 8 / 15.0;
    const double t = Distance(cx, cy, x - kRoundInset, y - kRoundInset) / Distance(cx, cy, 21, 21);
    return GradientChannel(255, 0, t);
}

TEST(DefaultRoundLamp, GlowIsACircleOfRadius12AroundTheCentre)
{
    const Pixels p = Render(DefaultLamp());
    int glowOnly = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            // Pixels no other layer reaches.
            if (InRoundBodyBitmap(x, y) && !(kBodyCircle.MissesPixel(x, y) && kHighlightEllipse.MissesPixel(x, y)))
                continue;
            ++glowOnly;
            const int alpha = GradientAlpha(240, 0, Distance(12, 12, x, y) / 12);
            const TBGRAPixel got = p.at(x, y);
            EXPECT_NEAR(got.alpha, alpha, 1) << "at (" << x << ", " << y << ")";
            if (got.alpha > 0) {
                EXPECT_EQ(got, BGRA(0, 255, 0, got.alpha)) << "at (" << x << ", " << y << ")";
            }
        }
    EXPECT_GT(glowOnly, 300);

    // Radius 12 exactly reaches the middle of each edge; the corners lie beyond.
    for (auto [x, y] : {std::pair{0, 0}, {23, 0}, {0, 23}, {23, 23}, {0, 12}, {12, 0}})
        EXPECT_EQ(p.at(x, y), BGRAPixelTransparent) << "at (" << x << ", " << y << ")";
    for (auto [x, y] : {std::pair{1, 12}, {12, 1}, {23, 12}, {12, 23}})
        EXPECT_GT(p.at(x, y).alpha, 10) << "at (" << x << ", " << y << ")";
}

TEST(DefaultRoundLamp, BodyGradientIsCentredLowInACircleOfRadius7)
{
    LedSetup bare = DefaultLamp();
    bare.bright = false;
    bare.reflection = false;
    const Pixels p = Render(bare);

    int covered = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            if (!InRoundBodyBitmap(x, y) || kBodyCircle.MissesPixel(x, y)) {
                EXPECT_EQ(p.at(x, y), BGRAPixelTransparent) << "at (" << x << ", " << y << ")";
            } else if (kBodyCircle.CoversPixel(x, y)) {
                ++covered;
                EXPECT_TRUE(Near(p.at(x, y), BGRA(0, std::uint8_t(BodyGreen(x, y)), 0, 255)))
                    << "at (" << x << ", " << y << "): " << testing::PrintToString(p.at(x, y)) << ", expected green "
                    << BodyGreen(x, y);
            }
        }
    EXPECT_GT(covered, 100);

    // The brightest pixel is the one nearest the gradient centre, body (7, 7).
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            EXPECT_LE(p.at(x, y).green, p.at(12, 12).green) << "at (" << x << ", " << y << ")";
    EXPECT_GE(p.at(12, 12).green, 250);
    // The centre sits below the middle, so the upper rim is darker than the lower one
    // (body rows 1 and 12 mirror each other about the circle's centre row 6.5).
    EXPECT_LT(p.at(12, 6).green + 5, p.at(12, 17).green);
}

TEST(DefaultRoundLamp, HighlightAddsWhiteOnlyAboveItsFifthRow)
{
    LedSetup plain = DefaultLamp();
    plain.reflection = false;
    const Pixels withHighlight = Render(DefaultLamp());
    const Pixels without = Render(plain);

    // Highlight rows 0..4 are buffer rows 5..9; the mask spans x 1.3..11.7 of the 13 columns.
    const Box changed = DiffBox(withHighlight, without);
    EXPECT_GE(changed.left, 6) << changed;
    EXPECT_LE(changed.right, 17) << changed;
    EXPECT_GE(changed.top, 5) << changed;
    EXPECT_EQ(changed.bottom, 9) << changed; // row 4 still has alpha (t = 4 / 4.8), row 5 none

    const int checked = ExpectHighlightOverOpaqueBody(withHighlight, without,
                                                      {kRoundInset, kRoundInset, 13, 8, 128, 4.8, kHighlightEllipse, kBodyCircle});
    EXPECT_GT(checked, 25);
}

} // namespace
} // namespace lamptest
