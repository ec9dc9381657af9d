#pragma once

/**
 * @file
 * The LED as a Qt Quick item: LedItem, QML type Led in module LedControl.
 */

#include "ledcontrolquick_global.h"
#include "ledshape.h"
#include "ledstatemap.h"

#include <QColor>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

class LedItemPrivate;

/**
 * The LED indicator as a Qt Quick item, QML type `Led` in module LedControl: the widget's lamp
 * (TbgraLedEx), pixel for pixel, from the same model and look store.
 *
 * @code
 * import LedControl
 * Led { ledType: Led.Square; color: "aqua"; bright: false; width: 88; height: 12
 *       onClicked: toggle() }
 * @endcode
 *
 * The lamp renders at the window's device pixels, once per new look and only when a property,
 * the size or the pixel ratio changes; a move or a repaint draws nothing. Items of one window
 * that show the same look share one texture. Needs no QApplication and creates no widget. A
 * refused value is reported through qmlWarning, with the file and line. To assistive technology
 * the item is a check box, checked while lit, read-only unless `clicked` has a handler or the
 * item takes focus (activeFocusOnTab).
 *
 * A clickable Led is one more control of the window's keyboard: once `clicked` has a handler,
 * the item takes the focus on Tab (activeFocusOnTab becomes true once the item is complete,
 * unless the application changed it before), and while it has the focus Space (or Select) clicks
 * it, as it does a check box. To keep a clickable Led out of the Tab chain, set activeFocusOnTab
 * to false once it is complete (`Component.onCompleted: activeFocusOnTab = false`).
 */
class LEDCONTROLQUICK_EXPORT LedItem : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(Led)
    // The shapes, Led.Round and Led.Square, are the one shape enumeration every face shares.
    QML_EXTENDED_NAMESPACE(LedControl)
    /** Lit (true, the default) or unlit. */
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    /** The shape: Led.Round (the default) or Led.Square. */
    Q_PROPERTY(LedControl::TbgraLedType ledType READ ledType WRITE setLedType NOTIFY ledTypeChanged)
    /** A glow around the lit lamp; true by default. */
    Q_PROPERTY(bool bright READ bright WRITE setBright NOTIFY brightChanged)
    /** A highlight on the lamp's upper part; true by default. */
    Q_PROPERTY(bool reflection READ reflection WRITE setReflection NOTIFY reflectionChanged)
    /** The lamp's colour, opaque; lime by default. */
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    /**
     * Blink interval in milliseconds while active; 0 (the default) is steady. Reads as an int;
     * a write takes the value as the script gave it (see setBlinkIntervalVariant).
     */
    Q_PROPERTY(QVariant blinkInterval READ blinkInterval WRITE setBlinkIntervalVariant NOTIFY blinkIntervalChanged)
    /**
     * The LED's state, any int, 0 by default: with a `stateMap`, the state sets color, active
     * and blinkInterval (the map's unknown look for a state it lacks). Item's own `state` (the
     * QML state's name) stays Item's: `states`, `transitions` and `state: "alarm"` work on a Led.
     * Reads as an int; a write takes the value as the script gave it (see setLedStateVariant).
     */
    Q_PROPERTY(QVariant ledState READ ledState WRITE setLedStateVariant NOTIFY ledStateChanged)
    /**
     * States to looks: `{0: {color: "grey", active: false, name: qsTr("Off")}, 3: {color: "red",
     * blinkInterval: 500, name: qsTr("Fault"), announce: true}, unknown: {color: "purple"}}` (see
     * LedControl::LedStateMap::FromVariant); empty by default, and `{}` clears it. A map with
     * anything off (no map, an unknown field, a value of the wrong type, a number out of range)
     * is refused whole with a warning, and the previous map stays.
     */
    Q_PROPERTY(QVariant stateMap READ stateMapVariant WRITE setStateMapVariant NOTIFY stateMapChanged)
    /**
     * How bright the unlit lamp is: the percentage of its colour it shows, 0 (black) to 100 (the
     * full colour, without glow); 20 by default. Anything else is refused with a warning. Reads
     * as an int; a write takes the value as the script gave it (see setUnlitBrightnessVariant).
     */
    Q_PROPERTY(QVariant unlitBrightness READ unlitBrightness WRITE setUnlitBrightnessVariant NOTIFY unlitBrightnessChanged)
    /**
     * Keeps the unlit lamp readable on any window: true makes its body keep at least 3:1
     * contrast (WCAG 2) against the application palette's window colour, on light and dark
     * palettes alike: darker on a light window, brighter on a dark one. False by default.
     */
    Q_PROPERTY(bool readableUnlit READ readableUnlit WRITE setReadableUnlit NOTIFY readableUnlitChanged)

