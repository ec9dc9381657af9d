#include "tcolor.h"

#include "colorpixel_p.h"
#include "ledrules_p.h"

#include <QColor>
#include <QPalette>
#include <QString>

namespace LedControl {

namespace {

// The palette's nearest counterpart of each system colour index, always from the active group:
// disabled or inactive widgets resolve system colours exactly as active ones do.
QColor SystemColor(quint8 index, const QPalette &palette)
{
    const auto p = [&palette](QPalette::ColorRole role) { return palette.color(QPalette::Active, role); };
    switch (index) {
    case 0: return p(QPalette::Button);
    case 1: return p(QPalette::Window);
    case 2: return p(QPalette::Highlight);
    case 3: return p(QPalette::Mid);
    case 4: return p(QPalette::Window);
    case 5: return p(QPalette::Base);
    case 6: return p(QPalette::Shadow);
    case 7: return p(QPalette::WindowText);
    case 8: return p(QPalette::Text);
    case 9: return p(QPalette::HighlightedText);
    case 10: return p(QPalette::Mid);
    case 11: return p(QPalette::Mid);
    case 12: return p(QPalette::Dark);
    case 13: return p(QPalette::Highlight);
    case 14: return p(QPalette::HighlightedText);
    case 15: return p(QPalette::Button);
    case 16: return p(QPalette::Dark);
    case 17: return palette.color(QPalette::Disabled, QPalette::WindowText);
    case 18: return p(QPalette::ButtonText);
    case 19: return palette.color(QPalette::Disabled, QPalette::HighlightedText);
    case 20: return p(QPalette::Light);
    case 21: return p(QPalette::Shadow);
    case 22: return p(QPalette::Midlight);
    case 23: return p(QPalette::ToolTipText);
    case 24: return p(QPalette::ToolTipBase);
    case 26: return p(QPalette::Link);
    case 27: case 28: case 29: return p(QPalette::Highlight);
    case 30: case 31: return p(QPalette::Window);
    default: return QColor(Qt::black);
    }
}

} // namespace

TColor ColorToRGB(TColor color, const QPalette &palette)
{
    const quint32 value = color.Value();
    if (value & clSystemColor)
        return QRgbToColor(SystemColor(quint8(value & 0xFF), palette).rgb());
    if (value > 0xFFFFFF)
        return clBlack;
    return color;
}

TBGRAPixel ColorToBGRA(TColor color, quint8 alpha, const QPalette &palette)
{
    const quint32 rgb = ColorToRGB(color, palette).Value();
    return TBGRAPixel{quint8(rgb), quint8(rgb >> 8), quint8(rgb >> 16), alpha};
}

bool CheckQColor(const QColor &color, TColor &result, QString &reason)
{
    const QString problem = LedRules::ColorProblem(color);
    if (!problem.isEmpty()) {
        reason = problem + QStringLiteral(": refused");
        return false;
    }
    result = QRgbToColor(color.rgb());
    return true;
}

bool QColorToColor(const QColor &color, TColor &result)
{
    QString reason;
    if (CheckQColor(color, result, reason))
        return true;
    qWarning("%s", qPrintable(reason));
    return false;
}

QColor ColorToQColor(TColor color, const QPalette &palette)
{
    const quint32 rgb = ColorToRGB(color, palette).Value();
    return QColor(int(rgb & 0xFF), int(rgb >> 8 & 0xFF), int(rgb >> 16 & 0xFF));
}

namespace {

struct NamedColor {
    const char *name;
    TColor value;
};

// The named colours' names, from the one list of them.
#define LEDCONTROL_NAME_COLOUR(name, value) {#name, cl##name},
constexpr NamedColor kNamedColors[] = {LEDCONTROL_NAMED_COLOURS(LEDCONTROL_NAME_COLOUR)};
#undef LEDCONTROL_NAME_COLOUR

} // namespace


bool StringToColor(const QString &text, TColor &color)
{
    const QString s = text.trimmed();
    if (s.isEmpty())
        return false;
    bool ok = false;
    if (s.startsWith(u'$') || s.startsWith(u'#')) {
        const QString digits = s.mid(1);
        if (digits.isEmpty() || digits.size() > 8 || digits.startsWith(u'+') || digits.startsWith(u'-'))
            return false;
        const uint value = digits.toUInt(&ok, 16);
        if (!ok)
            return false;
        if (s.startsWith(u'$')) {
            if (!TColor::IsColorValue(value))
                return false;
            color = TColor::FromValue(value);
            return true;
        }
        if (digits.size() != 6)
            return false;
        // #RRGGBB is the web's order; the colour value keeps red in the low byte.
        color = RGBToColor(quint8(value >> 16), quint8(value >> 8), quint8(value));
        return true;
    }
    if (s.front().isDigit()) {
        const uint value = s.toUInt(&ok, 10);
        if (!ok || !TColor::IsColorValue(value))
            return false;
        color = TColor::FromValue(value);
        return true;
    }
    QString name = s;
    if (name.startsWith(QLatin1String("cl"), Qt::CaseInsensitive))
        name = name.mid(2);
    for (const NamedColor &named : kNamedColors) {
        if (name.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0) {
            color = named.value;
            return true;
        }
    }
    // Qt's names last, so "Red" stays clRed; both agree on the plain ones anyway.
    if (QColor::isValidColorName(s)) {
        const QColor named = QColor::fromString(s);
        if (named.alpha() == 255) {
            color = QRgbToColor(named.rgb());
            return true;
        }
    }
    return false;
}

namespace {

// Property writes by name (setProperty, QUiLoader, style sheets' qproperty-Color) reach a TColor
// property with whatever QVariant the writer had: a number from a .ui file, a QColor, a string.
// A write whose value has no colour value fails, and the property keeps its value.
bool UIntToColor(const uint &value, TColor &color)
{
    if (const QString problem = LedRules::ColorValueProblem(value); !problem.isEmpty()) {
        qWarning("%s: refused", qPrintable(problem));
        return false;
    }
    color = TColor::FromValue(value);
    return true;
}

bool IntToColor(const int &value, TColor &color)
{
    return UIntToColor(uint(value), color);
}

bool TextToColor(const QString &text, TColor &color)
{
    if (StringToColor(text, color))
        return true;
    qWarning("'%s' is not a colour: refused", qPrintable(text));
    return false;
}

template <typename From, bool (*Read)(const From &, TColor &)>
void RegisterConverter()
{
    QMetaType::registerConverterFunction(
        [](const void *from, void *to) { return Read(*static_cast<const From *>(from), *static_cast<TColor *>(to)); },
        QMetaType::fromType<From>(), QMetaType::fromType<TColor>());
}

const bool kConvertersRegistered = [] {
    RegisterConverter<int, IntToColor>();
    RegisterConverter<uint, UIntToColor>();
    RegisterConverter<QColor, QColorToColor>();
    RegisterConverter<QString, TextToColor>();
    // Reading back: the number a .ui file holds.
    QMetaType::registerConverter<TColor, uint>([](TColor color) { return uint(color.Value()); });
    return true;
}();

} // namespace

} // namespace LedControl
