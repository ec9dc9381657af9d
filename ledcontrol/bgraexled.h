#pragma once

/**
 * @file
 * The LED indicator widget: TbgraLedEx, and its shape's names as the widget has always spelt them.
 */

#include "bgraexbase.h"
#include "ledcontrol_global.h"
#include "ledshape.h"
#include "ledstatemap.h"
#include "tcolor.h"

#include <QColor>

#include <memory>
#include <type_traits>

class TbgraLedExPrivate;

/**
 * An LED indicator: a lamp in a chosen colour and shape, lit or unlit, optionally with a glow
 * around it and a highlight on it.
 *
 * Every effective change renders the lamp again, repaints, emits the property's change signal
 * and then OnChange. A disabled LED is drawn unchanged, never greyed out: it still reports
 * state.
 *
 * @code
 * auto *led = new TbgraLedEx(panel);
 * led->setColor(Qt::red);                 // or a QColor, or clRed
 * connect(led, &TbgraLedEx::activeChanged, this, [](bool lit) { ... });
 * connect(checkBox, &QCheckBox::toggled, led, &TbgraLedEx::setActive);
 * @endcode
 *
 * Two faces, one behaviour. The capitalised getters and setters (Active(), SetActive(),
 * SetColor(), ...) and OnChange are the control's own API, where a number is a colour value
 * ($BBGGRR, see tcolor.h). The Qt face (isActive(), setActive(), color(), setColor(), ...)
 * speaks Qt: setters are public slots, colours are QColor or Qt::GlobalColor (a bare number does
 * not compile there), and each property has a change signal emitted once per effective change.
 *
 * ParentColor: a new LED follows its parent's window colour (Qt's palette role Window) as its
 * lamp colour, from the moment it gets a parent, until a colour is chosen. SetColor() with a new
 * value ends that, as does setColor() with any value, or SetParentColor(false). So an LED
 * created without a colour and put into a layout turns grey; give it a colour first.
 *
 * All properties can also be set by name (`setProperty("Color", QColor(Qt::blue))`), from .ui
 * files and from style sheets (`qproperty-color: #00ff00`). A value out of range, or a colour
 * without a colour value (translucent, invalid), is refused with a warning and changes nothing.
 *
 * Deleting the LED from a handler: the LED's own code never touches itself after a signal whose
 * handler deleted it, so `delete` is safe in a handler of a change made by a setter, a slot or a
 * property write. Where Qt goes on with the widget after the handler (a move or resize that emits
 * OnChange or OnResize, a paint that emits OnPaint, a palette change that emits colorChanged, a
 * mouse event that emits OnClick or OnDblClick), a handler uses deleteLater(), as for any Qt
 * widget.
 *
 * To assistive technology the LED is a check box, checked while lit, read-only unless the
 * application handles its clicks (OnClick connected) or gives it focus.
 */
