#include "gamma.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

using namespace LedControl;

namespace {

// The curve recomputed independently with pow(): f = 65535 / 255^1.7.
const double kF = 65535.0 / std::pow(255.0, 1.7);

long RefExpansion(int j) { return std::lround(std::pow(double(j), 1.7) * kF); }
long RefThreshold(int j) { return std::lround(kF * std::pow(j + 0.5, 1.7)); }

TEST(GammaExpansion, MatchesPowerLawForEveryLevel)
{
    for (int j = 0; j < 256; ++j)
        EXPECT_EQ(GammaExpansion(std::uint8_t(j)), RefExpansion(j)) << "level " << j;
}

TEST(GammaExpansion, HandComputedAnchors)
{
    EXPECT_EQ(GammaExpansion(0), 0);
    EXPECT_EQ(GammaExpansion(255), 65535);
    // 1^1.7 * f = 5.31..., 128^1.7 * f = 20304.8...
    EXPECT_EQ(GammaExpansion(1), 5);
    EXPECT_EQ(GammaExpansion(128), 20305);
}

TEST(GammaThreshold, MatchesHalfLevelFormula)
{
    for (int j = 0; j < 255; ++j)
        EXPECT_EQ(GammaThreshold(std::uint8_t(j)), std::uint32_t(RefThreshold(j))) << "between " << j << " and "
                                                                                 << j + 1;
}

TEST(GammaCompression, RoundTripsEveryLevel)
{
    for (int j = 0; j < 256; ++j)
        EXPECT_EQ(GammaCompression(GammaExpansion(std::uint8_t(j))), j) << "level " << j;
}

// Every 16-bit value lands on the level whose thresholds enclose it. Which side a value exactly
// on a threshold falls is not pinned down, so that one value may go either way.
TEST(GammaCompression, EveryLinearValueFallsBetweenItsThresholds)
{
    int level = 0;
    for (long v = 0; v <= 65535; ++v) {
        while (level < 255 && v > RefThreshold(level))
            ++level;
        const int got = GammaCompression(std::uint16_t(v));
        if (level < 255 && v == RefThreshold(level)) {
            EXPECT_TRUE(got == level || got == level + 1) << "value " << v << " gave " << got;
        } else {
            ASSERT_EQ(got, level) << "value " << v;
        }
    }
}

} // namespace
