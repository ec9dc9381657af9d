/*
 * Connects an LED's model to the widget around it. Setters hand a value to the model, and when it
 * reports a change the lamp is rendered, repainted and announced, first with the property's signal
 * and then with OnChange. Colours and state maps take longer paths, because they also decide
 * whether the lamp goes on following its parent's window colour. A handler may delete the LED
 * during a signal, so the code checks that it still exists before touching a member again. Mouse
 * and key events are turned into OnClick, and show and hide events tell the model whether the lamp
 * is on screen.
 */
#include "bgraexled_p.h"

#include "bgraexbase_p.h"
#include "bgraexledaccessible_p.h"
#include "ledrules_p.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPointer>

#include <utility>

using namespace LedControl;

TbgraLedEx::TbgraLedEx(QWidget *parent)
    : TbgraBaseControlEx(parent)
    , d(std::make_unique<TbgraLedExPrivate>(*this))
{
    setGeometry(QRect(QPoint(0, 0), GetControlClassDefaultSize()));
    // Fixed both ways, so a layout keeps the LED at sizeHint(), 24 x 24, instead of stretching it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Only recorded here, not taken as the lamp's colour: changeEvent() compares later palettes
    // with it to see whether the parent's colour really changed.
    d->lastParentColor = d->ParentWindowColor();
    // As an event filter, clickKeys sees key events before the widget's own handlers do.
    installEventFilter(&d->clickKeys);
    RegisterLedAccessibility();
}

TbgraLedEx::~TbgraLedEx() = default;

// Renders and repaints without Changed(): no property changed, so a blink phase emits nothing.
void TbgraLedExPrivate::BlinkPhaseChanged()
{
    q.RenderControl();
    q.Invalidate();
}

void TbgraLedExPrivate::Refused(const QString &reason)
{
    qWarning("TbgraLedEx: %s", qPrintable(reason));
}

// Emits a one-argument signal and returns false when a handler deleted the LED. The guard is a
// local variable, so it can still be read then; after false the caller must not touch q or this
// object.
template <typename T, typename V>
bool TbgraLedExPrivate::Emit(void (TbgraLedEx::*signal)(T), const V &value)
{
    const QPointer<TbgraLedEx> alive(&q);
    emit(q.*signal)(value);
    return alive;
}

// Renders before emitting, so a handler already finds the new look in the buffer. OnChange is
// skipped when the property's handler deleted the LED, and the result tells whether the LED
// outlived both signals.
template <typename T, typename V>
bool TbgraLedExPrivate::Changed(void (TbgraLedEx::*signal)(T), const V &value)
{
    q.RenderControl();
    q.Invalidate();
    if (!Emit(signal, value))
        return false;
    const QPointer<TbgraLedEx> alive(&q);
    q.DoChange();
    return alive;
}

bool TbgraLedExPrivate::Interactive() const
{
    static const QMetaMethod onClick = QMetaMethod::fromSignal(&TbgraLedEx::OnClick);
    return q.focusPolicy() != Qt::NoFocus || q.isSignalConnected(onClick);
}

bool TbgraLedEx::Active() const
{
    return d->model.Active();
}

bool TbgraLedEx::isActive() const
{
    return d->model.Active();
}

void TbgraLedEx::SetActive(bool value)
{
    // A false result ends the call with no render and no signal; the other setters built on
    // Changed() work the same way.
    if (d->model.SetActive(value))
        d->Changed(&TbgraLedEx::activeChanged, value);
}

TbgraLedType TbgraLedEx::LedType() const
{
    return TbgraLedType(d->model.GetShape());
}

TbgraLedType TbgraLedEx::ledType() const
{
    return LedType();
}

void TbgraLedEx::SetBgraLedType(TbgraLedType value)
{
    if (d->model.SetShape(int(value)))
        d->Changed(&TbgraLedEx::ledTypeChanged, value);
}

bool TbgraLedEx::Bright() const
{
    return d->model.Glow();
}

bool TbgraLedEx::isBright() const
{
    return d->model.Glow();
}

void TbgraLedEx::SetBright(bool value)
{
    if (d->model.SetGlow(value))
        d->Changed(&TbgraLedEx::brightChanged, value);
}