class LEDCONTROL_EXPORT TbgraLedEx : public TbgraBaseControlEx {
    Q_OBJECT
    /** Lit (true, the default) or unlit. */
    Q_PROPERTY(bool Active READ Active WRITE SetActive NOTIFY activeChanged)
    /** The shape: ledRound (the default) or ledSquare. */
    Q_PROPERTY(LedControl::TbgraLedType LedType READ LedType WRITE SetBgraLedType NOTIFY ledTypeChanged)
    /** A glow around the lit lamp; true by default. */
    Q_PROPERTY(bool Bright READ Bright WRITE SetBright NOTIFY brightChanged)
    /** A highlight on the lamp's upper part; true by default. */
    Q_PROPERTY(bool Reflection READ Reflection WRITE SetReflection NOTIFY reflectionChanged)
    /**
     * The colour value ($BBGGRR or a special value); clLime by default. Designer edits the same
     * colour as `color`, with Qt's colour dialog.
     */
    Q_PROPERTY(TColor Color READ Color WRITE SetColor NOTIFY colorChanged)
    /** The same colour as Qt sees it; lime by default. */
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    /** Follow the parent's window colour; true until a colour is chosen. */
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor NOTIFY parentColorChanged)
    /** Blink interval in milliseconds while lit; 0 (the default) is steady. */
    Q_PROPERTY(int BlinkInterval READ BlinkInterval WRITE SetBlinkInterval NOTIFY blinkIntervalChanged)
    /**
     * The LED's state, any int, 0 by default. With a state map (setStateMap()), the state sets
     * the lamp's colour, lit and blink interval: the map's look for it, or the map's unknown
     * look for a state the map lacks. With no map the state is only kept, and shows once a map
     * is set.
     */
    Q_PROPERTY(int ledState READ ledState WRITE setLedState NOTIFY ledStateChanged)
    /**
     * The state map in the form QML and property writes give it (see
     * LedControl::LedStateMap::FromVariant): `{"3": {"color": "red", "blinkInterval": 500}}`.
     * Anything off is refused whole with a warning; an empty map clears it.
     */
    Q_PROPERTY(QVariant stateMap READ stateMapVariant WRITE setStateMapVariant NOTIFY stateMapChanged)
    /**
     * How bright the unlit lamp is: the percentage of its colour it shows, 0 (black) to 100 (the
     * full colour, without glow); 20 by default. Anything else is refused with a warning.
     */
    Q_PROPERTY(int unlitBrightness READ unlitBrightness WRITE setUnlitBrightness NOTIFY unlitBrightnessChanged)
    /**
     * Keeps the unlit lamp readable on any window: true makes its body keep at least 3:1
     * contrast (WCAG 2, as asked of the parts of a control that show its state) against the
     * palette's window colour, on light and dark palettes alike. Where unlitBrightness is too
     * close to the window, the lamp is drawn darker on a light window and brighter on a dark one
     * (towards its full colour, then towards white). False by default.
     */
    Q_PROPERTY(bool readableUnlit READ readableUnlit WRITE setReadableUnlit NOTIFY readableUnlitChanged)

public:
    /** The lamp's shape (LedControl::TbgraLedType), under the widget's name. */
    using TbgraLedType = LedControl::TbgraLedType;
    /** An ellipse filling the control. */
    static constexpr TbgraLedType ledRound = LedControl::ledRound;
    /** A rounded rectangle filling the control. */
    static constexpr TbgraLedType ledSquare = LedControl::ledSquare;

    /** A 24 x 24 LED at (0, 0): lit, round, glowing, highlighted, lime. */
    explicit TbgraLedEx(QWidget *parent = nullptr);
    ~TbgraLedEx() override;

    /** The size of a new LED: 24 x 24. */
    static QSize GetControlClassDefaultSize() { return QSize(24, 24); }

    /** Lit or unlit. */
    bool Active() const;
    /** Lights or darkens the lamp. */
    void SetActive(bool value);

    /** The shape. */
    TbgraLedType LedType() const;
    /** Sets the shape; a value that is neither ledRound nor ledSquare is refused. */
    virtual void SetBgraLedType(TbgraLedType value);

    /** True while a lit lamp has a glow that spreads over the whole control. */
    bool Bright() const;
    /** Switches the glow. */
    virtual void SetBright(bool value);

    /** True while the lamp has a highlight on its upper part, lit or not. */
    bool Reflection() const;
    /** Switches the highlight. */
    virtual void SetReflection(bool value);

    /** The lamp's colour value. */
    TColor Color() const;
    /** Sets the lamp's colour value; a new value switches ParentColor off. */
    virtual void SetColor(TColor value);
    /** Sets a Qt colour (Qt::red, ...); a new value switches ParentColor off. */
    void SetColor(Qt::GlobalColor value);
    /**
     * Sets an opaque QColor; an invalid or translucent one is refused. A template only so that
     * a number is never taken for a QRgb here.
     */
    template <typename C, std::enable_if_t<std::is_same_v<C, QColor>, int> = 0>
    void SetColor(const C &value)
    {
        SetQtColor(value, false);
    }
#if !defined(__cpp_consteval) || defined(Q_QDOC)
    /**
     * C++17 only (C++20 checks a constant while compiling): a number is taken as $BBGGRR, and
     * one that is no colour value (a QRgb with its alpha byte, say) is refused with a warning.
     */
    template <typename N, std::enable_if_t<std::is_integral_v<N> && !std::is_same_v<N, bool>, int> = 0>
    void SetColor(N value)
    {
        SetColorValue(qint64(value));
    }
