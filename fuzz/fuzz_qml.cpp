// Fuzzes what scripts write into the QML Led: each input becomes a few JavaScript assignments,
// `led.<property> = <value>`, run by a QQmlEngine on a Led, with values of every kind: numbers
// (NaN, infinities, -0, 1e300, 2**31, fractions, raw doubles and ints), strings, bools, null,
// undefined, Qt.rgba() colours, arrays and objects a few levels deep, and objects or arrays
// nested up to 100,000 deep, anywhere in a value.
//
// What must hold: nothing crashes; a whole-number property (ledState, blinkInterval,
// unlitBrightness) takes exactly the whole numbers within its range, reads back as that int
// (a number to the script too), and leaves anything else as it was, with one warning that
// names the value as JavaScript writes it; a colour reads back opaque; the map is the previous
// one or one every look of which can be shown. The words' text for a number is checked against
// JavaScript's own String() on every number.

#include "fuzz_application.h"
#include "fuzz_input.h"
#include "leditem.h"
#include "ledlookcache_p.h"
#include "ledrules_p.h"

#include <QCoreApplication>
#include <QJSValue>
#include <QQmlEngine>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>

using namespace LedControl;

namespace {

void Require(bool condition, const char *what, const QString &script = QString())
{
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n  script: %s\n", what, qPrintable(script));
        std::abort();
    }
}

QStringList &Warnings()
{
    static QStringList warnings;
    return warnings;
}

void KeepWarning(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg)
        Warnings().append(message);
}

constexpr int kMaxDepth = 3;
constexpr int kMaxItems = 4;

// Numbers as a script writes them: the edges of int, of doubles and of each property's range.
const char *const kNumbers[] = {
    "NaN", "Infinity", "-Infinity", "-0", "0", "1", "-1", "0.5", "-0.5", "2.5", "1e300", "-1e300", "2**31",
    "-(2**31)", "2**31-1", "-(2**31)-1", "2**32+500", "2**53", "2**53+2", "2**63", "5e-324", "Number.MAX_VALUE",
    "20", "19", "500", "100", "101", "40", "3", "7.0", "1e21", "1e20", "1e-7", "0.000001", "0.1+0.2", "-2"};

// Words the readers look for, near misses and numbers spelt as strings.
const char *const kWords[] = {"", "3", "abc", "500", " 5", "0x10", "1e3", "NaN", "true", "red", "lime", "#80ff0000",
                              "#ff0000", "transparent", "unknown", "color", "active", "blinkInterval", "name",
                              "announce", "Fault", "2147483648", "\\u0000", "\\ud800"};

// Keys of a map or a look: states, fields and strangers.
const char *const kKeys[] = {"0", "1", "3", "-1", "unknown", "color", "active", "blinkInterval", "name", "announce",
                             "2147483648", "a", "1.5", "length", "__proto__", "constructor"};

// Depths of the nests: a few levels, past a small stack's reach, and the reported 100,000.
const int kNestDepths[] = {3, 64, 5000, 100000};

struct Property {
    const char *name;
    bool whole;
    LedRules::WholeProperty kind;
};

const Property kProperties[] = {
    {"ledState", true, LedRules::WholeProperty::State},
    {"blinkInterval", true, LedRules::WholeProperty::BlinkInterval},
    {"unlitBrightness", true, LedRules::WholeProperty::UnlitBrightness},
    {"stateMap", false, {}},
    {"color", false, {}},
    {"active", false, {}},
    {"ledType", false, {}},
    {"bright", false, {}},
    {"readableUnlit", false, {}},
};

QString Quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// A double as a script literal that gives it back exactly.
QString Literal(double number)
{
    if (std::isnan(number))
        return QStringLiteral("NaN");
    if (std::isinf(number))
        return number > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    return QLatin1Char('(') + QString::number(number, 'g', 17) + QLatin1Char(')');
}

class ScriptBuilder {
public:
    explicit ScriptBuilder(FuzzInput &in)
        : in_(in)
    {
    }

    QString Value(int depth = 0)
    {
        switch (in_.Byte() % 10) {
        case 0:
        case 1: return kNumbers[in_.Byte() % std::size(kNumbers)];
        case 2: return in_.Bool() ? Literal(in_.Double()) : QString::number(in_.Int());
        case 3: return Quoted(QString::fromLatin1(kWords[in_.Byte() % std::size(kWords)]));
        case 4: return in_.Bool() ? QStringLiteral("true") : QStringLiteral("false");
        case 5: return in_.Bool() ? QStringLiteral("null") : QStringLiteral("undefined");
        case 6: return depth < kMaxDepth ? Object(depth) : QStringLiteral("({})");
        case 7: return depth < kMaxDepth ? Array(depth) : QStringLiteral("[]");
        case 8: {
            const double r = in_.Double(), g = in_.Double(), b = in_.Double(), a = in_.Double();
            return QStringLiteral("Qt.rgba(%1, %2, %3, %4)").arg(Literal(r), Literal(g), Literal(b), Literal(a));
        }
        default: return Nest(depth);
        }
    }

private:
    QString Object(int depth)
    {
        QStringList entries;
        for (int n = in_.Byte() % (kMaxItems + 1); n > 0; --n) {
            const QString key = Quoted(QString::fromLatin1(kKeys[in_.Byte() % std::size(kKeys)]));
            entries << key + QStringLiteral(": ") + Value(depth + 1);
        }
        return QStringLiteral("({") + entries.join(QStringLiteral(", ")) + QStringLiteral("})");
    }

