#pragma once

/**
 * @file
 * The lamp's shape, one enumeration for every face: LedControl::TbgraLedType.
 */

#include "ledcontrolcore_global.h"

#include <QObject>

/**
 * The LED library's namespace: the shape, the look value, the state map, the look image, the
 * blink clock, the control buffer, the delegate and the icon.
 */
namespace LedControl {
Q_NAMESPACE_EXPORT(LEDCONTROLCORE_EXPORT)

/**
 * The lamp's shape, the same for the widget (TbgraLedEx::LedType), the QML `Led` (`ledType`),
 * the item-view delegate, the icon, the look image and Python. A fixed underlying type: a number
 * written by name is a value of the type, which the setters refuse when it is neither shape.
 *
 * `Round` and `Square` name the same two values for QML, where an enumeration's names start with
 * a capital (`Led.Square`); C++ and forms use `ledRound` and `ledSquare`.
 */
enum TbgraLedType : int {
    ledRound = 0,       ///< an ellipse filling the control
    ledSquare = 1,      ///< a rounded rectangle filling the control
    Round = ledRound,   ///< ledRound, as QML spells it
    Square = ledSquare, ///< ledSquare, as QML spells it
};
Q_ENUM_NS(TbgraLedType)

} // namespace LedControl