#endif

    /** True while the lamp takes its colour from the parent's window colour and follows it. */
    bool ParentColor() const;
    /** Switches parent-colour following; switched on, the parent's colour is taken at once. */
    void SetParentColor(bool value);

    /**
     * Blink interval in milliseconds. While lit and BlinkInterval > 0, the lamp shows its lit
     * look for one interval and its unlit look for the next, in step with every LED blinking at
     * that interval (LedControl::LedBlinkClock). Active stays as it is and no change is announced
     * per phase.
     */
    int BlinkInterval() const;
    /** Sets the blink interval; 0 is steady, a negative one or one under 20 ms is refused with a warning. */
    virtual void SetBlinkInterval(int value);
    /** Lit with a BlinkInterval: the lamp blinks (while shown). */
    bool IsBlinking() const;
    /** Lit as the lamp shows it now: Active, and in the lit phase while blinking. */
    bool ShownLit() const;

    /** Shows the look of the current state, shared with every LED that shows the same look. */
    void RenderControl() override;

    /** Qt-style getter of Active. */
    bool isActive() const;
    /** Qt-style getter of LedType. */
    TbgraLedType ledType() const;
    /** Qt-style getter of Bright. */
    bool isBright() const;
    /** Qt-style getter of Reflection. */
    bool hasReflection() const;
    /** The lamp's colour as Qt sees it, system colours resolved through the palette. */
    QColor color() const;
    /** Qt-style getter of BlinkInterval. */
    int blinkInterval() const;
    /** How bright the unlit lamp is, in percent of its colour (see the unlitBrightness property). */
    int unlitBrightness() const;
    /** True while the unlit lamp keeps 3:1 contrast against the window (see readableUnlit). */
    bool readableUnlit() const;

    /** The LED's state; 0 by default. */
    int ledState() const;
    /** The map of states to looks; empty by default. */
    LedControl::LedStateMap stateMap() const;
    /**
     * Sets the map of states to looks, and shows the current state's look (as setLedState()
     * shows it) unless the map is empty, which clears it. A map with a look no lamp can show
     * (LedControl::LedStateMap::Check) is refused with a warning and changes nothing.
     */
    void setStateMap(const LedControl::LedStateMap &map);
    /** The map as property reads give it: state numbers (as strings) and "unknown" to their looks' fields. */
    QVariantMap stateMapVariant() const;
    /** Sets the map from the form QML and property writes give (LedControl::LedStateMap::FromVariant). */
    void setStateMapVariant(const QVariant &map);

    /** 24 x 24. */
    QSize sizeHint() const override;
    /** 1 x 1. */
    QSize minimumSizeHint() const override;

public Q_SLOTS:
    /** Qt-style setter of Active. */
    void setActive(bool value);
    /** Qt-style setter of LedType. */
    void setLedType(LedControl::TbgraLedType value);
    /** Qt-style setter of Bright. */
    void setBright(bool value);
    /** Qt-style setter of Reflection. */
    void setReflection(bool value);
    /**
     * An explicit choice of colour: it ends ParentColor even when the lamp has the colour
     * already. An invalid or translucent colour is refused with a warning.
     */
    void setColor(const QColor &value);
    /** Qt-style setter of ParentColor. */
    void setParentColor(bool value);
    /**
     * Qt-style setter of BlinkInterval; 0 stops blinking, as code acknowledges an alarm. An
     * interval from 1 to 19 ms is refused: no screen shows a phase that short.
     */
    void setBlinkInterval(int value);
    /** Sets how bright the unlit lamp is, 0 to 100 percent of its colour; anything else is refused. */
    void setUnlitBrightness(int percent);
    /** Makes the unlit lamp keep 3:1 contrast against the window (true), or not. */
    void setReadableUnlit(bool readable);

    /**
     * Sets the LED's state. With a state map, its look (or the unknown look) is applied as
     * setColor(), setActive() and setBlinkInterval() would apply it, with one render: each
     * changed property's signal once, then ledStateChanged, then one OnChange.
     */
    void setLedState(int value);

    /** Lit becomes unlit and back. */
    void toggle();
    /** Lights the lamp. */
    void on();
    /** Darkens the lamp. */
    void off();

