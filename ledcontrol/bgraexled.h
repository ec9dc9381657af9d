#pragma once

#include "bgraexbase.h"
#include "ledcontrol_global.h"
#include "tcolor.h"

#include <QColor>

#include <memory>
#include <type_traits>

namespace LedControl {
struct HeldLooks;
} // namespace LedControl

// An LED indicator: a lamp in a chosen colour and shape, lit or unlit, optionally with a glow
// around it and a highlight on it. Every effective change re-renders the lamp, repaints, emits
// the property's change signal and OnChange. A disabled LED is drawn unchanged, never greyed
// out: it still reports state.
//
//     auto *led = new TbgraLedEx(panel);
//     led->setColor(Qt::red);                 // or a QColor, or clRed
//     connect(led, &TbgraLedEx::activeChanged, this, [](bool lit) { ... });
//     connect(checkBox, &QCheckBox::toggled, led, &TbgraLedEx::setActive);
//
// Two faces, one behaviour. The capitalised getters and setters (Active, SetActive, SetColor,
// ...) and OnChange are the control's own API, where a number is a colour value ($BBGGRR, see
// tcolor.h). The Qt face (isActive, setActive, color, setColor, ...) speaks Qt: setters are
// public slots, colours are QColor or Qt::GlobalColor (a bare number does not compile there), and
// each property has a change signal emitted once per effective change.
//
// ParentColor: a new LED follows its parent's window colour (Qt's palette role Window) as its
// lamp colour, from the moment it gets a parent, until a colour is chosen. SetColor() with a
// new value ends that, as does setColor() with any value, or SetParentColor(false). So an LED
// created without a colour and put into a layout turns grey; give it a colour first.
//
// All properties can also be set by name (setProperty("Color", QColor(Qt::blue))), from .ui
// files and from style sheets (qproperty-Color: #00ff00). A value out of range, or a colour
// without a colour value (translucent, invalid), is refused with a warning and changes nothing.
class LEDCONTROL_EXPORT TbgraLedEx : public TbgraBaseControlEx {
    Q_OBJECT
    // The control's own names; .ui files and style sheets use them.
    Q_PROPERTY(bool Active READ Active WRITE SetActive NOTIFY activeChanged)
    Q_PROPERTY(TbgraLedType LedType READ LedType WRITE SetBgraLedType NOTIFY ledTypeChanged)
    Q_PROPERTY(bool Bright READ Bright WRITE SetBright NOTIFY brightChanged)
    Q_PROPERTY(bool Reflection READ Reflection WRITE SetReflection NOTIFY reflectionChanged)
    // $BBGGRR with the special values; Designer edits the same colour as `color`, with Qt's
    // colour dialog.
    Q_PROPERTY(TColor Color READ Color WRITE SetColor NOTIFY colorChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor NOTIFY parentColorChanged)
    Q_PROPERTY(int BlinkInterval READ BlinkInterval WRITE SetBlinkInterval NOTIFY blinkIntervalChanged)
    // Debug, the red marks, comes from TbgraBaseControlEx.

public:
    // A fixed underlying type: any number written by name is a value of the type, which the
    // setter can refuse, instead of undefined behaviour.
    enum TbgraLedType : int { ledRound, ledSquare };
    Q_ENUM(TbgraLedType)

    explicit TbgraLedEx(QWidget *parent = nullptr);
    ~TbgraLedEx() override;

    static QSize GetControlClassDefaultSize() { return QSize(24, 24); }

    bool Active() const { return active_; }
    void SetActive(bool value);

    TbgraLedType LedType() const { return ledType_; }
    virtual void SetBgraLedType(TbgraLedType value);

    // When lit, also draw a glow that spreads over the whole control.
    bool Bright() const { return bright_; }
    virtual void SetBright(bool value);

    // A highlight on the upper part of the lamp, lit or not.
    bool Reflection() const { return reflection_; }
    virtual void SetReflection(bool value);

    // The lamp's colour. Setting a new one switches ParentColor off.
    TColor Color() const { return color_; }
    virtual void SetColor(TColor value);
    void SetColor(Qt::GlobalColor value) { SetQtColor(QColor(value), false); }
    // A template only so that a number is never taken for a QRgb here.
    template <typename C, std::enable_if_t<std::is_same_v<C, QColor>, int> = 0>
    void SetColor(const C &value)
    {
        SetQtColor(value, false);
    }
#if !defined(__cpp_consteval)
    // C++17 cannot check a constant while compiling: a number is taken as $BBGGRR here, and one
    // that is no colour value (a QRgb with its alpha byte, say) is refused with a warning.
    template <typename N, std::enable_if_t<std::is_integral_v<N> && !std::is_same_v<N, bool>, int> = 0>
    void SetColor(N value)
    {
        SetColorValue(qint64(value));
    }
#endif

