#include "ledrules_p.h"

#include "ledblinkclock.h"
#include "ledlook.h"
#include "ledshape.h"
#include "tcolor.h"

#include <QColor>
#include <QVariant>

#include <cmath>

namespace LedControl::LedRules {

QString ColorProblem(const QColor &color)
{
    if (!color.isValid())
        return QStringLiteral("an invalid QColor is not a colour value");
    if (color.alpha() != 255)
        return QStringLiteral("%1 has alpha %2; a colour value is opaque").arg(color.name(QColor::HexArgb)).arg(color.alpha());
    // Only an extended RGB colour can lie outside 0..1; no 8-bit value stands for it.
    for (const float channel : {color.redF(), color.greenF(), color.blueF()}) {
        if (!(channel >= 0 && channel <= 1))
            return QStringLiteral("a colour with a channel outside 0..1 is not a colour value");
    }
    return QString();
}

QString BlinkIntervalProblem(qint64 milliseconds)
{
    if (milliseconds == 0 || (milliseconds >= LedLook::MinBlinkInterval && milliseconds <= INT_MAX))
        return QString();
    return QStringLiteral("%1 is not a blink interval (milliseconds: 0 for steady, or %2 and more)")
        .arg(milliseconds)
        .arg(LedLook::MinBlinkInterval);
}

QString ShapeProblem(qint64 shape)
{
    if (shape == ledRound || shape == ledSquare)
        return QString();
    return QStringLiteral("%1 is not a shape (0 round, 1 square)").arg(shape);
}

QString ColorValueProblem(qint64 value)
{
    if (value >= 0 && value <= 0xFFFFFFFF && TColor::IsColorValue(quint32(value)))
        return QString();
    return QStringLiteral("0x%1 is not a colour value ($BBGGRR, a system colour, clNone or clDefault); "
                          "for a QRgb write QColor(rgb)")
        .arg(QString::number(quint64(value), 16).toUpper().rightJustified(6, QLatin1Char('0')));
}

QString UnlitBrightnessProblem(qint64 percent)
{
    if (percent >= 0 && percent <= 100)
        return QString();
    return QStringLiteral("%1 is not an unlit brightness (percent of the colour, 0 to 100)").arg(percent);
}

bool ShownLit(bool active, int blinkInterval)
{
    return active && (blinkInterval <= 0 || LedBlinkClock::Instance().IsLitPhase(blinkInterval));
}

bool IsClickKey(int key, Qt::KeyboardModifiers modifiers)
{
    const bool clickKey = key == Qt::Key_Space || key == Qt::Key_Select || key == Qt::Key_Return || key == Qt::Key_Enter;
    return clickKey && !(modifiers & ~Qt::KeypadModifier);
}

bool ReadState(const QVariant &value, int &state)
{
    qint64 whole = 0;
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::LongLong:
    case QMetaType::Long:
        whole = value.toLongLong();
        break;
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qulonglong unsignedValue = value.toULongLong();
        if (unsignedValue > qulonglong(INT_MAX))
            return false;
        whole = qint64(unsignedValue);
        break;
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        if (!std::isfinite(number) || number != std::trunc(number) || std::abs(number) > 1e10)
            return false;
        whole = qint64(number);
        break;
    }
    case QMetaType::QString: {
        // Qt's conversion stops at a NUL and takes what came before it: "1\0x" is no number.
        const QString text = value.toString();
        bool ok = false;
        whole = text.toLongLong(&ok);
        if (!ok || text.contains(QChar::Null))
            return false;
        break;
    }
    default:
        return false;  // a bool, a colour, nothing: no state
    }
    if (whole < INT_MIN || whole > INT_MAX)
        return false;
    state = int(whole);
    return true;
}

QSize DeviceSize(const QSizeF &logical, qreal ratio)
{
    return QSize(qMax(0, qRound(logical.width() * ratio)), qMax(0, qRound(logical.height() * ratio)));
}

} // namespace LedControl::LedRules