public:
    /** setColor() with a Qt colour (Qt::red, ...). */
    void setColor(Qt::GlobalColor value);
    /**
     * A bare number is refused while compiling: 0xFF0000 is red to QColor but blue as a colour
     * value ($BBGGRR), and neither reading should be a guess. (uic turns a `Color` number in a
     * .ui file into this call; stdset="0" on that property makes it a property write instead.)
     */
    template <typename N, std::enable_if_t<std::is_arithmetic_v<N>, int> = 0>
    void setColor(N)
    {
        static_assert(!std::is_arithmetic_v<N>,
                      "setColor() takes no number: write setColor(QColor(0xRRGGBB)) for a QRgb, SetColor(0xBBGGRR) "
                      "for a colour value, or stdset=\"0\" on a Color <number> in a .ui file");
    }
    /** setColor() with a colour value of the control's own: clRed, RGBToColor(...), a system colour. */
    void setColor(TColor value);

Q_SIGNALS:
    /**
     * After every effective change of a property, and after every move or resize. When a move or
     * resize raised it, Qt goes on with the widget after the handler: delete with deleteLater().
     */
    void OnChange(TbgraLedEx *sender);
    /** A press and release of the left button inside the control; delete with deleteLater(). */
    void OnClick();
    /** A double-click of the left button; delete with deleteLater(). */
    void OnDblClick();

    /** Once per effective change of Active. */
    void activeChanged(bool active);
    /** Once per effective change of LedType. */
    void ledTypeChanged(LedControl::TbgraLedType ledType);
    /** Once per effective change of Bright. */
    void brightChanged(bool bright);
    /** Once per effective change of Reflection. */
    void reflectionChanged(bool reflection);
    /**
     * Once per change of color(): a new colour, or a system colour that the palette changed.
     * When a palette or style change raised it, Qt goes on with the widget after the handler:
     * delete with deleteLater().
     */
    void colorChanged(const QColor &color);
    /** Once per effective change of ParentColor. */
    void parentColorChanged(bool parentColor);
    /** Once per effective change of BlinkInterval. */
    void blinkIntervalChanged(int blinkInterval);
    /** Once per effective change of unlitBrightness. */
    void unlitBrightnessChanged(int unlitBrightness);
    /** Once per effective change of readableUnlit. */
    void readableUnlitChanged(bool readableUnlit);
    /** Once per effective change of the LED's state. */
    void ledStateChanged(int ledState);
    /** Once per effective change of the state map. */
    void stateMapChanged();

protected:
    /** Starts a click with the left button. */
    void mousePressEvent(QMouseEvent *event) override;
    /** Ends a click: OnClick when released inside. */
    void mouseReleaseEvent(QMouseEvent *event) override;
    /** OnDblClick for the left button. */
    void mouseDoubleClickEvent(QMouseEvent *event) override;

    /** Emits OnChange. */
    virtual void DoChange();
    /** Renders again on a size change, repaints and emits OnChange. */
    void Resize() override;
    /** Follows the parent's colour and palette changes. */
    void changeEvent(QEvent *event) override;
    /** Starts blinking, where the LED blinks. */
    void showEvent(QShowEvent *event) override;
    /** Stops following the blink clock. */
    void hideEvent(QHideEvent *event) override;

private:
    friend class TbgraLedExPrivate;
    void SetQtColor(const QColor &value, bool explicitChoice);
    // SetColor() with a number known only at run time (C++17): refused unless a colour value.
    void SetColorValue(qint64 value);

    std::unique_ptr<TbgraLedExPrivate> const d;
};

// The shape and its values under their own names, outside the namespace as the control has
// always had them; the same entities, so `using namespace LedControl` makes nothing ambiguous.
using LedControl::TbgraLedType;
using LedControl::ledRound;
using LedControl::ledSquare;
