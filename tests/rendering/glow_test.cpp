// When the glow is drawn, and its shape in a control that is not square.

#include "hand_math.h"
#include "lamp_fixture.h"

using namespace LedControl;

namespace lamptest {
namespace {

struct UnlitCase {
    LedSetup lamp;
    Shape body; // the unlit body, in buffer coordinates
};

void PrintTo(const UnlitCase &c, std::ostream *os) { *os << c.lamp; }

class UnlitLamp : public testing::TestWithParam<UnlitCase> {};

// The glow needs both Active and Bright: unlit, Bright changes nothing.
TEST_P(UnlitLamp, ShowsNoGlowEvenWhenBright)
{
    LedSetup bright = GetParam().lamp;
    bright.active = false;
    bright.bright = true;
    LedSetup dull = bright;
    dull.bright = false;
    const Pixels p = Render(bright);
    EXPECT_TRUE(SamePixels(p, Render(dull))) << bright;

    int outside = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (GetParam().body.MissesPixel(x, y)) {
                ++outside;
                EXPECT_EQ(p.at(x, y), BGRAPixelTransparent) << "at (" << x << ", " << y << ")";
            }
    EXPECT_GT(outside, 100);
}

LedSetup Shaped(int width, int height, TbgraLedType type)
{
    LedSetup c;
    c.width = width;
    c.height = height;
    c.type = type;
    return c;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, UnlitLamp,
    testing::Values(
        // Round: centre ((W - 1) / 2, (H - 1) / 2), radii W / 2 - m and H / 2 - m.
        UnlitCase{Shaped(24, 24, ledRound), Shape::Ellipse(11.5, 11.5, 7, 7)},
        UnlitCase{Shaped(60, 20, ledRound), Shape::Ellipse(29.5, 9.5, 25, 5)},
        // Square: (m, m)-(W - m, H - m) with corner radii m.
        UnlitCase{Shaped(24, 24, ledSquare), Shape::RoundRect(4, 4, 20, 20, 4, 4)},
        UnlitCase{Shaped(88, 12, ledSquare), Shape::RoundRect(3, 3, 85, 9, 3, 3)}));

// 60 x 20, round: s = 2, m = 5. The glow fades out at W / 2 = 30 from (30, 10) in every
// direction, so it reaches past the 10-pixel-high body and is cut off by the top and bottom.
TEST(WideRoundLamp, GlowStaysACircleOfRadiusHalfTheWidth)
{
    const Pixels p = Render(Shaped(60, 20, ledRound));
    int glowOnly = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x) {
            const bool underBody = x >= 5 && x < 55 && y >= 5 && y < 15;
            if (underBody)
                continue;
            ++glowOnly;
            const int alpha = GradientAlpha(240, 0, Distance(30, 10, x, y) / 30);
            EXPECT_NEAR(p.at(x, y).alpha, alpha, 1) << "at (" << x << ", " << y << ")";
            if (p.at(x, y).alpha > 0) {
                EXPECT_EQ(p.at(x, y), BGRA(0, 255, 0, p.at(x, y).alpha)) << "at (" << x << ", " << y << ")";
            }
        }
    EXPECT_GT(glowOnly, 600);
    // Strong on the top edge although the body ends 5 pixels lower: no vertical squeeze.
    EXPECT_GT(p.at(30, 0).alpha, 150);
    // Pixels mirrored through the centre (30, 10) lie at the same distance and match exactly.
    for (auto [dx, dy] : {std::pair{10, 9}, {28, 7}, {29, 0}})
        EXPECT_EQ(p.at(30 - dx, 10 - dy), p.at(30 + dx, 10 + dy)) << "offset (" << dx << ", " << dy << ")";
    EXPECT_EQ(p.at(0, 10), BGRAPixelTransparent);
    EXPECT_GT(p.at(1, 10).alpha, 0);
}

TEST(WideRoundLamp, BodyIsAnEllipseFillingTheInset)
{
    LedSetup bare = Shaped(60, 20, ledRound);
    bare.bright = false;
    bare.reflection = false;
    const Pixels p = Render(bare);
    // The 50 x 10 body at (5, 5) is masked by the ellipse of centre (24.5, 4.5), radii 25 x 5.
    const Shape body = Shape::Ellipse(24.5, 4.5, 25, 5).Shifted(5, 5);
    int covered = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x) {
            const bool inBitmap = x >= 5 && x < 55 && y >= 5 && y < 15;
            if (!inBitmap || body.MissesPixel(x, y)) {
                EXPECT_EQ(p.at(x, y), BGRAPixelTransparent) << "at (" << x << ", " << y << ")";
            } else if (body.CoversPixel(x, y)) {
                ++covered;
                EXPECT_EQ(p.at(x, y).alpha, 255) << "at (" << x << ", " << y << ")";
            }
        }
    EXPECT_GT(covered, 300);
}

} // namespace
} // namespace lamptest
