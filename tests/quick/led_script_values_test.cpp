// What a script writes into the QML Led's whole-number properties reaches the item as the
// script gave it: NaN, infinities, fractions, bools, strings, null, objects and numbers past int
// are refused in words that show the value as JavaScript writes it, with the file and line, and
// the previous value stays; whole numbers and bindings work as they did. A state map is read
// only as deep as a map goes, so a value nested 100,000 deep is refused, not walked.

#include "leditem.h"
#include "ledrules_p.h"

#include <QJSEngine>
#include <QQmlComponent>
#include <QQmlEngine>
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

using namespace LedControl;

namespace {

// Handed to setData as the base URL of in-memory source, so no such file has to exist. The tests
// compare it with the URL in each warning to show that a refusal names its document.
const QUrl kFile(QStringLiteral("file:///led_script_values_test.qml"));
constexpr int kLedLine = 3;  // after the two imports

// The engine is declared before the object so that it is destroyed after it: members go in reverse
// order, and a QML object must not outlive its engine.
struct Loaded {
    std::unique_ptr<QQmlEngine> engine = std::make_unique<QQmlEngine>();
    std::unique_ptr<QObject> object;
    QList<QQmlError> warnings;
    // Null when creation failed or the root is not a LedItem, so callers assert on it before use.
    // The pointer stays owned by `object`.
    LedItem *Led() const { return qobject_cast<LedItem *>(object.get()); }
};

// A Led with `more` and ledState 1, blinkInterval 500 and unlitBrightness 40 (unless `initial`
// says otherwise), then `script` run once it is complete; the engine's warnings are kept.
std::unique_ptr<Loaded> Load(const QByteArray &script, const QByteArray &more = QByteArray(),
                             const QByteArray &initial = "ledState: 1; blinkInterval: 500; unlitBrightness: 40")
{
    // On the heap because the warning handler below keeps a pointer to the `warnings` member,
    // which has to stay at the same address after this function returns.
    auto loaded = std::make_unique<Loaded>();
    QQmlEngine &engine = *loaded->engine;
    engine.addImportPath(QStringLiteral(LED_QML_IMPORT_DIR));
    // Expected refusals would otherwise clutter the test output; the signal connected below still
    // delivers them.
    engine.setOutputWarningsToStandardError(false);
    QList<QQmlError> *warnings = &loaded->warnings;
    // Connected before create(), since the script runs inside that call and its warnings would be
    // missed by a later connection. Having the engine as context ends the connection with the
    // engine. Lists are appended, so several emissions add up and the tests can count them.
    QObject::connect(&engine, &QQmlEngine::warnings, &engine, [warnings](const QList<QQmlError> &w) { *warnings += w; });
    QQmlComponent component(&engine);
    // The pieces are pasted in as raw QML, so each must be valid where it lands. The initial
    // values are set first and the script runs at completion, which makes every write in it a
    // change to a finished item with a previous value to keep.
    component.setData("import QtQuick\nimport LedControl\nLed { " + initial + "\n" + more + "\nComponent.onCompleted: { " + script + " } }",
                      kFile);
    // Component.onCompleted has run by the time create() returns, so the values and warnings can
    // be read at once without an event loop.
    loaded->object.reset(component.create());
    // An EXPECT because the ASSERT macros return nothing and cannot be used in a function with a
    // result. Callers check for null again before going on.
    EXPECT_NE(loaded->Led(), nullptr) << component.errorString().toStdString();
    return loaded;
}

// GoogleTest accepts only letters, digits and underscores in a parameter name, and each name must
// be unique within the suite. "state 2 to the 31" becomes "state_2_to_the_31"; two names that
// differ only in punctuation would collide.
std::string TestName(std::string name)
{
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

// A value a script writes, and how the refusal shows it.
struct Hostile {
    const char *name;
    const char *property;
    // A JavaScript expression, not a statement: the test puts it in parentheses on the right of an
    // assignment.
    const char *js;
    // The exact text expected in the warning, in UTF-8. Strings appear quoted and escaped, and cut
    // short with dots when long; objects and arrays appear by kind alone.
    const char *shown;
};

// Holds no state: every case builds its own engine and item through Load, so no refusal can affect
// another case.
class ScriptValueRefused : public testing::TestWithParam<Hostile> {};

TEST_P(ScriptValueRefused, WithTheValueAsGivenAndTheLedsLineAndThePreviousValueStays)
{
    const Hostile &c = GetParam();
    // For the row "brightness minus Infinity" the script becomes `unlitBrightness = (-Infinity)`.
    const auto loaded = Load(QByteArray(c.property) + " = (" + c.js + ")");
    LedItem *led = loaded->Led();
    ASSERT_NE(led, nullptr);
    // All three properties are checked whichever one was written, so a refused value that reached
    // a neighbour would fail too. The numbers are the defaults of Load's `initial`.
    EXPECT_EQ(led->ledState(), 1);
    EXPECT_EQ(led->blinkInterval(), 500);
    EXPECT_EQ(led->unlitBrightness(), 40);

    // Anything but the first two names falls through to the brightness words, so a row for a
    // further property needs a branch of its own here.
    const QString what = QByteArray(c.property) == "ledState"          ? QStringLiteral("a state (a whole number within int)")
                       : QByteArray(c.property) == "blinkInterval"     ? QStringLiteral("a blink interval (milliseconds: 0 for steady, or 20 and more)")
                                                                       : QStringLiteral("an unlit brightness (percent of the colour, 0 to 100)");
    // Exactly one: a second warning would mean the write was reported twice or something else
    // complained. It must be an ASSERT, because front() below needs a list that is not empty;
    // value(0) in the message copes with an empty one.
    ASSERT_EQ(loaded->warnings.size(), 1) << qPrintable(loaded->warnings.value(0).toString());
    const QQmlError &warning = loaded->warnings.front();
    // Both texts go through a single arg() call, which replaces the markers in one pass, so a
    // percent sign inside the shown value would not be taken for a marker.
    EXPECT_EQ(warning.description().toStdString(),
              QStringLiteral("QML Led: %1 is not %2: refused").arg(QString::fromUtf8(c.shown), what).toStdString());
    EXPECT_EQ(warning.url(), kFile);
    EXPECT_EQ(warning.line(), kLedLine);
}

// Every kind of value a number property must not coerce, on each whole-number property.
INSTANTIATE_TEST_SUITE_P(
    Values, ScriptValueRefused,
    testing::Values(Hostile{"state NaN", "ledState", "NaN", "NaN"},
                    Hostile{"state Infinity", "ledState", "Infinity", "Infinity"},
                    Hostile{"state minus Infinity", "ledState", "-Infinity", "-Infinity"},
                    Hostile{"state 1e300", "ledState", "1e300", "1e+300"},
                    Hostile{"state 2 to the 31", "ledState", "2 ** 31", "2147483648"},
                    Hostile{"state under int", "ledState", "-(2 ** 31) - 1", "-2147483649"},
                    Hostile{"state fraction", "ledState", "2.5", "2.5"},
                    Hostile{"state true", "ledState", "true", "true"},
                    Hostile{"state false", "ledState", "false", "false"},
                    Hostile{"state numeric string", "ledState", "'3'", "\"3\""},
                    Hostile{"state word", "ledState", "'abc'", "\"abc\""},
                    Hostile{"state string with a NUL", "ledState", "'a\\u0000b\\n\"'", "\"a\\u0000b\\u000a\\\"\""},
                    Hostile{"state long string", "ledState", "'x'.repeat(100)", "\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\""},
                    Hostile{"state null", "ledState", "null", "null"},
                    Hostile{"state undefined", "ledState", "undefined", "undefined"},
                    Hostile{"state object", "ledState", "({value: 3})", "an object"},
                    Hostile{"state array", "ledState", "[3]", "an array"},
                    Hostile{"interval 1e300", "blinkInterval", "1e300", "1e+300"},
                    Hostile{"interval 1e21", "blinkInterval", "1e21", "1e+21"},
                    Hostile{"interval 1e20", "blinkInterval", "1e20", "100000000000000000000"},
                    Hostile{"interval NaN", "blinkInterval", "NaN", "NaN"},
                    Hostile{"interval Infinity", "blinkInterval", "Infinity", "Infinity"},
                    Hostile{"interval fraction", "blinkInterval", "500.5", "500.5"},
                    Hostile{"interval past int", "blinkInterval", "2 ** 32 + 500", "4294967796"},
                    Hostile{"interval true", "blinkInterval", "true", "true"},
                    Hostile{"interval string", "blinkInterval", "'500'", "\"500\""},
                    Hostile{"interval under a frame", "blinkInterval", "5", "5"},
                    Hostile{"interval negative", "blinkInterval", "-1", "-1"},
                    Hostile{"brightness true", "unlitBrightness", "true", "true"},
                    Hostile{"brightness false", "unlitBrightness", "false", "false"},
                    Hostile{"brightness fraction", "unlitBrightness", "50.5", "50.5"},
                    Hostile{"brightness tiny", "unlitBrightness", "1e-7", "1e-7"},
                    Hostile{"brightness small", "unlitBrightness", "0.000001", "0.000001"},
                    Hostile{"brightness minus Infinity", "unlitBrightness", "-Infinity", "-Infinity"},
                    Hostile{"brightness past 100", "unlitBrightness", "101", "101"},
                    Hostile{"brightness string", "unlitBrightness", "'50'", "\"50\""}),
    [](const testing::TestParamInfo<Hostile> &info) { return TestName(info.param.name); });

// Whole numbers, however JavaScript holds them, and bindings are taken; reading gives a number.
TEST(ScriptValueTaken, WholeNumbersAndBindingsWorkAsBefore)
{
    // Each row gives all three values expected after the script, so the two it leaves alone are
    // checked as well.
    struct Case {
        const char *script;
        int state;
        int interval;
        int brightness;
    };
    // What counts is the value, not how it is written or computed: 7.0 is 7, -0 is 0, and someInt
    // / 2 + 1 is 42 / 2 + 1 = 22. The rows at 2 ** 31 - 1 and -(2 ** 31) are the last values that
    // fit an int; the refused rows above start one step beyond them.
    const Case cases[] = {
        {"ledState = 3", 3, 500, 40},
        {"ledState = -0", 0, 500, 40},
        {"ledState = 7.0", 7, 500, 40},
        {"ledState = 2 ** 31 - 1", INT_MAX, 500, 40},
        {"ledState = -(2 ** 31)", INT_MIN, 500, 40},
        {"ledState = someInt", 42, 500, 40},
        {"blinkInterval = 0", 1, 0, 40},
        {"blinkInterval = 2 ** 31 - 1", 1, INT_MAX, 40},
        {"blinkInterval = 20", 1, 20, 40},
        {"unlitBrightness = 100", 1, 500, 100},
        {"unlitBrightness = 0.0", 1, 500, 0},
        {"unlitBrightness = someInt / 2 + 1", 1, 500, 22},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.script);
        // `seen` joins the typeof of the three properties, so it reads "numbernumbernumber" only
        // if a script gets a plain number from each.
        const auto loaded = Load(c.script, "property int someInt: 42\nproperty var seen: typeof ledState + typeof blinkInterval + typeof unlitBrightness");
        LedItem *led = loaded->Led();
        ASSERT_NE(led, nullptr);
        EXPECT_TRUE(loaded->warnings.isEmpty()) << qPrintable(loaded->warnings.value(0).toString());
        EXPECT_EQ(led->ledState(), c.state);
        EXPECT_EQ(led->blinkInterval(), c.interval);
        EXPECT_EQ(led->unlitBrightness(), c.brightness);
        EXPECT_EQ(led->property("seen").toString(), QStringLiteral("numbernumbernumber"));
        EXPECT_EQ(led->property("ledState"), QVariant(c.state));
    }

    // A binding follows its source, and the change signals carry the int.
    const auto bound = Load("someInt = 9", "property int someInt: 4\nproperty int heard: -1\nonLedStateChanged: function (state) { heard = state }",
                            "ledState: someInt");
    ASSERT_NE(bound->Led(), nullptr);
    // The binding first gives 4; the script then writes 9 to someInt, not to ledState, which
    // leaves the binding in place to carry the change. `heard` starts at -1, so 9 there can only
    // have come through the signal's argument.
    EXPECT_EQ(bound->Led()->ledState(), 9);
    EXPECT_EQ(bound->Led()->property("heard").toInt(), 9);
}

// The words write a number as JavaScript's String() does: one rule for every refusal.
TEST(NumberText, IsJavaScriptsOwnText)
{
    // Chosen around the points where JavaScript changes its notation: 1e20 is written out in full
    // but 1e21 with an exponent, and 1e-6 as a decimal but 1e-7 with an exponent. 0.1 + 0.2 needs
    // 17 digits, and -0.0 is written "0".
    const double numbers[] = {0.0, -0.0, 1, -1, 0.5, 2.5, 100, 123.456, 0.1 + 0.2, 1e20, 1e21, 123456789012345680000.0,
                              1e-6, 1e-7, 1.5e-7, 2147483648.0, 9007199254740994.0, 1e300, -1e300, 5e-324,
                              std::numeric_limits<double>::max(), std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    QJSEngine engine;
    // The engine's own String() supplies the expected text, so no row carries a hand-written
    // answer.
    const QJSValue toText = engine.evaluate(QStringLiteral("(function (x) { return String(x) })"));
    for (const double number : numbers)
        EXPECT_EQ(LedRules::NumberText(number), toText.call({QJSValue(number)}).toString()) << number;
}

// A JS value nested 100,000 deep anywhere in a state map is refused by its kind, unread; the
// previous map stays.
TEST(ScriptStateMap, IsReadOnlyAsDeepAsAMapGoes)
{
    struct Case {
        const char *where;
        const char *words;
    };
    // The nested value stands at each level where the map reader meets one: a field, a whole look,
    // the whole map. The words name only the outermost kind or key, such as "a", which shows that
    // nothing below was needed to refuse it. The last row nests nothing and checks that a number
    // in a map is worded as in a property.
    const Case cases[] = {
        {"({1: {color: deep}})", "state 1: color is a colour or its name, not an object: map refused"},
        {"({1: {name: deepArray}})", "state 1: name is a string, not an array: map refused"},
        {"({1: {blinkInterval: deep}})", "state 1: blinkInterval is whole milliseconds, not an object: map refused"},
        {"({1: {active: deepArray}})", "state 1: active is true or false, not an array: map refused"},
        {"({1: deep})", "state 1: \"a\" is not a field of a look (color, active, blinkInterval, name, announce): map refused"},
        {"({1: deepArray})", "state 1 maps to QVariantList, not a look (a map of color, active, blinkInterval, name, announce): map refused"},
        {"deep", "\"a\" is not a state (a whole number within int, or \"unknown\"): map refused"},
        {"deepArray", "QVariantList is not a map of states to looks: map refused"},
        {"({1: {blinkInterval: 1e300}})", "state 1: 1e+300 is not a blink interval (milliseconds: 0 for steady, or 20 and more): map refused"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.where);
        // Each turn wraps the previous value once more, so the loop builds the depth without
        // recursion of its own. Both values exist in every case, and the row's expression picks
        // the one it uses.
        const auto loaded = Load(QByteArray("var deep = 0, deepArray = 0; for (var i = 0; i < 100000; ++i) { deep = {a: deep}; "
                                            "deepArray = [deepArray] } stateMap = ")
                                     + c.where,
                                 "stateMap: ({1: {color: \"yellow\"}})");
        LedItem *led = loaded->Led();
        ASSERT_NE(led, nullptr);
        // ledState is 1 from Load's defaults, so the yellow look of the first map is the one in
        // force. Count and colour together show that the refused map neither replaced nor emptied
        // it.
        EXPECT_EQ(led->stateMap().Count(), 1);
        EXPECT_EQ(led->color(), QColor(Qt::yellow));
        ASSERT_EQ(loaded->warnings.size(), 1) << qPrintable(loaded->warnings.value(0).toString());
        EXPECT_EQ(loaded->warnings.front().description().toStdString(), "QML Led: " + std::string(c.words));
        EXPECT_EQ(loaded->warnings.front().line(), kLedLine);
    }
}

} // namespace
