/*
 * Decides which values an LED property takes and words the refusal of the others. The Problem
 * functions and ReadWhole() return an empty string for an accepted value and one sentence for a
 * refused one, so callers test for emptiness. A value of unknown kind goes through
 * ReadWholeNumber() into 64 bits, is checked against its property's range there, and is narrowed
 * to int last. NotA() builds the sentence for typed numbers and QVariants alike, so both read the
 * same. Nothing is stored between calls; ShownLit() alone depends on something that changes by
 * itself, the shared blink clock.
 */
#include "ledrules_p.h"

#include "ledblinkclock.h"
#include "ledlook.h"
#include "ledshape.h"
#include "tcolor.h"

#include <QColor>
#include <QLocale>
#include <QVariant>

#include <climits>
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
        // Written as a negated range test so that a NaN channel, which fails both comparisons, is
        // refused too.
        if (!(channel >= 0 && channel <= 1))
            return QStringLiteral("a colour with a channel outside 0..1 is not a colour value");
    }
    return QString();
}

namespace {

bool IsBlinkInterval(qint64 milliseconds)
{
    // The upper bound belongs to the rule: ReadWhole() narrows an accepted interval to int.
    // Negative values, and those from 1 up to just below the minimum, are refused.
    return milliseconds == 0 || (milliseconds >= LedLook::MinBlinkInterval && milliseconds <= INT_MAX);
}

bool IsUnlitBrightness(qint64 percent)
{
    return percent >= 0 && percent <= 100;
}

// One sentence per property, whatever the value's kind: the value's text, then what is taken.
QString NotA(WholeProperty property, const QString &text)
{
    // Callers take an empty string as acceptance, so a new WholeProperty needs its own sentence
    // here as well as its range in ReadWhole().
    switch (property) {
    case WholeProperty::State:
        return QStringLiteral("%1 is not a state (a whole number within int)").arg(text);
    case WholeProperty::BlinkInterval:
        return QStringLiteral("%1 is not a blink interval (milliseconds: 0 for steady, or %2 and more)")
            .arg(text)
            .arg(LedLook::MinBlinkInterval);
    case WholeProperty::UnlitBrightness:
        return QStringLiteral("%1 is not an unlit brightness (percent of the colour, 0 to 100)").arg(text);
    }
    return QString();
}

} // namespace

QString BlinkIntervalProblem(qint64 milliseconds)
{
    return IsBlinkInterval(milliseconds) ? QString() : NotA(WholeProperty::BlinkInterval, QString::number(milliseconds));
}

QString ShapeProblem(qint64 shape)
{
    if (shape == ledRound || shape == ledSquare)
        return QString();
    return QStringLiteral("%1 is not a shape (0 round, 1 square)").arg(shape);
}

QString ColorValueProblem(qint64 value)
{
    // The range is tested before the cast, which would wrap: 0x100000000 would become 0 and be
    // judged as that colour.
    if (value >= 0 && value <= 0xFFFFFFFF && TColor::IsColorValue(quint32(value)))
        return QString();
    // The digits are padded to the six of $BBGGRR, and the cast shows a negative number as its
    // 64-bit pattern: -1 reads 0xFFFFFFFFFFFFFFFF.
    return QStringLiteral("0x%1 is not a colour value ($BBGGRR, a system colour, clNone or clDefault); "
                          "for a QRgb write QColor(rgb)")
        .arg(QString::number(quint64(value), 16).toUpper().rightJustified(6, QLatin1Char('0')));
}

QString UnlitBrightnessProblem(qint64 percent)
{
    return IsUnlitBrightness(percent) ? QString() : NotA(WholeProperty::UnlitBrightness, QString::number(percent));
}

QString NumberText(double number)
{
    if (std::isnan(number))
        return QStringLiteral("NaN");
    // Negative zero compares equal to 0 and so loses its sign here.
    if (number == 0)
        return QStringLiteral("0");
    if (std::isinf(number))
        return number > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // Recurses once at most, since the negated number is positive; everything below may assume a
    // positive finite number.
    if (number < 0)
        return QLatin1Char('-') + NumberText(-number);
    // The shortest digits that read back as the number, placed as ECMAScript's Number::toString
    // places them: plain up to 21 integer digits and down to 6 zeros after the point, else an
    // exponent.
    const QString scientific = QString::number(number, 'e', QLocale::FloatingPointShortest);
    // For 1234.5 the text is "1.2345e+03": digits become "12345", k is 5 and n is 4, so the point
    // goes after the fourth digit.
    const qsizetype e = scientific.indexOf(QLatin1Char('e'));
    QString digits = scientific.left(e);
    digits.remove(QLatin1Char('.'));
    const int k = int(digits.size());
    const int n = scientific.mid(e + 1).toInt() + 1;  // the number is 0.digits x 10^n
    // 1500 has digits "15" and n = 4, so two zeros are appended.
    if (k <= n && n <= 21)
        return digits + QString(n - k, QLatin1Char('0'));
    if (0 < n && n <= 21)
        return digits.left(n) + QLatin1Char('.') + digits.mid(n);
    // 0.00015 is 1.5e-04, so n is -3 and three zeros go between the point and "15".
    if (-6 < n && n <= 0)
        return QStringLiteral("0.") + QString(-n, QLatin1Char('0')) + digits;
    // A single digit takes no point: 1e21 has n = 22 and gives "1e+21", while 0.00000015 has n =
    // -6 and gives "1.5e-7".
    const QString mantissa = k == 1 ? digits : digits.left(1) + QLatin1Char('.') + digits.mid(1);
    return mantissa + QLatin1Char('e') + (n - 1 < 0 ? QLatin1Char('-') : QLatin1Char('+')) + QString::number(std::abs(n - 1));
}