    QString Array(int depth)
    {
        QStringList items;
        for (int n = in_.Byte() % (kMaxItems + 1); n > 0; --n)
            items << Value(depth + 1);
        return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
    }

    // An object or array nested deep around a value, built by a loop, not by the literal.
    QString Nest(int depth)
    {
        const std::uint8_t how = in_.Byte();
        const int levels = kNestDepths[how % std::size(kNestDepths)];
        const QString key = Quoted(QString::fromLatin1(kKeys[(how / 8) % std::size(kKeys)]));
        const QString wrap = how & 4 ? QStringLiteral("[v]") : QStringLiteral("({%1: v})").arg(key);
        return QStringLiteral("(function () { var v = %1; for (var i = 0; i < %2; ++i) v = %3; return v })()")
            .arg(depth < kMaxDepth ? Value(depth + 1) : QStringLiteral("0"))
            .arg(levels)
            .arg(wrap);
    }

    FuzzInput &in_;
};

// The whole number a property takes from a script's value, if it takes it.
bool Takes(const QJSValue &value, LedRules::WholeProperty kind, int &whole)
{
    if (!value.isNumber())
        return false;
    const double number = value.toNumber();
    if (!std::isfinite(number) || number != std::trunc(number))
        return false;
    const bool inRange = kind == LedRules::WholeProperty::State ? number >= INT_MIN && number <= INT_MAX
                       : kind == LedRules::WholeProperty::BlinkInterval ? number == 0 || (number >= 20 && number <= INT_MAX)
                                                                        : number >= 0 && number <= 100;
    whole = inRange ? int(number) : 0;
    return inRange;
}

int WholeOf(LedItem &led, LedRules::WholeProperty kind)
{
    switch (kind) {
    case LedRules::WholeProperty::State: return led.ledState();
    case LedRules::WholeProperty::BlinkInterval: return led.blinkInterval();
    case LedRules::WholeProperty::UnlitBrightness: return led.unlitBrightness();
    }
    return 0;
}

void Assign(QQmlEngine &engine, LedItem &led, const Property &property, const QString &valueScript)
{
    const QJSValue value = engine.evaluate(QStringLiteral("(") + valueScript + QStringLiteral(")"));
    if (value.isError())
        return;  // a literal the grammar makes that JavaScript refuses: nothing reaches the Led
    if (value.isNumber())
        Require(LedRules::NumberText(value.toNumber()) == value.toString(), "a number's words differ from JavaScript's",
                valueScript);

    const int before = property.whole ? WholeOf(led, property.kind) : 0;
    const LedStateMap mapBefore = led.stateMap();
    Warnings().clear();
    QJSValue assign = engine.evaluate(QStringLiteral("(function (led, v) { led.%1 = v })").arg(QLatin1String(property.name)));
    const QJSValue result = assign.call({engine.newQObject(&led), value});
    // The Led stays C++'s: the wrapper must not hand it to the garbage collector.
    Require(QQmlEngine::objectOwnership(&led) == QQmlEngine::CppOwnership, "the Led became the engine's");

    if (property.whole && !result.isError()) {
        int whole = 0;
        const int after = WholeOf(led, property.kind);
        if (Takes(value, property.kind, whole)) {
            Require(after == whole, "a whole number in range was not taken as it is", valueScript);
        } else {
            Require(after == before, "a refused value changed the property", valueScript);
            Require(Warnings().size() == 1, "a refused value was not reported once", valueScript);
            Require(Warnings().front().contains(QStringLiteral(" is not a")), "the refusal's words", valueScript);
            if (value.isNumber() || value.isBool() || value.isNull())
                Require(Warnings().front().contains(value.toString() + QStringLiteral(" is not a")),
                        "the words do not show the value as given", valueScript);
        }
        const QJSValue read = engine.evaluate(QStringLiteral("(function (led) { return led.%1 })").arg(QLatin1String(property.name)))
                                  .call({engine.newQObject(&led)});
        Require(read.isNumber() && read.toNumber() == after, "the script reads something else than the int", valueScript);
    }
    Require(led.color().isValid() && led.color().alpha() == 255, "a colour that is not opaque", valueScript);
    const LedStateMap map = led.stateMap();
    Require(map == mapBefore || map.IsValid(), "a map with a look no lamp can show", valueScript);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    StartQuiet<QGuiApplication>(argc, argv, KeepWarning);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput in(data, size);
    ScriptBuilder builder(in);
    {
        // An engine per input: its script heap is mapped memory the leak checker does not read,
        // so what it holds would read as leaks while it lives; and no input sees another's garbage.
        QQmlEngine engine;
        LedItem led;
        QQmlEngine::setObjectOwnership(&led, QQmlEngine::CppOwnership);
        for (int steps = 0; steps < 8 && !in.Done(); ++steps) {
            const Property &property = kProperties[in.Byte() % std::size(kProperties)];
            Assign(engine, led, property, builder.Value());
        }
    }
    // Every input starts from the same state: no deferred delete, no look left from the one
    // before.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    LedLookCache::Instance().Clear();
    Warnings().clear();
    return 0;
}
