#pragma once

#include "bgrapixel.h"

#include <QtGlobal>

class QColor;
class QPalette;

// A colour value: bits 0-7 red, 8-15 green, 16-23 blue ($BBGGRR). Values with bits above 23
// set are special and resolve to plain red, green and blue before use: a system colour (top bit
// set, index in the low byte) becomes the palette's colour for that index, anything else
// (clDefault, clNone, ...) becomes black.
using TColor = quint32;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

// System colours: the top bit and an index into the platform's colour table.
inline constexpr TColor clSystemColor = 0x80000000;
inline constexpr TColor clScrollBar = clSystemColor | 0;
inline constexpr TColor clBackground = clSystemColor | 1;
inline constexpr TColor clActiveCaption = clSystemColor | 2;
inline constexpr TColor clInactiveCaption = clSystemColor | 3;
inline constexpr TColor clMenu = clSystemColor | 4;
inline constexpr TColor clWindow = clSystemColor | 5;
inline constexpr TColor clWindowFrame = clSystemColor | 6;
inline constexpr TColor clMenuText = clSystemColor | 7;
inline constexpr TColor clWindowText = clSystemColor | 8;
inline constexpr TColor clCaptionText = clSystemColor | 9;
inline constexpr TColor clActiveBorder = clSystemColor | 10;
inline constexpr TColor clInactiveBorder = clSystemColor | 11;
inline constexpr TColor clAppWorkspace = clSystemColor | 12;
inline constexpr TColor clHighlight = clSystemColor | 13;
inline constexpr TColor clHighlightText = clSystemColor | 14;
inline constexpr TColor clBtnFace = clSystemColor | 15;
inline constexpr TColor clBtnShadow = clSystemColor | 16;
inline constexpr TColor clGrayText = clSystemColor | 17;
inline constexpr TColor clBtnText = clSystemColor | 18;
inline constexpr TColor clInactiveCaptionText = clSystemColor | 19;
inline constexpr TColor clBtnHighlight = clSystemColor | 20;
inline constexpr TColor cl3DDkShadow = clSystemColor | 21;
inline constexpr TColor cl3DLight = clSystemColor | 22;
inline constexpr TColor clInfoText = clSystemColor | 23;
inline constexpr TColor clInfoBk = clSystemColor | 24;

constexpr TColor RGBToColor(quint8 red, quint8 green, quint8 blue)
{
    return TColor(red) | TColor(green) << 8 | TColor(blue) << 16;
}

// The plain $BBGGRR value of any colour value, system colours taken from `palette`.
TColor ColorToRGB(TColor color, const QPalette &palette);

// The colour value as a pixel with the given alpha.
TBGRAPixel ColorToBGRA(TColor color, quint8 alpha, const QPalette &palette);

TColor QColorToColor(const QColor &color);
QColor ColorToQColor(TColor color, const QPalette &palette);

class QString;

// Reads a colour value written as a name ("clLime", "clBtnFace", case-insensitive, "cl" optional),
// "$BBGGRR" hexadecimal, "#RRGGBB", or a decimal value. False for anything else.
bool StringToColor(const QString &text, TColor &color);