bool TbgraLedEx::Reflection() const
{
    return d->model.Highlight();
}

bool TbgraLedEx::hasReflection() const
{
    return d->model.Highlight();
}

void TbgraLedEx::SetReflection(bool value)
{
    if (d->model.SetHighlight(value))
        d->Changed(&TbgraLedEx::reflectionChanged, value);
}

int TbgraLedEx::BlinkInterval() const
{
    return d->model.BlinkInterval();
}

int TbgraLedEx::blinkInterval() const
{
    return d->model.BlinkInterval();
}

void TbgraLedEx::SetBlinkInterval(int value)
{
    if (d->model.SetBlinkInterval(value))
        d->Changed(&TbgraLedEx::blinkIntervalChanged, value);
}

int TbgraLedEx::ledState() const
{
    return d->model.LedState();
}

void TbgraLedEx::setLedState(int value)
{
    d->StateChanged(d->model.SetLedState(value));
}

LedStateMap TbgraLedEx::stateMap() const
{
    return d->model.StateMap();
}

void TbgraLedEx::setStateMap(const LedStateMap &map)
{
    d->StateChanged(d->model.SetStateMap(map));
}

QVariantMap TbgraLedEx::stateMapVariant() const
{
    return d->model.StateMap().ToVariant();
}

void TbgraLedEx::setStateMapVariant(const QVariant &map)
{
    d->StateChanged(d->model.SetStateMap(map));
}

// Announces a change of state or map that the model has already made. There is at most one render,
// before the first signal, and each signal may be the last if its handler deletes the LED. Values
// are read as each signal goes out, so if a handler changes the LED again, later signals carry the
// newer value.
void TbgraLedExPrivate::StateChanged(const LedModel::StateChange &change)
{
    // A mapped colour is an explicit choice, as setColor() makes one: it ends ParentColor.
    const bool endsFollowing = change.mapped && std::exchange(parentColor, false);
    // Keeps SetColor()'s comparison value in step with the mapped colour; a stale one could make a
    // new colour look old there and leave ParentColor on.
    if (change.color)
        hostColor = model.Color();
    if (change.Look()) {
        q.RenderControl();
        q.Invalidate();
    }
    if (endsFollowing && !Emit(&TbgraLedEx::parentColorChanged, false))
        return;
    if (change.active && !Emit(&TbgraLedEx::activeChanged, model.Active()))
        return;
    if (change.color && !Emit(&TbgraLedEx::colorChanged, q.color()))
        return;
    if (change.blinkInterval && !Emit(&TbgraLedEx::blinkIntervalChanged, model.BlinkInterval()))
        return;
    if (change.stateMap) {
        // stateMapChanged has no argument, so it does not fit Emit() and gets the same guard by
        // hand.
        const QPointer<TbgraLedEx> alive(&q);
        emit q.stateMapChanged();
        if (!alive)
            return;
    }
    if (change.state && !Emit(&TbgraLedEx::ledStateChanged, model.LedState()))
        return;
    // One OnChange covers the whole batch, and it also comes when only the state number changed
    // and the lamp looks the same.
    if (change.state || change.stateMap || change.Look() || endsFollowing)
        q.DoChange();
}

bool TbgraLedEx::IsBlinking() const
{
    return d->model.IsBlinking();
}

bool TbgraLedEx::ShownLit() const
{
    return d->model.ShownLit();
}

void TbgraLedEx::showEvent(QShowEvent *event)
{
    TbgraBaseControlEx::showEvent(event);
    d->model.SetShown(true);
}

void TbgraLedEx::hideEvent(QHideEvent *event)
{
    TbgraBaseControlEx::hideEvent(event);
    d->model.SetShown(false);
}

TColor TbgraLedEx::Color() const
{
    return d->model.Color();
}

QColor TbgraLedEx::color() const
{
    return d->model.ResolvedColor();
}

