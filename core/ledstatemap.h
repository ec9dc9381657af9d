#pragma once

/**
 * @file
 * States mapped to looks, shared by the widget, the QML Led and the item-view delegate:
 * LedControl::LedLook and LedControl::LedStateMap.
 */

#include "ledcontrolcore_global.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QVariantMap>

#include <initializer_list>
#include <utility>

namespace LedControl {

/**
 * What a state shows: the lamp's colour, lit or unlit, and its blink interval. Shape, glow and
 * highlight stay the LED's (or the delegate's) own.
 *
 * @code
 * LedControl::LedLook alarm{QColor(Qt::red), true, 500};   // red, blinking every 500 ms
 * @endcode
 */
struct LEDCONTROLCORE_EXPORT LedLook {
    /** The lamp's colour, opaque; lime by default. A translucent or invalid colour is refused where the look is applied. */
    QColor color = QColor(0, 255, 0);
    /** Lit (true, the default) or unlit. */
    bool lit = true;
    /** Blink interval in milliseconds while lit; 0 (the default) is steady, a negative one is refused where applied. */
    int blinkIntervalMs = 0;

    /** True when every member is equal. */
    bool operator==(const LedLook &other) const
    {
        return color == other.color && lit == other.lit && blinkIntervalMs == other.blinkIntervalMs;
    }
    /** True when any member differs. */
    bool operator!=(const LedLook &other) const { return !(*this == other); }
    /** True when the colour is opaque and valid and the blink interval is not negative. */
    bool IsValid() const;
};

/**
 * A map of states (any int an application uses: a device's status, an alarm level) to looks,
 * so that a panel sets a state instead of a colour, lit and blink by hand. One map serves the
 * widget (TbgraLedEx::setStateMap), the QML Led (`stateMap`) and the item-view delegate
 * (LedDelegate::setStateMap). A plain value type: copying it copies the map (implicitly shared).
 *
 * @code
 * const LedControl::LedStateMap status{
 *     {0, {QColor(Qt::gray), false}},          // off: grey, unlit
 *     {1, {QColor(Qt::green)}},                // running
 *     {2, {QColor(255, 191, 0)}},              // warning: amber
 *     {3, {QColor(Qt::red), true, 500}},       // fault: red, blinking
 * };
 * led->setStateMap(status);
 * led->setState(2);
 * @endcode
 */
class LEDCONTROLCORE_EXPORT LedStateMap {
public:
    /** An empty map: setting a state changes no look. */
    LedStateMap() = default;
    /** A map of the given states and looks; a later state of the same number replaces an earlier one. */
    LedStateMap(std::initializer_list<std::pair<int, LedLook>> looks);

    /** Maps `state` to `look`, replacing what it was mapped to. */
    void Insert(int state, const LedLook &look);
    /** Removes `state`; nothing when it is not mapped. */
    void Remove(int state);
    /** True when `state` is mapped. */
    bool Contains(int state) const;
    /** The look of `state`; a default LedLook (lime, lit, steady) when it is not mapped. */
    LedLook Look(int state) const;
    /** The mapped states, in increasing order. */
    QList<int> States() const;
    /** The number of mapped states. */
    int Count() const;
    /** True while no state is mapped. */
    bool IsEmpty() const;
    /** True when every look is valid (LedLook::IsValid); the first invalid state in `badState` otherwise. */
    bool IsValid(int *badState = nullptr) const;

    /**
     * The map as QML and property writes give it: state numbers (as strings or numbers) to maps
     * with `color` (a colour or a colour name), `lit` (bool, default true) and `blinkInterval`
     * (milliseconds, default 0). False, with the reason in `error`, when a key is no number or a
     * value cannot be read; `map` is then left as it was.
     */
    static bool FromVariant(const QVariantMap &variant, LedStateMap &map, QString *error = nullptr);
    /** The map in the form FromVariant() reads: state numbers as strings. */
    QVariantMap ToVariant() const;

    /** The status lamps of the examples: 0 grey unlit, 1 lime, 2 amber, 3 red blinking every 500 ms. */
    static LedStateMap StatusLamps();

    /** True when both map the same states to the same looks. */
    bool operator==(const LedStateMap &other) const { return looks_ == other.looks_; }
    /** True when the maps differ. */
    bool operator!=(const LedStateMap &other) const { return !(*this == other); }

private:
    QMap<int, LedLook> looks_;
};

} // namespace LedControl
