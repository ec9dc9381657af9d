#pragma once

/**
 * @file
 * The control's colour value TColor, its named constants (`clRed`, `clBtnFace`, ...) and the
 * conversions between it, QColor and text.
 */

#include "ledcontrolcore_global.h"

#include <QMetaType>
#include <QRgb>
#include <QtGlobal>

#include <type_traits>

class QColor;
class QPalette;
class QString;

/**
 * A colour value: bits 0-7 red, 8-15 green, 16-23 blue ($BBGGRR). Values with bits above 23 set
 * are special and resolve to plain red, green and blue before use: a system colour (top bit set,
 * index in the low byte) becomes the palette's colour for that index; clDefault and clNone
 * become black.
 *
 * A type of its own, so that nothing becomes a colour by accident: Qt::red is not the value 7,
 * and an int counter or an unrelated enum does not compile where a colour is expected.
 *
 * A number written as a constant is a colour value in C++20 (`TColor c = 0x00FF00;`), checked
 * while compiling: a constant that is none ($BBGGRR, a system colour, clNone or clDefault), such
 * as a QRgb (0xFFFF0000), does not compile. A value known only at run time says so with
 * TColor::FromValue(). In C++17, which cannot check a constant, write the cl constants,
 * LedControl::RGBToColor() or FromValue(); the LED's SetColor() also takes a number there,
 * refusing one that is no colour value at run time.
 */
class TColor {
public:
    /** clBlack. */
    constexpr TColor() noexcept = default;
#if defined(__cpp_consteval)
    /**
     * C++20: a constant colour value, checked while compiling. A constant that is no colour
     * value stops the build naming NotAColourValue_use_BBGGRR_or_a_cl_constant; a number known
     * only at run time is not a constant: write TColor::FromValue(n).
     */
    consteval TColor(quint32 value) noexcept
        : value_(IsColorValue(value) ? value : NotAColourValue_use_BBGGRR_or_a_cl_constant(value))
    {
    }
    /**
     * C++20: a number in a variable is known only at run time, so it is no constant colour
     * value; the compiler's refusal names the call that takes it: TColor::FromValue(n).
     */
    template <typename NumberKnownOnlyAtRunTime_write_TColor_FromValue,
              typename std::enable_if<std::is_integral<NumberKnownOnlyAtRunTime_write_TColor_FromValue>::value
                                          && !std::is_const<NumberKnownOnlyAtRunTime_write_TColor_FromValue>::value
                                          && !std::is_same<NumberKnownOnlyAtRunTime_write_TColor_FromValue, bool>::value,
                                      int>::type = 0>
    TColor(NumberKnownOnlyAtRunTime_write_TColor_FromValue &) = delete;
#endif
    /** Enums (Qt::GlobalColor among them), booleans and fractions are not colour values. */
    template <typename T, typename std::enable_if<std::is_enum<T>::value || std::is_floating_point<T>::value
                                                      || std::is_same<T, bool>::value,
                                                  int>::type = 0>
    TColor(T) = delete;

    /** Any number as a colour value, unchecked: for a value known only at run time. */
    static constexpr TColor FromValue(quint32 value) noexcept
    {
        TColor color;
        color.value_ = value;
        return color;
    }
    /** The number: $BBGGRR or a special value. */
    constexpr quint32 Value() const noexcept { return value_; }

    /** True for the numbers that mean a colour: $BBGGRR, a system colour, clNone or clDefault. */
    static constexpr bool IsColorValue(quint32 value) noexcept
    {
        return value <= 0xFFFFFF || (value & 0xFFFFFF00) == 0x80000000 || value == 0x1FFFFFFF
            || value == 0x20000000;
    }

    /** The same number. */
    friend constexpr bool operator==(TColor a, TColor b) noexcept { return a.value_ == b.value_; }
    /** Another number. */
    friend constexpr bool operator!=(TColor a, TColor b) noexcept { return a.value_ != b.value_; }

private:
    // Not constexpr: reaching it while compiling a constant stops the build, and its name says why.
    static quint32 NotAColourValue_use_BBGGRR_or_a_cl_constant(quint32 value) noexcept { return value; }

    quint32 value_ = 0;
};

