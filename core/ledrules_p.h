#pragma once

// Each rule that more than one face applies, written once. The faces in the other libraries
// (the widget, the QML item, the delegate, the icon) reach them here, so they are exported,
// though no installed header declares them.

#include "ledcontrolcore_global.h"

#include <QSize>
#include <Qt>
#include <QString>

class QColor;
class QVariant;

namespace LedControl::LedRules {

// Each check gives an empty string for a value that passes, else what is wrong in the words
// every face reports it with; the face adds its own name and ": refused".
LEDCONTROLCORE_EXPORT QString ColorProblem(const QColor &color);
LEDCONTROLCORE_EXPORT QString BlinkIntervalProblem(qint64 milliseconds);
LEDCONTROLCORE_EXPORT QString ShapeProblem(qint64 shape);
// A number read as a colour value ($BBGGRR, a system colour, clNone or clDefault).
LEDCONTROLCORE_EXPORT QString ColorValueProblem(qint64 value);
LEDCONTROLCORE_EXPORT QString UnlitBrightnessProblem(qint64 percent);

// JavaScript's own text for a number (what String(x) gives): 1e+300, 2147483648, 0.5, NaN,
// Infinity, and 0 for -0. The one way the words write a number a script or a form gave.
LEDCONTROLCORE_EXPORT QString NumberText(double number);
// A value as the words show it: a number by NumberText() (an integer type by its digits), a
// string in quotes, true, false, null, and undefined for no value. A map or a list is named by
// its kind ("an object", "an array"), never read; anything else by its type ("a QColor").
LEDCONTROLCORE_EXPORT QString ValueText(const QVariant &value);

// True when `value` is a whole number as a script or a form gives one: an integer type, or a
// finite integral double (-0 is 0); not a bool, a string, NaN, an infinity or a fraction.
// `whole` is held at the qint64 limits past them: no range takes it there, and the words name
// the value by ValueText(), never by `whole`.
LEDCONTROLCORE_EXPORT bool ReadWholeNumber(const QVariant &value, qint64 &whole);

// The whole-number properties a script or a form writes.
enum class WholeProperty { State, BlinkInterval, UnlitBrightness };
// Reads `property` from the value a script or a form gave, as given: a whole number
// (ReadWholeNumber) within the property's range. Empty with `whole` set; else the problem with
// the value's own text ("1e+300 is not a blink interval ...", "true is not an unlit brightness
// ..."), in the words the property's check gives an integer.
LEDCONTROLCORE_EXPORT QString ReadWhole(const QVariant &value, WholeProperty property, int &whole);

// Lit as the lamp shows it now: lit, and in the lit phase of the blink clock while blinking.
LEDCONTROLCORE_EXPORT bool ShownLit(bool active, int blinkInterval);

// A key that clicks a focused interactive LED, as it would a check box: Space, Select, Return
// and Enter, with no modifier but the keypad's. The click comes on the key's release.
LEDCONTROLCORE_EXPORT bool IsClickKey(int key, Qt::KeyboardModifiers modifiers);

// A state read from a model cell or a script: a whole number within int (an int, a 64-bit or
// unsigned integer, an integral double, or a string of digits). False for anything else, which
// shows the map's unknown look.
LEDCONTROLCORE_EXPORT bool ReadState(const QVariant &value, int &state);

// A logical size at a device pixel ratio, in whole device pixels; never negative.
LEDCONTROLCORE_EXPORT QSize DeviceSize(const QSizeF &logical, qreal ratio);

} // namespace LedControl::LedRules
