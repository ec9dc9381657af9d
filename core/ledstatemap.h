#pragma once

/**
 * @file
 * States mapped to looks, shared by the widget, the QML Led and the item-view delegate:
 * LedControl::LedStateMap.
 */

#include "ledcontrolcore_global.h"
#include "ledlook.h"

#include <QList>
#include <QSharedDataPointer>
#include <QVariant>

#include <initializer_list>
#include <utility>

namespace LedControl {

class LedStateMapData;

/**
 * A map of states (any int an application uses: a device's status, an alarm level) to looks,
 * so that a panel sets a state instead of a colour, lit and blink by hand. One map serves the
 * widget (TbgraLedEx::setStateMap), the QML Led (`stateMap`) and the item-view delegate
 * (LedDelegate::setStateMap). A plain value type: copying it copies the map (implicitly shared).
 *
 * A state the map lacks shows the map's unknown look (UnknownLook(): unlit grey, "Unknown", by
 * default), never the look of a healthy state and never the previous state's: a device whose
 * status the panel does not know must not look fine.
 *
 * @code
 * const LedControl::LedStateMap status{
 *     {0, {QColor(Qt::gray), false, 0, tr("Off")}},
 *     {1, {QColor(Qt::green), true, 0, tr("Running")}},
 *     {2, {QColor(255, 191, 0), true, 0, tr("Warning")}},
 *     {3, {QColor(Qt::red), true, 500, tr("Fault")}},
 * };
 * led->setStateMap(status);
 * led->setLedState(2);
 * @endcode
 */
class LEDCONTROLCORE_EXPORT LedStateMap {
public:
    /** An empty map: setting a state changes no look. */
    LedStateMap();
    /** A map of the given states and looks; a later state of the same number replaces an earlier one. */
    LedStateMap(std::initializer_list<std::pair<int, LedLook>> looks);
    ~LedStateMap();
    /** A copy (shares the data until one of them changes). */
    LedStateMap(const LedStateMap &other);
    /** Takes a copy of `other`. */
    LedStateMap &operator=(const LedStateMap &other);

    /** Maps `state` to `look`, replacing what it was mapped to. */
    void Insert(int state, const LedLook &look);
    /** Removes `state`; nothing when it is not mapped. */
    void Remove(int state);
    /** True when `state` is mapped. */
    bool Contains(int state) const;
    /** The look of `state`; UnknownLook() when it is not mapped. */
    LedLook Look(int state) const;
    /** The mapped states, in increasing order. */
    QList<int> States() const;
    /** The number of mapped states. */
    int Count() const;
    /** True while no state is mapped. */
    bool IsEmpty() const;

    /** What a state the map lacks shows: unlit grey, named "Unknown" (translated), by default. */
    LedLook UnknownLook() const;
    /** Sets what a state the map lacks shows. */
    void SetUnknownLook(const LedLook &look);

    /**
     * Empty when every look can be shown (LedLook::Check); otherwise the first problem, naming
     * its state ("state 3: 5 is not a blink interval ...").
     */
    QString Check() const;
    /** True when Check() finds nothing. */
    bool IsValid() const;

    /**
     * Reads the map as QML and property writes give it: a map of state numbers (as strings or
     * numbers), or "unknown" for the unknown look, to maps of `color` (a colour or its name),
     * `active` (a bool, default true), `blinkInterval` (whole milliseconds, default 0), `name`
     * (a string) and `announce` (a bool). The whole map is refused, with the reason in `error`
     * and `map` left as it was, when anything is off: no map, a key that is no state, a field
     * the look does not have, a value of the wrong type, NaN, a number out of range, or a look
     * that Check() refuses.
     */
    static bool FromVariant(const QVariant &variant, LedStateMap &map, QString *error = nullptr);
    /** The map in the form FromVariant() reads: state numbers as strings, and "unknown". */
    QVariantMap ToVariant() const;

    /** The status lamps of the examples: 0 "Off" grey unlit, 1 "Running" lime, 2 "Warning" amber, 3 "Fault" red blinking every 500 ms and announced. */
    static LedStateMap StatusLamps();

    /** True when both map the same states to the same looks and share the unknown look. */
    bool operator==(const LedStateMap &other) const;
    /** True when the maps differ. */
    bool operator!=(const LedStateMap &other) const { return !(*this == other); }

private:
    QSharedDataPointer<LedStateMapData> d;
};

} // namespace LedControl