void TbgraLedEx::SetColor(TColor value)
{
    if (!d->model.SetColor(value))
        return;
    // The host's own colour setter: an explicit colour ends parent-colour following.
    bool endsFollowing = false;
    if (d->hostColor != value) {
        d->hostColor = value;
        // followingParent is true while FollowParentColor() makes this call, so the parent's own
        // colour does not end the following; a new colour from elsewhere does.
        endsFollowing = d->parentColor && !d->followingParent;
        if (endsFollowing)
            d->parentColor = false;
    }
    RenderControl();
    Invalidate();
    if (endsFollowing && !d->Emit(&TbgraLedEx::parentColorChanged, false))
        return;
    if (d->Emit(&TbgraLedEx::colorChanged, color()))
        DoChange();
}

void TbgraLedEx::SetColor(Qt::GlobalColor value)
{
    SetQtColor(QColor(value), false);
}

void TbgraLedEx::SetColorValue(qint64 value)
{
    TColor color;
    if (d->model.ReadColorValue(value, color))
        SetColor(color);
}

void TbgraLedEx::SetQtColor(const QColor &value, bool explicitChoice)
{
    TColor color;
    // A refused colour returns before either setter runs, so it does not end ParentColor.
    if (!d->model.ReadColor(value, color))
        return;
    if (explicitChoice)
        setColor(color);
    else
        SetColor(color);
}

void TbgraLedEx::setColor(const QColor &value)
{
    SetQtColor(value, true);
}

void TbgraLedEx::setColor(Qt::GlobalColor value)
{
    SetQtColor(QColor(value), true);
}

// Following is switched off first, because SetColor() returns early when the model reports no
// change and would then leave ParentColor on. A parentColorChanged handler may delete the LED,
// hence the guard between the two steps.
void TbgraLedEx::setColor(TColor value)
{
    const QPointer<TbgraLedEx> alive(this);
    SetParentColor(false);
    if (alive)
        SetColor(value);
}

bool TbgraLedEx::ParentColor() const
{
    return d->parentColor;
}

void TbgraLedEx::SetParentColor(bool value)
{
    if (value == d->parentColor)
        return;
    d->parentColor = value;
    // parentColorChanged goes out before the parent's colour is taken, so it precedes the
    // colorChanged that may follow.
    if (d->Emit(&TbgraLedEx::parentColorChanged, value) && value)
        d->FollowParentColor();
}

TColor TbgraLedExPrivate::ParentWindowColor() const
{
    const QWidget *parent = q.parentWidget();
    // The active shade: a disabled parent keeps its colour, and so does the lamp.
    return parent ? QRgbToColor(parent->palette().color(QPalette::Active, QPalette::Window).rgb()) : clDefault;
}

void TbgraLedExPrivate::FollowParentColor()
{
    // Without a parent the lamp keeps its colour and ParentColor stays on; the ParentChange event
    // brings the call back here.
    if (!q.parentWidget())
        return;
    lastParentColor = ParentWindowColor();
    // Applied as the host applies it: through SetColor, with ParentColor staying on.
    const QPointer<TbgraLedEx> alive(&q);
    followingParent = true;
    q.SetColor(lastParentColor);
    // The flag lives in the LED's private part, so it is reset only if no handler deleted the LED.
    if (alive)
        followingParent = false;
}

void TbgraLedEx::changeEvent(QEvent *event)
{
    TbgraBaseControlEx::changeEvent(event);
    const QEvent::Type type = event->type();
    if (d->parentColor && type == QEvent::ParentChange) {
        d->FollowParentColor();
        return;
    }
    if (type != QEvent::PaletteChange && type != QEvent::StyleChange)
        return;
    // Palette events also come for reasons other than the parent's colour; follow real changes only.
    if (d->parentColor && d->ParentWindowColor() != d->lastParentColor) {
        d->FollowParentColor();
        return;
    }
    // A system colour resolves through the palette: the lamp shows what color() says.
    if (d->model.PaletteChanged())
        d->Changed(&TbgraLedEx::colorChanged, color());
}

void TbgraLedEx::mousePressEvent(QMouseEvent *event)
{
    // Accepting the press makes the release come here too, even outside the control.
    d->model.Press(event->button());
    event->accept();
}