public:
    /** A 24 x 24 (implicit size) lamp: lit, round, glowing, highlighted, lime. */
    explicit LedItem(QQuickItem *parent = nullptr);
    ~LedItem() override;

    /** Lit or unlit. */
    bool active() const;
    /** Lights or darkens the lamp. */
    void setActive(bool value);
    /** The shape. */
    LedControl::TbgraLedType ledType() const;
    /** Sets the shape; a value that is neither Round nor Square is refused with a warning. */
    void setLedType(LedControl::TbgraLedType value);
    /** True while a lit lamp has a glow. */
    bool bright() const;
    /** Switches the glow. */
    void setBright(bool value);
    /** True while the lamp has a highlight on its upper part. */
    bool reflection() const;
    /** Switches the highlight. */
    void setReflection(bool value);
    /** The lamp's colour. */
    QColor color() const;
    /** Sets an opaque colour; a translucent or invalid one is refused with a warning. */
    void setColor(const QColor &value);
    /**
     * Blink interval in milliseconds. While active and blinkInterval > 0, the lamp shows its lit
     * look for one interval and its unlit look for the next, in step with every LED, widget or
     * item, blinking at that interval. `active` stays as it is and no signal comes per phase.
     */
    int blinkInterval() const;
    /** Sets the blink interval; 0 is steady, a negative value or one under 20 ms is refused with a warning. */
    void setBlinkInterval(int value);
    /**
     * Sets the blink interval from the value a script gave, before any conversion to int: a
     * whole number (an integer, or an integral double) that setBlinkInterval() takes. NaN, an
     * infinity, a fraction, a bool, a string, null, an object or a number past int is refused
     * with a warning that shows the value as JavaScript writes it ("1e+300 is not a blink
     * interval ..."), and nothing changes.
     */
    void setBlinkIntervalVariant(const QVariant &value);

    /** How bright the unlit lamp is, in percent of its colour. */
    int unlitBrightness() const;
    /** Sets how bright the unlit lamp is, 0 to 100 percent of its colour; anything else is refused with a warning. */
    void setUnlitBrightness(int percent);
    /** Sets the unlit brightness from the value a script gave, whole numbers only, as setBlinkIntervalVariant() reads it. */
    void setUnlitBrightnessVariant(const QVariant &percent);
    /** True while the unlit lamp keeps 3:1 contrast against the window. */
    bool readableUnlit() const;
    /** Makes the unlit lamp keep 3:1 contrast against the window (true), or not. */
    void setReadableUnlit(bool readable);

    /** Lit as the lamp shows it now: active, and in the lit phase while blinking. */
    bool ShownLit() const;

    /** The LED's state; 0 by default. */
    int ledState() const;
    /** The map of states to looks. */
    LedControl::LedStateMap stateMap() const;
    /**
     * Sets the map of states to looks and shows the current state's look (or the unknown look)
     * unless the map is empty. A map with a look no lamp can show is refused with a warning.
     */
    void setStateMap(const LedControl::LedStateMap &map);
    /** The map as QML reads it: state numbers (as strings) and "unknown" to their looks' fields. */
    QVariantMap stateMapVariant() const;
    /**
     * Sets the map from QML's form (LedControl::LedStateMap::FromVariant), refused whole when
     * anything is off. A script's object is read only as deep as a map goes (states, a look's
     * fields, their values): a field's value that is an object or an array is refused by its
     * kind, unread, however deep it goes.
     */
    void setStateMapVariant(const QVariant &map);
    /** Sets the state from the value a script gave, whole numbers within int only, as setBlinkIntervalVariant() reads it. */
    void setLedStateVariant(const QVariant &value);

public Q_SLOTS:
    /** Lit becomes unlit and back, as the widget's toggle() does. */
    void toggle();
    /**
     * Sets the LED's state; with a map, its look (or the unknown look) sets color, active and
     * blinkInterval, each signal once, then ledStateChanged.
     */
    void setLedState(int value);

Q_SIGNALS:
    /** Once per effective change of active. */
    void activeChanged(bool active);
    /** Once per effective change of ledType. */
    void ledTypeChanged(LedControl::TbgraLedType ledType);
    /** Once per effective change of bright. */
    void brightChanged(bool bright);
    /** Once per effective change of reflection. */
    void reflectionChanged(bool reflection);
    /** Once per effective change of color. */
    void colorChanged(const QColor &color);
    /** Once per effective change of blinkInterval. */
    void blinkIntervalChanged(int blinkInterval);
    /** Once per effective change of unlitBrightness. */
    void unlitBrightnessChanged(int unlitBrightness);
    /** Once per effective change of readableUnlit. */
    void readableUnlitChanged(bool readableUnlit);
    /** Once per effective change of ledState. */
    void ledStateChanged(int ledState);
    /** Once per effective change of stateMap. */
    void stateMapChanged();
    /**
     * A left press and release inside the item. Qt goes on with the item after the handler:
     * a handler that wants to remove the item uses destroy() (QML) or deleteLater() (C++).
     */
    void clicked();

protected:
    /** Takes up the accessible role once QML has set the item up. */
    void componentComplete() override;
    /** Works out the look before the next frame. */
    void updatePolish() override;
    /** Shows the look's texture, shared by the window's items that show the same look. */
    QSGNode *updatePaintNode(QSGNode *node, UpdatePaintNodeData *data) override;
    /** A new size is a new look. */
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    /** Follows the window, visibility and device pixel ratio. */
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    /** Starts a click with the left button. */
    void mousePressEvent(QMouseEvent *event) override;
    /** Ends a click: clicked() when released inside. */
    void mouseReleaseEvent(QMouseEvent *event) override;
    /** Forgets a press that lost the mouse. */
    void mouseUngrabEvent() override;
    /** Space or Select on an interactive item starts a click, as on a check box. */
    void keyPressEvent(QKeyEvent *event) override;
    /** Space or Select released ends the click: clicked(). */
    void keyReleaseEvent(QKeyEvent *event) override;
    /** Forgets a key press when the focus goes. */
    void focusOutEvent(QFocusEvent *event) override;
    /** A handler for clicked() made after the item was complete lets it take the focus on Tab too. */
    void connectNotify(const QMetaMethod &signal) override;

private:
    friend class LedItemPrivate;
    std::unique_ptr<LedItemPrivate> const d;
};
