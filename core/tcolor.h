#pragma once

#include "ledcontrolcore_global.h"

#include <QMetaType>
#include <QRgb>
#include <QtGlobal>

#include <type_traits>

class QColor;
class QPalette;
class QString;

// A colour value: bits 0-7 red, 8-15 green, 16-23 blue ($BBGGRR). Values with bits above 23
// set are special and resolve to plain red, green and blue before use: a system colour (top bit
// set, index in the low byte) becomes the palette's colour for that index; clDefault and clNone
// become black.
//
// A type of its own, so that nothing becomes a colour by accident: Qt::red is not the value 7,
// and an int counter or an unrelated enum does not compile where a colour is expected.
//
// A number written as a constant is a colour value in C++20 (`TColor c = 0x00FF00;`), checked
// while compiling: a constant that is none ($BBGGRR, a system colour, clNone or clDefault), such
// as a QRgb (0xFFFF0000), does not compile. A value known only at run time says so with
// TColor::FromValue(). In C++17, which cannot check a constant, write the cl constants,
// RGBToColor() or FromValue(); the LED's SetColor() also takes a number there, refusing one that
// is no colour value at run time.
class TColor {
public:
    constexpr TColor() noexcept = default;  // clBlack
#if defined(__cpp_consteval)
    consteval TColor(quint32 value) noexcept
        : value_(IsColorValue(value) ? value : NotAColourValue_use_BBGGRR_or_a_cl_constant(value))
    {
    }
#endif
    // Enums (Qt::GlobalColor among them), booleans and fractions are not colour values.
    template <typename T, typename std::enable_if<std::is_enum<T>::value || std::is_floating_point<T>::value
                                                      || std::is_same<T, bool>::value,
                                                  int>::type = 0>
    TColor(T) = delete;

    static constexpr TColor FromValue(quint32 value) noexcept
    {
        TColor color;
        color.value_ = value;
        return color;
    }
    constexpr quint32 Value() const noexcept { return value_; }

    // $BBGGRR, a system colour, clNone or clDefault: the values that mean a colour.
    static constexpr bool IsColorValue(quint32 value) noexcept
    {
        return value <= 0xFFFFFF || (value & 0xFFFFFF00) == 0x80000000 || value == 0x1FFFFFFF
            || value == 0x20000000;
    }

    friend constexpr bool operator==(TColor a, TColor b) noexcept { return a.value_ == b.value_; }
    friend constexpr bool operator!=(TColor a, TColor b) noexcept { return a.value_ != b.value_; }

private:
    // Not constexpr: reaching it while compiling a constant stops the build, and its name says why.
    static quint32 NotAColourValue_use_BBGGRR_or_a_cl_constant(quint32 value) noexcept { return value; }

    quint32 value_ = 0;
};

inline constexpr TColor clBlack = TColor::FromValue(0x000000);
inline constexpr TColor clMaroon = TColor::FromValue(0x000080);
inline constexpr TColor clGreen = TColor::FromValue(0x008000);
inline constexpr TColor clOlive = TColor::FromValue(0x008080);
inline constexpr TColor clNavy = TColor::FromValue(0x800000);
inline constexpr TColor clPurple = TColor::FromValue(0x800080);
inline constexpr TColor clTeal = TColor::FromValue(0x808000);
inline constexpr TColor clGray = TColor::FromValue(0x808080);
inline constexpr TColor clSilver = TColor::FromValue(0xC0C0C0);
inline constexpr TColor clRed = TColor::FromValue(0x0000FF);
inline constexpr TColor clLime = TColor::FromValue(0x00FF00);
inline constexpr TColor clYellow = TColor::FromValue(0x00FFFF);
inline constexpr TColor clBlue = TColor::FromValue(0xFF0000);
inline constexpr TColor clFuchsia = TColor::FromValue(0xFF00FF);
inline constexpr TColor clAqua = TColor::FromValue(0xFFFF00);
inline constexpr TColor clWhite = TColor::FromValue(0xFFFFFF);
inline constexpr TColor clNone = TColor::FromValue(0x1FFFFFFF);
inline constexpr TColor clDefault = TColor::FromValue(0x20000000);