/**
 * The named colours, listed once: `X(Name, value)` for each. They are the constants `clName`
 * below, and the names LedControl::StringToColor() reads ("clLime", "Lime", "lime").
 *
 * | constant | value | | constant | value |
 * |---|---|---|---|---|
 * | clBlack | $000000 | | clRed | $0000FF |
 * | clMaroon | $000080 | | clLime | $00FF00 |
 * | clGreen | $008000 | | clYellow | $00FFFF |
 * | clOlive | $008080 | | clBlue | $FF0000 |
 * | clNavy | $800000 | | clFuchsia | $FF00FF |
 * | clPurple | $800080 | | clAqua | $FFFF00 |
 * | clTeal | $808000 | | clWhite | $FFFFFF |
 * | clGray | $808080 | | clNone | $1FFFFFFF (black) |
 * | clSilver | $C0C0C0 | | clDefault | $20000000 (black) |
 *
 * The system colours (clSystemColor and an index, resolved through the palette): clScrollBar (0),
 * clBackground, clActiveCaption, clInactiveCaption, clMenu, clWindow, clWindowFrame, clMenuText,
 * clWindowText, clCaptionText, clActiveBorder, clInactiveBorder, clAppWorkspace, clHighlight,
 * clHighlightText, clBtnFace (15), clBtnShadow, clGrayText, clBtnText, clInactiveCaptionText,
 * clBtnHighlight, cl3DDkShadow, cl3DLight, clInfoText, clInfoBk (24).
 */
#define LEDCONTROL_NAMED_COLOURS(X)                                                                        \
    X(Black, 0x000000) X(Maroon, 0x000080) X(Green, 0x008000) X(Olive, 0x008080) X(Navy, 0x800000)       \
    X(Purple, 0x800080) X(Teal, 0x808000) X(Gray, 0x808080) X(Silver, 0xC0C0C0) X(Red, 0x0000FF)         \
    X(Lime, 0x00FF00) X(Yellow, 0x00FFFF) X(Blue, 0xFF0000) X(Fuchsia, 0xFF00FF) X(Aqua, 0xFFFF00)       \
    X(White, 0xFFFFFF) X(None, 0x1FFFFFFF) X(Default, 0x20000000)                                         \
    X(ScrollBar, 0x80000000) X(Background, 0x80000001) X(ActiveCaption, 0x80000002)                      \
    X(InactiveCaption, 0x80000003) X(Menu, 0x80000004) X(Window, 0x80000005) X(WindowFrame, 0x80000006)  \
    X(MenuText, 0x80000007) X(WindowText, 0x80000008) X(CaptionText, 0x80000009)                         \
    X(ActiveBorder, 0x8000000A) X(InactiveBorder, 0x8000000B) X(AppWorkspace, 0x8000000C)                \
    X(Highlight, 0x8000000D) X(HighlightText, 0x8000000E) X(BtnFace, 0x8000000F) X(BtnShadow, 0x80000010) \
    X(GrayText, 0x80000011) X(BtnText, 0x80000012) X(InactiveCaptionText, 0x80000013)                    \
    X(BtnHighlight, 0x80000014) X(3DDkShadow, 0x80000015) X(3DLight, 0x80000016) X(InfoText, 0x80000017) \
    X(InfoBk, 0x80000018)

/// @cond CONSTANTS_LISTED_ABOVE
#define LEDCONTROL_DEFINE_COLOUR(name, value) inline constexpr TColor cl##name = TColor::FromValue(value);
LEDCONTROL_NAMED_COLOURS(LEDCONTROL_DEFINE_COLOUR)
#undef LEDCONTROL_DEFINE_COLOUR
/// @endcond

/** The bit that makes a colour value a system colour; the low byte is its index. */
inline constexpr quint32 clSystemColor = 0x80000000;

namespace LedControl {

/** The colour value of red, green and blue. */
constexpr TColor RGBToColor(quint8 red, quint8 green, quint8 blue)
{
    return TColor::FromValue(quint32(red) | quint32(green) << 8 | quint32(blue) << 16);
}

/** The plain $BBGGRR value of any colour value, system colours taken from `palette`. */
LEDCONTROLCORE_EXPORT TColor ColorToRGB(TColor color, const QPalette &palette);

/**
 * The colour value of an opaque QColor; false, with a warning naming the colour, for one that has
 * none (invalid, translucent or outside the 0..1 range of each channel).
 */
LEDCONTROLCORE_EXPORT bool QColorToColor(const QColor &color, TColor &result);
/** The colour a colour value shows, system colours taken from `palette`; opaque. */
LEDCONTROLCORE_EXPORT QColor ColorToQColor(TColor color, const QPalette &palette);
/** Red, green and blue of a QRgb, its alpha ignored: how palette colours resolve. */
constexpr TColor QRgbToColor(QRgb rgb)
{
    return RGBToColor(quint8(rgb >> 16), quint8(rgb >> 8), quint8(rgb));
}

/**
 * Reads a colour value written as a name ("clLime", "clBtnFace", case-insensitive, "cl"
 * optional), "$BBGGRR" hexadecimal, "#RRGGBB", a decimal value (a number only when it is a colour
 * value, see TColor::IsColorValue), or one of Qt's and SVG's colour names ("orange"). False for
 * anything else.
 */
LEDCONTROLCORE_EXPORT bool StringToColor(const QString &text, TColor &color);

} // namespace LedControl

Q_DECLARE_METATYPE(TColor)
