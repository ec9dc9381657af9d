// Inputs the fuzzers (fuzz/) found faults with, reduced to the calls that showed them.

#include "robustness_util.h"

#include "caught_warnings.h"

#include <gtest/gtest.h>

#include <climits>

using namespace LedControl;

using namespace robustness;

namespace {

constexpr TBGRAPixel kInk = BGRA(255, 0, 0, 255);

TBGRAPixel Xored(TBGRAPixel p)
{
    return BGRA(p.red ^ kInk.red, p.green ^ kInk.green, p.blue ^ kInk.blue, p.alpha ^ kInk.alpha);
}

// An outline spanning the whole int range vertically: its height was computed in int and
// overflowed, so the sides were skipped (and the sanitizers reported undefined behaviour).
TEST(FuzzRegression, XorRectangleSpanningTheIntRange)
{
    const TBGRAPixel base = BGRA(10, 20, 30, 40);
    TBGRABitmap bmp(6, 4, base);
    bmp.XorRectangle(1, INT_MIN, 4, INT_MAX, kInk);
    for (int y = 0; y < bmp.Height(); ++y)
        for (int x = 0; x < bmp.Width(); ++x)
            EXPECT_EQ(bmp.GetPixel(x, y), x == 1 || x == 3 ? Xored(base) : base) << x << ", " << y;
}

// fuzz_qml: a string with a NUL, written into the words as it was, cut the warning at the NUL,
// so the reason never reached the log. Control characters are written as escapes now.
TEST(FuzzRegression, AStringWithANulIsNamedWholeInTheWords)
{
    TbgraLedEx led;
    WarningCatcher catcher;
    led.setProperty("stateMap", QVariantMap{{"1", QVariantMap{{"active", QStringLiteral("a%1b").arg(QChar(0))}}}});
    ASSERT_EQ(Warnings().size(), 1);
    EXPECT_TRUE(Warnings().front().endsWith(QStringLiteral("state 1: active is true or false, not \"a\\u0000b\": map refused")))
        << Warnings().front().toStdString();
    EXPECT_TRUE(led.stateMap().IsEmpty());
}

} // namespace