    // While on, the lamp takes its colour from the parent's window colour and follows it.
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool value);

    // While lit and BlinkInterval > 0 (milliseconds), the lamp shows its lit look for one
    // interval and its unlit look for the next, in step with every LED blinking at that interval
    // (ledblinkclock.h). Active stays as it is and no change is announced per phase. 0 is steady;
    // a negative interval is refused with a warning.
    int BlinkInterval() const { return blinkInterval_; }
    virtual void SetBlinkInterval(int value);
    // Lit with a BlinkInterval: the lamp blinks (while shown).
    bool IsBlinking() const { return active_ && blinkInterval_ > 0; }
    // Lit as the lamp shows it now: Active, and in the lit phase while blinking.
    bool ShownLit() const;

    void RenderControl() override;

    // The Qt face's getters.
    bool isActive() const { return active_; }
    TbgraLedType ledType() const { return ledType_; }
    bool isBright() const { return bright_; }
    bool hasReflection() const { return reflection_; }
    // The lamp's colour as Qt sees it, system colours resolved through the palette.
    QColor color() const;
    int blinkInterval() const { return blinkInterval_; }

    QSize sizeHint() const override { return GetControlClassDefaultSize(); }
    QSize minimumSizeHint() const override { return QSize(1, 1); }

public Q_SLOTS:
    // Qt-style names, as uic, QUiLoader and Designer's signal editor call them.
    void setActive(bool value) { SetActive(value); }
    void setLedType(TbgraLedEx::TbgraLedType value) { SetBgraLedType(value); }
    void setBright(bool value) { SetBright(value); }
    void setReflection(bool value) { SetReflection(value); }
    // An explicit choice of colour: it ends ParentColor even when the lamp has it already. An
    // invalid or translucent colour is refused with a warning.
    void setColor(const QColor &value) { SetQtColor(value, true); }
    void setParentColor(bool value) { SetParentColor(value); }
    // 0 stops blinking: how code acknowledges an alarm.
    void setBlinkInterval(int value) { SetBlinkInterval(value); }

    void toggle() { SetActive(!active_); }
    void on() { SetActive(true); }
    void off() { SetActive(false); }

public:
    void setColor(Qt::GlobalColor value) { SetQtColor(QColor(value), true); }
    // A bare number is refused while compiling: 0xFF0000 is red to QColor but blue as a colour
    // value ($BBGGRR), and neither reading should be a guess. (uic turns a `Color` number in a
    // .ui file into this call; stdset="0" on that property makes it a property write instead.)
    template <typename N, std::enable_if_t<std::is_arithmetic_v<N>, int> = 0>
    void setColor(N)
    {
        static_assert(!std::is_arithmetic_v<N>,
                      "setColor() takes no number: write setColor(QColor(0xRRGGBB)) for a QRgb, SetColor(0xBBGGRR) "
                      "for a colour value, or stdset=\"0\" on a Color <number> in a .ui file");
    }
    // A colour value of the control's own: clRed, RGBToColor(...), a system colour.
    void setColor(TColor value);

Q_SIGNALS:
    // After every effective change of a property, and after every move or resize.
    void OnChange(TbgraLedEx *sender);
    // A press and release of the left button inside the control, and a double-click.
    void OnClick();
    void OnDblClick();

    // Each once per effective change, never for an equal value.
    void activeChanged(bool active);
    void ledTypeChanged(TbgraLedEx::TbgraLedType ledType);
    void brightChanged(bool bright);
    void reflectionChanged(bool reflection);
    void colorChanged(const QColor &color);
    void parentColorChanged(bool parentColor);
    void blinkIntervalChanged(int blinkInterval);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

    virtual void DoChange();
    void Resize() override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void SetQtColor(const QColor &value, bool explicitChoice);
    // SetColor() with a number known only at run time (C++17): refused unless a colour value.
    void SetColorValue(qint64 value);
    // Emits the property's change signal, then OnChange unless a handler deleted the LED.
    template <typename T, typename V>
    void Announce(void (TbgraLedEx::*signal)(T), const V &value);
    TColor ParentWindowColor() const;
    void FollowParentColor();
    // Subscribes to the blink clock while shown, lit and blinking; unsubscribes otherwise.
    void FollowBlinkClock();
    // Re-adopts the look of the clock's phase, if it is not the one shown.
    void ShowBlinkPhase();

    bool active_ = true;
    TColor color_ = clLime;
    bool bright_ = true;
    bool reflection_ = true;
    TbgraLedType ledType_ = ledRound;
    bool parentColor_ = true;
    TColor hostColor_ = clDefault;       // the control colour the host keeps besides the lamp's
    TColor lastParentColor_ = clDefault; // the parent colour seen last, to notice real changes
    bool pressed_ = false;
    bool followingParent_ = false;       // the parent's colour is being applied
    int blinkInterval_ = 0;
    bool shown_ = false;                 // between a show event and a hide event
    bool blinking_ = false;              // subscribed to the blink clock
    bool litShown_ = true;               // the lit flag of the look rendered last
    // The look shown and its other state's, held from the look store.
    std::unique_ptr<LedControl::HeldLooks> looks_;
};

using TbgraLedType = TbgraLedEx::TbgraLedType;
inline constexpr TbgraLedType ledRound = TbgraLedEx::ledRound;
inline constexpr TbgraLedType ledSquare = TbgraLedEx::ledSquare;
