// Darken(C, P): each of red, green and blue less round(v * P / 100), halves away from zero;
// always opaque.

#include "lamp_fixture.h"

#include "bgraexutils_p.h"

using namespace LedControl;

namespace lamptest {
namespace {

struct DarkenCase {
    const char *name;
    TColor color;
    quint8 percent;
    TBGRAPixel expected;
};

void PrintTo(const DarkenCase &c, std::ostream *os) { *os << c.name; }

class DarkenTable : public testing::TestWithParam<DarkenCase> {};

TEST_P(DarkenTable, GivesTheDocumentedPixel)
{
    const DarkenCase &c = GetParam();
    EXPECT_EQ(Darken(c.color, c.percent), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Colours, DarkenTable,
    testing::Values(
        // The unlit lamp's 80 percent leaves a fifth: 255 - 204 = 51.
        DarkenCase{"WhiteBy80", clWhite, 80, BGRA(51, 51, 51, 255)},
        DarkenCase{"LimeBy80", clLime, 80, BGRA(0, 51, 0, 255)},
        DarkenCase{"AquaBy80", clAqua, 80, BGRA(0, 51, 51, 255)},
        DarkenCase{"WhiteBy0", clWhite, 0, BGRA(255, 255, 255, 255)},
        DarkenCase{"LimeBy0", clLime, 0, BGRA(0, 255, 0, 255)},
        DarkenCase{"AquaBy0", clAqua, 0, BGRA(0, 255, 255, 255)},
        DarkenCase{"WhiteBy100", clWhite, 100, BGRA(0, 0, 0, 255)},
        DarkenCase{"LimeBy100", clLime, 100, BGRA(0, 0, 0, 255)},
        DarkenCase{"AquaBy100", clAqua, 100, BGRA(0, 0, 0, 255)},
        // Exact halves: 1 * 50 / 100 = 0.5 removes 1, 5 * 50 / 100 = 2.5 removes 3,
        // 25 * 90 / 100 = 22.5 removes 23 (halves to even would remove 0, 2 and 22).
        DarkenCase{"HalvesAwayFromZeroBy50", RGBToColor(1, 5, 0), 50, BGRA(0, 2, 0, 255)},
        DarkenCase{"HalvesAwayFromZeroBy90", RGBToColor(25, 0, 0), 90, BGRA(2, 0, 0, 255)},
        // Below the half: 200 * 33 / 100 = 66 exactly, 7 * 33 / 100 = 2.31 removes 2.
        DarkenCase{"RoundsToNearest", RGBToColor(200, 7, 100), 33, BGRA(134, 5, 67, 255)},
        // Special values resolve before darkening: clDefault is black.
        DarkenCase{"DefaultIsBlack", clDefault, 0, BGRA(0, 0, 0, 255)}),
    [](const testing::TestParamInfo<DarkenCase> &info) { return std::string(info.param.name); });

// A resolved colour darkens the same way whatever its alpha: the result is always opaque.
TEST(DarkenPixel, IgnoresTheAlphaOfTheColour)
{
    for (const std::uint8_t alpha : {0, 1, 128, 255})
        EXPECT_EQ(Darken(BGRA(200, 7, 100, alpha), 33), BGRA(134, 5, 67, 255)) << int(alpha);
}

} // namespace
} // namespace lamptest
