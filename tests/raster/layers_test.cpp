// Drawing a stack of layers row by row leaves exactly the pixels of the separate steps: the
// gradient picture, its mask, ApplyMask and PutImage for each gradient layer, the antialiased
// fill for each fill layer.
#include "colormixer.h"
#include "layers.h"
#include "raster_test_util.h"
#include "same_as_steps.h"

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace LedControl;

namespace rastertest {
namespace {

std::string Text(TBGRAPixel p)
{
    return testing::PrintToString(p);
}

// Random stacks over a target with every kind of pixel, including translucent ones.
TEST(Layers, RandomStacksMatchTheSteps)
{
    std::mt19937 random(20261216);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    auto integer = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    // Coordinates on whole, half and arbitrary positions: each takes other paths.
    auto coordinate = [&](double lo, double hi) {
        const double v = uniform(lo, hi);
        switch (integer(0, 2)) {
        case 0: return std::round(v);
        case 1: return std::round(v * 2) / 2;
        default: return v;
        }
    };
    auto colour = [&] {
        static const std::uint8_t alphas[] = {0, 255, 255, 128, 1, 254, 240};
        const std::uint8_t alpha = integer(0, 2) == 0 ? std::uint8_t(integer(0, 255)) : alphas[integer(0, 6)];
        return BGRA(std::uint8_t(integer(0, 255)), std::uint8_t(integer(0, 255)), std::uint8_t(integer(0, 255)),
                    alpha);
    };
    for (int round = 0; round < 400; ++round) {
        const int W = integer(1, 70), H = integer(1, 70);
        std::vector<TLayer> layers;
        const int count = integer(1, 4);
        for (int k = 0; k < count; ++k) {
            TLayerShape shape;
            const int w = integer(-2, W + 6), h = integer(-2, H + 6);
            const double sw = std::max(w, 1), sh = std::max(h, 1);
            switch (integer(0, 2)) {
            case 0:
                shape = TLayerShape::Ellipse(coordinate(-2, sw + 2), coordinate(-2, sh + 2), coordinate(0, sw),
                                             coordinate(0, sh));
                break;
            case 1:
                shape = TLayerShape::RoundRect(coordinate(-3, sw), coordinate(-3, sh), coordinate(0, sw + 3),
                                               coordinate(0, sh + 3), coordinate(0, sw / 2), coordinate(0, sh / 2));
                break;
            default:
                break;
            }
            if (integer(0, 3) == 0) {
                if (shape.kind != TLayerShape::Kind::None)
                    layers.push_back(TLayer::Fill(shape, colour()));
                continue;
            }
            const auto type = integer(0, 1) ? TGradientType::gtRadial : TGradientType::gtLinear;
            const TBGRAPixel c1 = colour();
            // Same-colour ends (a glow) and opaque ends (a body) are the common lamp cases.
            TBGRAPixel c2 = colour();
            if (integer(0, 3) == 0) {
                c2 = c1;
                c2.alpha = std::uint8_t(integer(0, 255));
            }
            layers.push_back(TLayer::Gradient(integer(-10, W + 2), integer(-10, H + 2), w, h, c1, c2, type,
                                              {coordinate(-5, sw + 5), coordinate(-5, sh + 5)},
                                              {coordinate(-2 * sw, 2 * sw), coordinate(-2 * sh, 2 * sh)}, shape));
        }
        SCOPED_TRACE(testing::Message() << "round " << round << " target " << W << "x" << H);
        if (integer(0, 1))
            ExpectSameAsSteps(PatternBitmap(W, H), layers);
        else
            ExpectSameAsSteps(TBGRABitmap(W, H), layers);
        if (HasFailure())
            return;
    }
}

// Gradients long enough that colours repeat over many pixels, so runs are found and filled
// rather than worked out: every channel, both directions, centres inside and outside.
TEST(Layers, LongGradientRunsMatchTheSteps)
{
    struct Case {
        TGradientType type;
        TPointF o1, o2;
    };
    const Case cases[] = {
        {TGradientType::gtRadial, {300, 150}, {0, 150}},
        {TGradientType::gtRadial, {-40.25, 77.5}, {900, 10}},
        {TGradientType::gtRadial, {150.5, 150}, {150.5, 149.9}},
        {TGradientType::gtLinear, {0, 0}, {600, 0}},
        {TGradientType::gtLinear, {599, 299}, {-3, 7}},
        {TGradientType::gtLinear, {10, 0}, {10, 300}},
    };
    for (const Case &c : cases)
        for (auto [c1, c2] : {std::pair{BGRA(0, 0, 0), BGRA(255, 255, 255)}, {BGRA(255, 10, 200, 255), BGRA(3, 250, 9, 0)},
                              {BGRA(90, 90, 90, 240), BGRA(90, 90, 90, 0)}}) {
            const std::vector<TLayer> layers{
                TLayer::Gradient(0, 0, 600, 300, c1, c2, c.type, c.o1, c.o2),
                TLayer::Gradient(-20, 10, 640, 260, c2, c1, c.type, c.o1, c.o2,
                                 TLayerShape::Ellipse(320, 130, 300, 120)),
            };
            ExpectSameAsSteps(PatternBitmap(600, 300), layers);
        }
}

// A gradient 65536 pixels long from a centre on a half pixel: distances from the centre are
// whole numbers and a half, so t * 65536 falls exactly halfway between two colour indexes and
// rounds to the even one. Pixels then sit exactly on the boundaries between colours.
TEST(Layers, PixelsExactlyOnColourBoundariesMatchTheSteps)
{
    for (auto [c1, c2] : {std::pair{BGRA(0, 0, 0), BGRA(255, 255, 255)}, {BGRA(255, 128, 0, 255), BGRA(0, 128, 255, 0)}}) {
        const std::vector<TLayer> layers{TLayer::Gradient(0, 0, 66000, 2, c1, c2, TGradientType::gtRadial,
                                                          {0.5, 0}, {65536.5, 0})};
        ExpectSameAsSteps(TBGRABitmap(66000, 2), layers);
    }
}

// The mixer at every colour index against the mixing rule as written.
TEST(Layers, ColourMixerMatchesTheRuleAtEveryIndex)
{
    const std::pair<TBGRAPixel, TBGRAPixel> pairs[] = {
        {BGRA(0, 255, 0, 255), BGRA(0, 0, 0, 255)},    {BGRA(40, 220, 90, 240), BGRA(40, 220, 90, 0)},
        {BGRA(255, 255, 255, 128), BGRA(255, 255, 255, 0)}, {BGRA(3, 250, 9, 0), BGRA(255, 10, 200, 255)},
        {BGRA(77, 77, 77, 77), BGRA(77, 77, 77, 77)},  {BGRA(0, 1, 254, 1), BGRA(1, 0, 255, 254)},
    };
    for (const auto &[c1, c2] : pairs) {
        const ColorMixer mixer(c1, c2);
        for (std::uint32_t q = 0; q <= 65536; ++q) {
            const std::uint64_t p = 65536 - q;
            auto channel = [&](std::uint8_t a, std::uint8_t b) {
                return GammaCompression(std::uint16_t(
                    (GammaExpansion(a) * p + std::uint64_t(GammaExpansion(b)) * q + 32768) >> 16));
            };
            const std::uint64_t alpha16 = (c1.alpha * 257 * p + c2.alpha * 257 * std::uint64_t(q) + 32768) >> 16;
            const TBGRAPixel expected = BGRA(channel(c1.red, c2.red), channel(c1.green, c2.green),
                                             channel(c1.blue, c2.blue), std::uint8_t(alpha16 >> 8));
            ASSERT_EQ(mixer.Mix(q), expected) << "q " << q << " from " << Text(c1) << " to " << Text(c2);
        }
    }
}

// Positions become colour indexes by rounding t * 65536 to nearest, halves to even; anything
// at or below 0 (NaN too) is the first colour and anything at or above 1 the last.
TEST(Layers, PositionsQuantizeToNearestIndexWithHalvesToEven)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::pair<double, std::uint32_t> cases[] = {
        {nan, 0},          {-inf, 0},         {-1, 0},           {-0.0, 0},         {0, 0},
        {0.5 / 65536, 0},  {1.5 / 65536, 2},  {2.5 / 65536, 2},  {2.25 / 65536, 2}, {0.5, 32768},
        {65535.5 / 65536, 65536}, {1, 65536}, {1.0000001, 65536}, {inf, 65536},
    };
    for (const auto &[t, q] : cases)
        EXPECT_EQ(ColorMixer::Quantize(t), q) << "t = " << t;
}

// Radial pictures whose centre lies beside the part of them on the target, left and right,
// on whole and half columns, with few colour steps so that rows are walked step by step. (A
// centre to the right of the visible part once sent the mirrored walk past the row's end.)
TEST(Layers, RadialCentresBesideTheVisiblePartMatchTheSteps)
{
    const TBGRAPixel c1 = BGRA(90, 200, 40, 12), c2 = BGRA(90, 200, 40, 0);
    for (const double cx : {150.0, 150.5, 70.0, -30.0, -30.5, 0.0, 59.0, 60.0})
        for (const int x : {0, -50}) {
            SCOPED_TRACE(testing::Message() << "centre " << cx << ", picture at " << x);
            ExpectSameAsSteps(PatternBitmap(60, 40), {TLayer::Gradient(x, 0, 200, 40, c1, c2, TGradientType::gtRadial,
                                                                       {cx, 20}, {cx - 90, 20})});
        }
}

// Stacks that agree in everything but the size of the grid or picture, drawn one after another,
// each get their own pixels: nothing of one drawing leaks into the next.
TEST(Layers, DrawingsOfOneGeometryInOtherSizesKeepTheirOwnPixels)
{
    const TBGRAPixel inner = BGRA(200, 60, 30, 230), outer = BGRA(20, 90, 200, 40);
    auto stack = [&](int w, int h) {
        return std::vector<TLayer>{
            TLayer::Gradient(0, 0, w, h, inner, outer, TGradientType::gtRadial, {12, 12}, {24, 12}),
            TLayer::Fill(TLayerShape::Ellipse(9, 8, 9, 8), BGRA(10, 200, 90, 255)),
            TLayer::Gradient(2, 1, w, h, inner, BGRABlack, TGradientType::gtRadial, {12, 12}, {30, 30},
                             TLayerShape::RoundRect(1, 1, 20, 20, 4, 4)),
        };
    };
    // Each stack twice in a row, and the whole series twice.
    for (int pass = 0; pass < 2; ++pass)
        for (auto [w, h] : {std::pair{24, 14}, {14, 24}, {24, 24}, {10, 9}, {24, 14}})
            for (int again = 0; again < 2; ++again) {
                SCOPED_TRACE(testing::Message() << w << "x" << h);
                ExpectSameAsSteps(PatternBitmap(w + 3, h + 2), stack(w, h));
            }
    // A large picture seen through a small target, at several offsets.
    for (const int x : {-90, -185, 0, 0})
        ExpectSameAsSteps(PatternBitmap(20, 16),
                          {TLayer::Gradient(x, -70, 200, 190, inner, outer, TGradientType::gtRadial, {100.3, 90.6},
                                            {10, 5})});
}

// Degenerate or enormous geometry and long stacks drawn row by row still
// gives the steps' pixels, and nothing crashes.
TEST(Layers, AnyInputMatchesTheSteps)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const TBGRAPixel a = BGRA(200, 30, 60, 200), b = BGRA(10, 250, 40, 255);
    const TLayerShape disc = TLayerShape::Ellipse(10, 10, 8, 6);
    std::vector<std::vector<TLayer>> stacks{
        {TLayer::Gradient(0, 0, 20, 20, a, b, TGradientType::gtRadial, {5, 5}, {5, 5}, disc)},
        {TLayer::Gradient(0, 0, 20, 20, a, b, TGradientType::gtLinear, {5, 5}, {5, 5})},
        {TLayer::Gradient(0, 0, 20, 20, a, b, TGradientType::gtRadial, {nan, 5}, {1, 5}, disc)},
        {TLayer::Gradient(0, 0, 20, 20, a, b, TGradientType::gtLinear, {0, 0}, {inf, 3})},
        {TLayer::Gradient(0, 0, 20, 20, a, b, TGradientType::gtRadial, {1e300, 0}, {-1e300, 1})},
        {TLayer::Fill(TLayerShape::Ellipse(nan, 3, 4, 4), a), TLayer::Fill(TLayerShape::RoundRect(0, 0, inf, 9, 1, 1), b)},
        {TLayer::Fill(TLayerShape::Ellipse(10, 10, 0, 4), a), TLayer::Fill({}, b)},
        {TLayer::Gradient(0, 0, 0, 20, a, b, TGradientType::gtRadial, {5, 5}, {9, 9}),
         TLayer::Gradient(0, 0, 20, -4, a, b, TGradientType::gtRadial, {5, 5}, {9, 9})},
        {TLayer::Gradient(std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 20, 20, a, b,
                          TGradientType::gtRadial, {5, 5}, {9, 9})},
        // A picture at the most negative position lies wholly above or left of any target.
        {TLayer::Gradient(0, std::numeric_limits<int>::min(), 20, 20, a, b, TGradientType::gtLinear, {5, 0}, {5, 9}),
         TLayer::Gradient(std::numeric_limits<int>::min(), 0, 20, 20, a, b, TGradientType::gtRadial, {5, 5}, {9, 9},
                          disc)},
        {TLayer::Gradient(-2000000, 3, 2000030, 10, a, b, TGradientType::gtLinear, {0, 0}, {2000030, 0})},
    };
    std::vector<TLayer> many;
    for (int k = 0; k < 19; ++k)
        many.push_back(k % 3 ? TLayer::Fill(TLayerShape::Ellipse(k, 20 - k, 5 + k, 3), BGRA(std::uint8_t(k * 13), 0, 90, std::uint8_t(20 + k * 12)))
                             : TLayer::Gradient(k - 5, k / 2, 25, 18, a, b, TGradientType::gtRadial, {k * 0.5, 9}, {0, 0}, disc));
    stacks.push_back(many);
    for (const auto &stack : stacks) {
        ExpectSameAsSteps(PatternBitmap(24, 21), stack);
        ExpectSameAsSteps(TBGRABitmap(0, 0), stack);
    }
}

} // namespace
} // namespace rastertest