void TbgraLedEx::mouseReleaseEvent(QMouseEvent *event)
{
    // The position is rounded to whole pixels first: in a 24-pixel-wide LED, x = 23.4 becomes 23
    // and is inside, while 23.6 becomes 24 and is outside.
    const bool click = d->model.Release(event->button(), rect().contains(event->position().toPoint()));
    event->accept();
    if (click)
        emit OnClick();
}

// Turns a click key's press and release into one OnClick. Returning true consumes the event, false
// lets it reach the widget. Holding the key sets pressed once, its repeats are swallowed, and the
// final release clicks.
bool ClickKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &p.q)
        return false;
    // Losing focus or being hidden forgets a half-made click, so a later release does not complete
    // it.
    if (event->type() == QEvent::FocusOut || event->type() == QEvent::Hide) {
        pressed = false;
        return false;
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (!LedControl::LedRules::IsClickKey(key->key(), key->modifiers()) || !p.Interactive())
        return false;
    if (event->type() == QEvent::KeyPress) {
        // A repeat does not start a click: a key already held when focus arrives here sends only
        // repeats, and its release then does nothing.
        if (!key->isAutoRepeat())
            pressed = true;
        return true;
    }
    // A release without its press (the key went down elsewhere) is no click, as on a check box.
    if (key->isAutoRepeat() || !std::exchange(pressed, false))
        return true;
    emit p.q.OnClick();
    return true;
}

// Qt's default handler passes a double-click on to mousePressEvent(); this one does not, so the
// model is told of no second press.
void TbgraLedEx::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton)
        emit OnDblClick();
}

void TbgraLedEx::DoChange()
{
    emit OnChange(this);
}

// Also runs for a plain move, which therefore renders, repaints and emits OnChange too. The base
// call may emit OnResize, whose handler can delete the LED.
void TbgraLedEx::Resize()
{
    const QPointer<TbgraLedEx> alive(this);
    TbgraBaseControlEx::Resize();
    if (!alive)
        return;
    RenderControl();
    Invalidate();
    DoChange();
}

// Replaces the base version without calling it. The size is in device pixels: a 24 x 24 LED at a
// pixel ratio of 2 asks for a 48 x 48 look.
void TbgraLedEx::RenderControl()
{
    // A look rendered before, by this LED or another, is shared instead of drawn again; the
    // look carries its own debug marks.
    d->model.ShowIn(RenderBuffer(), BufferSize(), Debug());
}

QSize TbgraLedEx::sizeHint() const
{
    return GetControlClassDefaultSize();
}

QSize TbgraLedEx::minimumSizeHint() const
{
    return QSize(1, 1);
}

void TbgraLedEx::setActive(bool value)
{
    SetActive(value);
}

// Goes through the virtual setter, so a descendant's override governs this slot as well; the slots
// for Bright, Reflection and BlinkInterval do the same.
void TbgraLedEx::setLedType(LedControl::TbgraLedType value)
{
    SetBgraLedType(value);
}

void TbgraLedEx::setBright(bool value)
{
    SetBright(value);
}

void TbgraLedEx::setReflection(bool value)
{
    SetReflection(value);
}

void TbgraLedEx::setParentColor(bool value)
{
    SetParentColor(value);
}

int TbgraLedEx::unlitBrightness() const
{
    return d->model.UnlitBrightness();
}

void TbgraLedEx::setUnlitBrightness(int percent)
{
    if (d->model.SetUnlitBrightness(percent))
        d->Changed(&TbgraLedEx::unlitBrightnessChanged, percent);
}

bool TbgraLedEx::readableUnlit() const
{
    return d->model.ReadableUnlit();
}

void TbgraLedEx::setReadableUnlit(bool readable)
{
    if (d->model.SetReadableUnlit(readable))
        d->Changed(&TbgraLedEx::readableUnlitChanged, readable);
}

void TbgraLedEx::setBlinkInterval(int value)
{
    SetBlinkInterval(value);
}

// Starts from Active(), not ShownLit(), so a blinking LED caught in its dark phase is switched
// off, not on.
void TbgraLedEx::toggle()
{
    SetActive(!Active());
}

void TbgraLedEx::on()
{
    SetActive(true);
}

void TbgraLedEx::off()
{
    SetActive(false);
}
