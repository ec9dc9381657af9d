/*
 * Holds an LED's state and behaviour apart from whatever draws it, which it reaches through a
 * Face. Setters refuse bad values, note the lamp's words before a change and report whether
 * anything changed, leaving repainting to the caller. Drawing goes the other way: LookAt turns the
 * members into a store key, and Hold keeps that look and, while blinking, its other phase. Changes
 * to the words and announcements are gathered and told in one queued call. Whatever alters shown,
 * active or blinkInterval must call FollowBlinkClock afterwards.
 */
#include "ledmodelprivate_p.h"

#include "colorpixel_p.h"
#include "controlbuffer_p.h"
#include "ledblinkclock.h"
#include "lampwords_p.h"
#include "ledannouncer_p.h"
#include "ledrules_p.h"

#include <QCoreApplication>
#include <QPalette>

#include <utility>

namespace LedControl {

LedModel::Face::~Face() = default;

LedModel::LedModel(Face &face)
    : d(std::make_unique<LedModelPrivate>(face))
{
    // The private part calls back through q for words and setters, so this must be set before any
    // other method runs.
    d->q = this;
}

LedModel::~LedModel()
{
    // The clock's callback captures the private object and must not outlive it. The receiver was
    // remembered when subscribing, so the face need not be asked again here.
    if (d->blinking)
        LedBlinkClock::Instance().Unsubscribe(d->receiver);
}

bool LedModel::Active() const
{
    return d->active;
}

bool LedModel::SetActive(bool value)
{
    if (value == d->active)
        return false;
    // Must come before the member changes: it records the words as they are now, to be compared
    // with the new ones later.
    d->WordsMayChange();
    d->active = value;
    d->FollowBlinkClock();
    // Only the checked state changes: the description names the lamp, not its state.
    if (QAccessible::isActive()) {
        // The event carries which state bits changed, not their new values, so checked is set when
        // switching off too.
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(d->face.FaceObject(), changed);
        QAccessible::updateAccessibility(&event);
    }
    return true;
}

TbgraLedType LedModel::GetShape() const
{
    return d->shape;
}

bool LedModel::SetShape(int value)
{
    // The check works on the plain int, before the cast, so a number that is no shape never
    // becomes a TbgraLedType.
    if (const QString problem = LedRules::ShapeProblem(value); !problem.isEmpty()) {
        d->Refuse(problem + QStringLiteral(": refused"));
        return false;
    }
    if (TbgraLedType(value) == d->shape)
        return false;
    d->WordsMayChange();
    d->shape = TbgraLedType(value);
    return true;
}

bool LedModel::Glow() const
{
    return d->glow;
}

bool LedModel::SetGlow(bool value)
{
    return std::exchange(d->glow, value) != value;
}

bool LedModel::Highlight() const
{
    return d->highlight;
}

bool LedModel::SetHighlight(bool value)
{
    return std::exchange(d->highlight, value) != value;
}

TColor LedModel::Color() const
{
    return d->color;
}

QColor LedModel::ResolvedColor() const
{
    return ColorToQColor(d->color, d->face.Palette());
}

bool LedModel::SetColor(TColor value)
{
    if (value == d->color)
        return false;
    d->WordsMayChange();
    d->color = value;
    // Keeps the colour PaletteChanged compares with in step; otherwise the next palette change
    // would be measured against the previous colour.
    d->lastResolved = ResolvedColor();
    return true;
}

bool LedModel::ReadColorValue(qint64 value, TColor &color)
{
    if (const QString problem = LedRules::ColorValueProblem(value); !problem.isEmpty()) {
        d->Refuse(problem + QStringLiteral(": refused"));
        return false;
    }
    color = TColor::FromValue(quint32(value));
    return true;
}

bool LedModel::ReadColor(const QColor &value, TColor &color)
{
    QString reason;
    if (CheckQColor(value, color, reason))
        return true;
    d->Refuse(reason);
    return false;
}

// A colour can depend on the face's palette, so the same TColor may resolve differently after a
// palette change. Returns true only when the resolved colour moved.
bool LedModel::PaletteChanged()
{
    const QColor now = ResolvedColor();
    if (now == d->lastResolved)
        return false;
    // The palette has already changed, so the current words would describe the new colour. The
    // earlier words are rebuilt from the last resolved colour instead.
    if (QAccessible::isActive())
        d->WordsMayChange(d->Words(d->lastResolved));
    d->lastResolved = now;
    return true;
}

int LedModel::BlinkInterval() const
{
    return d->blinkInterval;
}

int LedModel::UnlitBrightness() const
{
    return d->unlitBrightness;
}

bool LedModel::SetUnlitBrightness(int percent)
{
    if (const QString problem = LedRules::UnlitBrightnessProblem(percent); !problem.isEmpty()) {
        d->Refuse(problem + QStringLiteral(": refused"));
        return false;
    }
    return std::exchange(d->unlitBrightness, percent) != percent;
}

bool LedModel::ReadableUnlit() const
{
    return d->readableUnlit;
}

bool LedModel::SetReadableUnlit(bool readable)
{
    return std::exchange(d->readableUnlit, readable) != readable;
}

bool LedModel::SetBlinkInterval(int milliseconds)
{
    if (const QString problem = LedRules::BlinkIntervalProblem(milliseconds); !problem.isEmpty()) {
        d->Refuse(problem + QStringLiteral(": refused"));
        return false;
    }
    if (milliseconds == d->blinkInterval)
        return false;
    d->WordsMayChange();
    d->blinkInterval = milliseconds;
    d->FollowBlinkClock();
    return true;
}

bool LedModel::IsBlinking() const
{
    return d->active && d->blinkInterval > 0;
}

bool LedModel::ShownLit() const
{
    return LedRules::ShownLit(d->active, d->blinkInterval);
}

int LedModel::LedState() const
{
    return d->state;
}

void LedModelPrivate::ApplyState(LedModel::StateChange &change)
{
    // With no map a state is only kept; with one, a state it lacks shows the unknown look.
    if (stateMap.IsEmpty())
        return;
    const LedLook look = stateMap.Look(state);
    // Through the model's own setters: one place for each rule, and each change reported. The
    // words are told once, when the event loop turns, after the whole look has changed.
    change.mapped = true;
    // Recorded before the name changes, since the name is part of the words; the setters below
    // then find the words already pending.
    WordsMayChange();
    stateName = look.Name();
    change.color = q->SetColor(QRgbToColor(look.Color().rgb()));
    change.active = q->SetActive(look.Active());
    change.blinkInterval = q->SetBlinkInterval(look.BlinkInterval());
}

LedModel::StateChange LedModel::SetLedState(int state)
{
    StateChange change;
    if (state == d->state)
        return change;
    d->state = state;
    change.state = true;
    d->ApplyState(change);
    // Only marks that something may need announcing. Tell looks at the state again, so passing
    // through an alarm state and leaving it within one turn announces nothing for it.
    if (QAccessible::isActive() && !d->stateMap.IsEmpty() && d->stateMap.Look(state).Announce()) {
        d->announcePending = true;
        d->TellLater();
    }
    return change;
}

void LedModelPrivate::TellLater()
{
    // One queued call serves every change made before it runs.
    if (tellingQueued)
        return;
    if (!teller)
        teller = std::make_unique<QObject>();
    tellingQueued = true;
    // Queued on an object the model owns: a model deleted first takes the call with it.
    QMetaObject::invokeMethod(teller.get(), [this] { Tell(); }, Qt::QueuedConnection);
}

void LedModelPrivate::Tell()
{
    // Cleared before telling, so a change made while telling queues a call of its own.
    tellingQueued = false;
    if (!QAccessible::isActive()) {
        // Both flags must be dropped: a wordsPending left set would make WordsMayChange return
        // early from then on, without queuing a call.
        announcePending = wordsPending = false;
        return;
    }
    // Compares the first words of the turn with the present ones: red to green and back to red
    // before this runs tells nothing.
    if (std::exchange(wordsPending, false) && q->LampInWords() != wordsTold)
        DescriptionChanged(face.FaceObject());
    // Where a flapping state ended: spoken when that state is announced, once.
    if (std::exchange(announcePending, false) && !stateMap.IsEmpty() && stateMap.Look(state).Announce()) {
        // The name as the screen reader knows the LED: the application's, or "LED".
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(face.FaceObject());
        const QString name = accessible ? accessible->text(QAccessible::Name) : LedModel::AccessibleName(QString());
        announcer.Announce(face.FaceObject(), AnnouncementText(name, stateName));
    }
}

LedStateMap LedModel::StateMap() const
{
    return d->stateMap;
}

LedModel::StateChange LedModel::SetStateMap(const LedStateMap &map)
{
    StateChange change;
    if (const QString problem = map.Check(); !problem.isEmpty()) {
        d->Refuse(problem + QStringLiteral(": map refused"));
        return change;
    }
    if (map == d->stateMap)
        return change;
    d->stateMap = map;
    change.stateMap = true;
    // An empty map makes ApplyState return at once, so the name is cleared here, while colour, lit
    // state and blinking stay as the last map left them.
    if (map.IsEmpty()) {
        d->WordsMayChange();
        d->stateName.clear();
        }
    // A state set before the map arrived takes its look now. This path does not announce it; only
    // SetLedState asks for that.
    d->ApplyState(change);
    return change;
}

LedModel::StateChange LedModel::SetStateMap(const QVariant &map)
{
    LedStateMap read;
    QString error;
    if (!LedStateMap::FromVariant(map, read, &error)) {
        d->Refuse(error + QStringLiteral(": map refused"));
        return StateChange();
    }
    return SetStateMap(read);
}

QString LedModel::StateName() const
{
    return d->stateName;
}

void LedModel::SetShown(bool shown)
{
    d->shown = shown;
    d->FollowBlinkClock();
    // The common phase may have moved on while hidden.
    if (shown && d->looks.shown && ShownLit() != d->litShown)
        d->face.BlinkPhaseChanged();
}

// Subscribes only while shown, active and given an interval, and otherwise drops an existing
// subscription. Before the first look is held, HoldOther has nothing to flip and returns; Hold
// calls it again once there is one.
void LedModelPrivate::FollowBlinkClock()
{
    LedBlinkClock &clock = LedBlinkClock::Instance();
    if (shown && active && blinkInterval > 0) {
        receiver = face.FaceObject();
        // Subscribing again replaces the subscription, so a new interval takes over.
        clock.Subscribe(receiver, blinkInterval, [this](bool lit) {
            if (lit != litShown)
                face.BlinkPhaseChanged();
        });
        blinking = true;
        // The phase not shown is held now, so that phase changes draw nothing.
        looks.HoldOther();
    } else if (blinking) {
        clock.Unsubscribe(receiver);
        blinking = false;
    }
}

TLedLook LedModelPrivate::LookAt(QSize deviceSize, bool debugMarks) const
{
    TLedLook look;
    // An unusable size leaves both sides 0, so no huge buffer is requested. 8192 x 4096 is exactly
    // MaxLookPixels and passes; 8192 x 4097 does not.
    if (IsLookSize(deviceSize.width(), deviceSize.height())) {
        look.width = deviceSize.width();
        look.height = deviceSize.height();
    }
    look.shape = shape == ledSquare ? TLedLook::Shape::Square : TLedLook::Shape::Round;
    look.lit = LedRules::ShownLit(active, blinkInterval);
    look.glow = glow;
    look.highlight = highlight;
    look.debugMarks = debugMarks;
    const QPalette palette = face.Palette();
    look.color = ColorToBGRA(color, 255, palette);
    look.unlitBrightness = std::uint8_t(
        readableUnlit ? ReadableUnlitBrightness(look.color, unlitBrightness, palette.color(QPalette::Window).rgb())
                      : unlitBrightness);
    return look;
}

// On a phase change the wanted look is the one held as other, so the store finds it without
// drawing. Show then moves the look shown until now into other, and HoldOther has nothing left to
// do.
void LedModelPrivate::Hold(const TLedLook &look)
{
    // Updated even when the look is unchanged, since the clock's callback and SetShown compare the
    // phase with it.
    litShown = look.lit;
    if (!looks.shown || looks.shown->look != look)
        looks.Show(LedLookCache::Instance().FindOrRender(look));
    // A new look while blinking (another colour, size, ...): its other phase is new too, and
    // drawing it now keeps phase changes free of drawing.
    if (blinking)
        looks.HoldOther();
}

void LedModel::ShowIn(ControlBuffer &buffer, QSize deviceSize, bool debugMarks)
{
    d->Hold(d->LookAt(deviceSize, debugMarks));
    // Hold has run first and FindOrRender returns a look even when nothing is stored, so shown is
    // not null here.
    ControlBufferPrivate::Get(buffer).Adopt(d->looks.shown->pixels, d->looks.shown->composited);
}

bool LedModel::UpdateLook(QSize deviceSize)
{
    const TLedLook look = d->LookAt(deviceSize, false);
    // Worked out before Hold, which replaces the look being compared.
    const bool changed = !d->looks.shown || d->looks.shown->look != look;
    d->Hold(look);
    return changed;
}

QImage LedModel::ShownImage() const
{
    return d->looks.shown ? d->looks.shown->composited : QImage();
}

// Null until a toggle or blinking has made the model hold the other state.
QImage LedModel::OtherStateImage() const
{
    return d->looks.other ? d->looks.other->composited : QImage();
}

bool LedModel::Press(Qt::MouseButton button)
{
    // Pressing another button during a left press also ends that press, so the later left release
    // is no click.
    d->pressed = button == Qt::LeftButton;
    return d->pressed;
}

bool LedModel::Release(Qt::MouseButton button, bool inside)
{
    // The press ends whatever the button or place: the exchange comes first, so releasing another
    // button, or releasing outside, cancels the click.
    return std::exchange(d->pressed, false) && button == Qt::LeftButton && inside;
}

void LedModel::CancelPress()
{
    d->pressed = false;
}

QAccessible::Role LedModel::AccessibleRole()
{
    return QAccessible::CheckBox;
}

QString LedModel::AccessibleName(const QString &appName)
{
    //: What a screen reader calls an LED the application gave no name.
    return appName.isEmpty() ? QCoreApplication::translate("LedControl", "LED") : appName;
}

QString LedModel::AccessibleDescription(const QString &appDescription) const
{
    return appDescription.isEmpty() ? LampInWords() : appDescription;
}

QString LedModel::LampInWords() const
{
    return d->Words(ResolvedColor());
}

// Takes the colour as an argument so that PaletteChanged can describe the lamp in a colour it no
// longer has.
QString LedModelPrivate::Words(const QColor &shown) const
{
    const QString lamp = LampWords(shown, shape == ledSquare, q->IsBlinking());
    if (stateName.isEmpty())
        return lamp;
    //: A state's name, then the lamp in words: "Fault, red round lamp, blinking".
    return QCoreApplication::translate("LedControl", "%1, %2").arg(stateName, lamp);
}

void LedModelPrivate::WordsMayChange()
{
    // Worked out only while assistive technology listens, and once for all the changes of a turn.
    if (QAccessible::isActive() && !wordsPending)
        WordsMayChange(q->LampInWords());
}

void LedModelPrivate::WordsMayChange(const QString &before)
{
    // The first words of a turn are kept: later changes must not overwrite them, or Tell would
    // compare with a halfway look.
    if (wordsPending)
        return;
    wordsTold = before;
    wordsPending = true;
    TellLater();
}

void LedModel::AddAccessibleState(QAccessible::State &state, bool interactive, bool focused) const
{
    AddAccessibleState(state, interactive, interactive, focused);
}

void LedModel::AddAccessibleState(QAccessible::State &state, bool interactive, bool focusable, bool focused) const
{
    state.checkable = true;
    state.checked = d->active;
    state.readOnly = !interactive;
    // A screen reader offers to move to what is focusable: only where Tab can go.
    state.focusable = interactive && focusable;
    // Focus is reported only together with focusable, so a lamp that is not interactive is never
    // given as focused.
    state.focused = state.focusable && focused;
}

} // namespace LedControl