// Strings come out quoted, so a refused "5" can be told from the number 5.
QString ValueText(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::UnknownType:
        return QStringLiteral("undefined");
    case QMetaType::Nullptr:
        return QStringLiteral("null");
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Double:
        return NumberText(value.toDouble());
    case QMetaType::Float:
        return NumberText(double(value.toFloat()));
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::SChar:
    case QMetaType::LongLong:
    case QMetaType::Long:
        return QString::number(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        return QString::number(value.toULongLong());
    case QMetaType::QString: {
        // A page of text would drown the warning: its start says which it was. Control characters
        // and lone surrogates are written as JavaScript escapes: a NUL cut the words short.
        constexpr qsizetype kShown = 40;
        const QString text = value.toString();
        QString shown = QStringLiteral("\"");
        for (qsizetype i = 0; i < qMin(text.size(), kShown); ++i) {
            const QChar c = text.at(i);
            // Looks one unit ahead within the whole text, not within kShown, so a pair that
            // straddles the limit is kept whole rather than shown as a lone surrogate.
            const bool pair = c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
            if (pair) {
                shown += c;
                shown += text.at(++i);
            } else if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.isSurrogate()) {
                shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            } else {
                if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
                    shown += QLatin1Char('\\');
                shown += c;
            }
        }
        return shown + (text.size() > kShown ? QStringLiteral("...\"") : QStringLiteral("\""));
    }
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash:
        return QStringLiteral("an object");
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        return QStringLiteral("an array");
    default:
        return QStringLiteral("a %1").arg(QString::fromLatin1(value.metaType().name()));
    }
}

// Writes `whole` only when it returns true. Numbers too large for qint64 are clamped rather than
// refused here, which leaves the range check to the caller.
bool ReadWholeNumber(const QVariant &value, qint64 &whole)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::UInt:
        whole = value.toLongLong();
        return true;
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        // A plain cast would wrap: the largest 64-bit unsigned value would turn into -1, which is
        // a valid state.
        whole = value.toULongLong() > qulonglong(LLONG_MAX) ? LLONG_MAX : qint64(value.toULongLong());
        return true;
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        // 2.0 passes as 2; 2.5, NaN and the infinities do not.
        if (!std::isfinite(number) || number != std::trunc(number))
            return false;
        // 2^63 itself is past qint64: the limits hold whatever lies beyond.
        constexpr double kLimit = 9223372036854775808.0;
        // Converting a double outside qint64 is undefined behaviour, hence the clamp first.
        // -kLimit itself is exactly LLONG_MIN and converts.
        whole = number >= kLimit ? LLONG_MAX : number < -kLimit ? LLONG_MIN : qint64(number);
        return true;
    }
    default:
        return false;  // a bool is no number here: true would be 1 in silence
    }
}

// On refusal `whole` keeps its old value, and the sentence quotes the value as given: 150 for the
// unlit brightness yields "150 is not an unlit brightness...".
QString ReadWhole(const QVariant &value, WholeProperty property, int &whole)
{
    qint64 number = 0;
    bool inRange = ReadWholeNumber(value, number);
    switch (property) {
    case WholeProperty::State:
        inRange = inRange && number >= INT_MIN && number <= INT_MAX;
        break;
    case WholeProperty::BlinkInterval:
        inRange = inRange && IsBlinkInterval(number);
        break;
    case WholeProperty::UnlitBrightness:
        inRange = inRange && IsUnlitBrightness(number);
        break;
    }
    if (!inRange)
        return NotA(property, ValueText(value));
    // Each range above lies within int, so nothing is lost here.
    whole = int(number);
    return QString();
}

bool ShownLit(bool active, int blinkInterval)
{
    // The clock is asked only for an active lamp with a positive interval; a steady or unlit one
    // never reaches it.
    return active && (blinkInterval <= 0 || LedBlinkClock::Instance().IsLitPhase(blinkInterval));
}

bool IsClickKey(int key, Qt::KeyboardModifiers modifiers)
{
    const bool clickKey = key == Qt::Key_Space || key == Qt::Key_Select || key == Qt::Key_Return || key == Qt::Key_Enter;
    // The keypad's Enter carries KeypadModifier, so that one is let through; any other modifier,
    // such as Ctrl or Shift, makes it no click.
    return clickKey && !(modifiers & ~Qt::KeypadModifier);
}

// Unlike ReadWhole(), this also takes decimal text, so "3" is state 3, and it reports failure
// without a sentence. `state` is untouched on failure.
bool ReadState(const QVariant &value, int &state)
{
    qint64 whole = 0;
    if (value.metaType().id() == QMetaType::QString) {
        // Qt's conversion stops at a NUL and takes what came before it: "1\0x" is no number.
        const QString text = value.toString();
        bool ok = false;
        whole = text.toLongLong(&ok);
        if (!ok || text.contains(QChar::Null))
            return false;
    } else if (!ReadWholeNumber(value, whole)) {
        return false;  // a bool, a colour, a fraction, nothing: no state
    }
    if (whole < INT_MIN || whole > INT_MAX)
        return false;
    state = int(whole);
    return true;
}

QSize DeviceSize(const QSizeF &logical, qreal ratio)
{
    // Rounds to the nearest pixel, so 15 at a ratio of 1.5 gives 23. Negative sides, as in a
    // default QSizeF, become 0.
    return QSize(qMax(0, qRound(logical.width() * ratio)), qMax(0, qRound(logical.height() * ratio)));
}

} // namespace LedControl::LedRules
