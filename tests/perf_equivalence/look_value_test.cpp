// The look is the store's key, so it must hold everything that shows: LEDs that differ in any
// one property that reaches the pixels get different looks and never each other's stored
// pixels; the look made from an LED renders exactly the LED's buffer; and equality and the
// hash see every field of the look.
#include "internals.h"
#include "internals.h"
#include "look_fixture.h"
#include "bgrabitmap.h"
#include "ledlookrender_p.h"
#include "premultiplied_p.h"

#include <QPalette>

#include <functional>

using namespace LedControl;

namespace looktest {
namespace {

constexpr TColor kBaseColour = RGBToColor(0x40, 0x80, 0xC0);

struct PropertyChange {
    const char *name;
    std::function<void(TbgraLedEx &)> change;
    std::function<void(TbgraLedEx &)> prepare;  // made on both LEDs first
};

void PrintTo(const PropertyChange &c, std::ostream *os) { *os << c.name; }

void NoPreparation(TbgraLedEx &) {}

void SystemColour(TbgraLedEx &led)
{
    QPalette palette = led.palette();
    palette.setColor(QPalette::Button, QColor(0x40, 0x80, 0xC0));
    led.setPalette(palette);
    led.SetColor(clBtnFace);
}

const PropertyChange kChanges[] = {
    {"wider", [](TbgraLedEx &led) { led.resize(25, 24); }, NoPreparation},
    {"taller", [](TbgraLedEx &led) { led.resize(24, 25); }, NoPreparation},
    {"square", [](TbgraLedEx &led) { led.SetBgraLedType(ledSquare); }, NoPreparation},
    {"unlit", [](TbgraLedEx &led) { led.SetActive(false); }, NoPreparation},
    {"no glow", [](TbgraLedEx &led) { led.SetBright(false); }, NoPreparation},
    {"no highlight", [](TbgraLedEx &led) { led.SetReflection(false); }, NoPreparation},
    {"debug marks", [](TbgraLedEx &led) { led.SetDebug(true); }, NoPreparation},
    {"red one more", [](TbgraLedEx &led) { led.SetColor(RGBToColor(0x41, 0x80, 0xC0)); }, NoPreparation},
    {"green one more", [](TbgraLedEx &led) { led.SetColor(RGBToColor(0x40, 0x81, 0xC0)); }, NoPreparation},
    {"blue one more", [](TbgraLedEx &led) { led.SetColor(RGBToColor(0x40, 0x80, 0xC1)); }, NoPreparation},
    {"the system colour under another palette",
     [](TbgraLedEx &led) {
         QPalette palette = led.palette();
         palette.setColor(QPalette::Button, QColor(0x40, 0x81, 0xC0));
         led.setPalette(palette);
     },
     SystemColour},
};

// A hidden 24 x 24 LED, lit with glow and highlight, in kBaseColour, prepared, then changed.
std::unique_ptr<TbgraLedEx> LedWith(const PropertyChange &c, bool changed)
{
    LedSetup base;
    base.color = kBaseColour;
    auto led = MakeLed(base);
    c.prepare(*led);
    if (changed)
        c.change(*led);
    led->RenderControl();
    return led;
}

class LookOfEachProperty : public CacheTest, public testing::WithParamInterface<PropertyChange> {};

TEST_P(LookOfEachProperty, GivesAnotherLookAndNeverTheOtherLedsPixels)
{
    const PropertyChange &c = GetParam();
    Uncached();
    const auto expected = AllPixels(BufferOf(*LedWith(c, true)));

    Cached();
    const auto before = LedWith(c, false);  // its look is in the store now
    const auto after = LedWith(c, true);
    EXPECT_NE(AllPixels(BufferOf(*before)), expected) << "the change must show for this case to mean anything";
    EXPECT_NE(LedLookOf(*before, before->BufferSize()), LedLookOf(*after, after->BufferSize()));
    EXPECT_EQ(AllPixels(BufferOf(*after)), expected);
}

INSTANTIATE_TEST_SUITE_P(Properties, LookOfEachProperty, testing::ValuesIn(kChanges));

using LookOfLed = CacheTest;

TEST_F(LookOfLed, RendersExactlyTheLedsBuffer)
{
    Uncached();
    for (const LedSetup &l : ManyLooks()) {
        const auto led = MakeLed(l);
        TBGRABitmap rendered;
        RenderLedLook(LedLookOf(*led, led->BufferSize()), rendered);
        EXPECT_EQ(AllPixels(rendered), AllPixels(BufferOf(*led))) << l;
        // Rendered with its premultiplied form, row by row: the same pixels and their conversion.
        TBGRABitmap both;
        QImage composited;
        RenderLedLook(LedLookOf(*led, led->BufferSize()), both, composited);
        EXPECT_EQ(AllPixels(both), AllPixels(rendered)) << l;
        QImage converted;
        UpdatePremultiplied(rendered, converted);
        EXPECT_EQ(composited, converted) << l;
    }
}

TEST_F(LookOfLed, IsEmptyPastTheBufferLimit)
{
    TbgraLedEx led;
    const TLedLook look = LedLookOf(led, QSize(8192, 4097));
    EXPECT_EQ(look.width, 0);
    EXPECT_EQ(look.height, 0);
    EXPECT_EQ(LedLookOf(led, QSize(8192, 4096)).width, 8192) << "exactly the limit is rendered";
}

struct FieldChange {
    const char *name;
    std::function<void(TLedLook &)> change;
};

void PrintTo(const FieldChange &c, std::ostream *os) { *os << c.name; }

const FieldChange kFieldChanges[] = {
    {"width", [](TLedLook &l) { l.width = 25; }},
    {"height", [](TLedLook &l) { l.height = 25; }},
    {"shape", [](TLedLook &l) { l.shape = TLedLook::Shape::Square; }},
    {"lit", [](TLedLook &l) { l.lit = false; }},
    {"glow", [](TLedLook &l) { l.glow = false; }},
    {"highlight", [](TLedLook &l) { l.highlight = false; }},
    {"debug marks", [](TLedLook &l) { l.debugMarks = true; }},
    {"red", [](TLedLook &l) { l.color.red = 0x41; }},
    {"green", [](TLedLook &l) { l.color.green = 0x81; }},
    {"blue", [](TLedLook &l) { l.color.blue = 0xC1; }},
};

TLedLook BaseLook()
{
    TLedLook look;
    look.width = look.height = 24;
    look.lit = look.glow = look.highlight = true;
    look.color = BGRA(0x40, 0x80, 0xC0);
    return look;
}

class LookFields : public testing::TestWithParam<FieldChange> {};

TEST_P(LookFields, EachOneCountsInEqualityAndHash)
{
    const TLedLook base = BaseLook();
    TLedLook other = base;
    GetParam().change(other);
    EXPECT_NE(base, other);
    EXPECT_FALSE(base == other);
    EXPECT_NE(std::hash<TLedLook>()(base), std::hash<TLedLook>()(other));
}

INSTANTIATE_TEST_SUITE_P(Fields, LookFields, testing::ValuesIn(kFieldChanges));

// Only red, green and blue of the colour count: the alpha is not drawn, so it is not compared.
TEST(LookEquality, IgnoresTheColoursAlpha)
{
    const TLedLook base = BaseLook();
    TLedLook other = base;
    other.color.alpha = 0;
    EXPECT_EQ(base, other);
    EXPECT_EQ(std::hash<TLedLook>()(base), std::hash<TLedLook>()(other));

    TBGRABitmap a, b;
    RenderLedLook(base, a);
    RenderLedLook(other, b);
    EXPECT_EQ(AllPixels(a), AllPixels(b));
}

} // namespace
} // namespace looktest