// System colours: the top bit and an index into the platform's colour table.
inline constexpr quint32 clSystemColor = 0x80000000;
inline constexpr TColor clScrollBar = TColor::FromValue(clSystemColor | 0);
inline constexpr TColor clBackground = TColor::FromValue(clSystemColor | 1);
inline constexpr TColor clActiveCaption = TColor::FromValue(clSystemColor | 2);
inline constexpr TColor clInactiveCaption = TColor::FromValue(clSystemColor | 3);
inline constexpr TColor clMenu = TColor::FromValue(clSystemColor | 4);
inline constexpr TColor clWindow = TColor::FromValue(clSystemColor | 5);
inline constexpr TColor clWindowFrame = TColor::FromValue(clSystemColor | 6);
inline constexpr TColor clMenuText = TColor::FromValue(clSystemColor | 7);
inline constexpr TColor clWindowText = TColor::FromValue(clSystemColor | 8);
inline constexpr TColor clCaptionText = TColor::FromValue(clSystemColor | 9);
inline constexpr TColor clActiveBorder = TColor::FromValue(clSystemColor | 10);
inline constexpr TColor clInactiveBorder = TColor::FromValue(clSystemColor | 11);
inline constexpr TColor clAppWorkspace = TColor::FromValue(clSystemColor | 12);
inline constexpr TColor clHighlight = TColor::FromValue(clSystemColor | 13);
inline constexpr TColor clHighlightText = TColor::FromValue(clSystemColor | 14);
inline constexpr TColor clBtnFace = TColor::FromValue(clSystemColor | 15);
inline constexpr TColor clBtnShadow = TColor::FromValue(clSystemColor | 16);
inline constexpr TColor clGrayText = TColor::FromValue(clSystemColor | 17);
inline constexpr TColor clBtnText = TColor::FromValue(clSystemColor | 18);
inline constexpr TColor clInactiveCaptionText = TColor::FromValue(clSystemColor | 19);
inline constexpr TColor clBtnHighlight = TColor::FromValue(clSystemColor | 20);
inline constexpr TColor cl3DDkShadow = TColor::FromValue(clSystemColor | 21);
inline constexpr TColor cl3DLight = TColor::FromValue(clSystemColor | 22);
inline constexpr TColor clInfoText = TColor::FromValue(clSystemColor | 23);
inline constexpr TColor clInfoBk = TColor::FromValue(clSystemColor | 24);

namespace LedControl {

constexpr TColor RGBToColor(quint8 red, quint8 green, quint8 blue)
{
    return TColor::FromValue(quint32(red) | quint32(green) << 8 | quint32(blue) << 16);
}

// The plain $BBGGRR value of any colour value, system colours taken from `palette`.
LEDCONTROLCORE_EXPORT TColor ColorToRGB(TColor color, const QPalette &palette);

// The colour value of an opaque QColor; false, with a warning naming the colour, for one that has
// none (invalid, translucent or outside the 0..1 range of each channel).
LEDCONTROLCORE_EXPORT bool QColorToColor(const QColor &color, TColor &result);
LEDCONTROLCORE_EXPORT QColor ColorToQColor(TColor color, const QPalette &palette);
// Red, green and blue of a QRgb, its alpha ignored: how palette colours resolve.
constexpr TColor QRgbToColor(QRgb rgb)
{
    return RGBToColor(quint8(rgb >> 16), quint8(rgb >> 8), quint8(rgb));
}

// Reads a colour value written as a name ("clLime", "clBtnFace", case-insensitive, "cl" optional),
// "$BBGGRR" hexadecimal, "#RRGGBB", a decimal value (a number only when it is a colour value, see
// TColor::IsColorValue), or one of Qt's and SVG's colour names
// ("orange"). False for anything else.
LEDCONTROLCORE_EXPORT bool StringToColor(const QString &text, TColor &color);

} // namespace LedControl

Q_DECLARE_METATYPE(TColor)
