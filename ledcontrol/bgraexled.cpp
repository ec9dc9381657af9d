#include "bgraexled.h"

#include "bgrabitmap.h"
#include "bgraexledaccessible.h"
#include "bgraexledlook.h"
#include "ledblinkclock.h"
#include "ledlook.h"
#include "ledlookcache.h"
#include "ledlookrender.h"

#include <QEvent>
#include <QPointer>
#include <QMouseEvent>

#include <utility>

using namespace LedControl;

TbgraLedEx::TbgraLedEx(QWidget *parent)
    : TbgraBaseControlEx(parent)
    , looks_(std::make_unique<HeldLooks>())
{
    setGeometry(QRect(QPoint(0, 0), GetControlClassDefaultSize()));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    lastParentColor_ = ParentWindowColor();
    RegisterLedAccessibility();
}

TbgraLedEx::~TbgraLedEx()
{
    LedBlinkClock::Instance().Unsubscribe(this);
}

void TbgraLedEx::SetActive(bool value)
{
    if (value == active_)
        return;
    active_ = value;
    FollowBlinkClock();
    RenderControl();
    Invalidate();
    NotifyLedActiveChanged(this);
    Announce(&TbgraLedEx::activeChanged, value);
}

void TbgraLedEx::SetBgraLedType(TbgraLedType value)
{
    if (value == ledType_)
        return;
    if (value != ledRound && value != ledSquare) {
        qWarning("TbgraLedEx: %d is not a LedType (ledRound or ledSquare): refused", int(value));
        return;
    }
    ledType_ = value;
    RenderControl();
    Invalidate();
    Announce(&TbgraLedEx::ledTypeChanged, value);
}

void TbgraLedEx::SetBright(bool value)
{
    if (value == bright_)
        return;
    bright_ = value;
    RenderControl();
    Invalidate();
    Announce(&TbgraLedEx::brightChanged, value);
}

void TbgraLedEx::SetBlinkInterval(int value)
{
    if (value == blinkInterval_)
        return;
    if (value < 0) {
        qWarning("TbgraLedEx: %d is not a BlinkInterval (milliseconds, 0 for steady): refused", value);
        return;
    }
    const bool wasBlinking = IsBlinking();
    blinkInterval_ = value;
    FollowBlinkClock();
    RenderControl();
    Invalidate();
    if (wasBlinking != IsBlinking())
        NotifyLedValueChanged(this);
    Announce(&TbgraLedEx::blinkIntervalChanged, value);
}

bool TbgraLedEx::ShownLit() const
{
    return active_ && (blinkInterval_ == 0 || LedBlinkClock::Instance().IsLitPhase(blinkInterval_));
}

void TbgraLedEx::FollowBlinkClock()
{
    LedBlinkClock &clock = LedBlinkClock::Instance();
    if (shown_ && IsBlinking()) {
        // Subscribing again replaces the subscription, so a new interval takes over.
        clock.Subscribe(this, blinkInterval_, [this](bool) { ShowBlinkPhase(); });
        blinking_ = true;
        // The phase not shown is held now, so that phase changes draw nothing.
        looks_->HoldOther();
    } else if (blinking_) {
        clock.Unsubscribe(this);
        blinking_ = false;
    }
}

void TbgraLedEx::ShowBlinkPhase()
{
    if (ShownLit() == litShown_)
        return;
    RenderControl();
    Invalidate();
}

void TbgraLedEx::showEvent(QShowEvent *event)
{
    TbgraBaseControlEx::showEvent(event);
    shown_ = true;
    FollowBlinkClock();
    ShowBlinkPhase();  // the common phase may have moved on while hidden
}

void TbgraLedEx::hideEvent(QHideEvent *event)
{
    TbgraBaseControlEx::hideEvent(event);
    shown_ = false;
    FollowBlinkClock();
}

void TbgraLedEx::SetReflection(bool value)
{
    if (value == reflection_)
        return;
    reflection_ = value;
    RenderControl();
    Invalidate();
    Announce(&TbgraLedEx::reflectionChanged, value);
}

void TbgraLedEx::SetColor(TColor value)
{
    if (value == color_)
        return;
    color_ = value;
    RenderControl();
    // The host's own colour setter: an explicit colour ends parent-colour following.
    bool endsFollowing = false;
    if (hostColor_ != value) {
        hostColor_ = value;
        endsFollowing = parentColor_ && !followingParent_;
        if (endsFollowing)
            parentColor_ = false;
        Invalidate();
    }
    Invalidate();
    const QPointer<TbgraLedEx> alive(this);
    if (endsFollowing)
        emit parentColorChanged(false);
    if (alive)
        Announce(&TbgraLedEx::colorChanged, color());
}

void TbgraLedEx::SetColorValue(qint64 value)
{
    if (value < 0 || value > 0xFFFFFFFF || !TColor::IsColorValue(quint32(value))) {
        qWarning("TbgraLedEx: 0x%llX is not a colour value ($BBGGRR, a system colour, clNone or "
                 "clDefault); for a QRgb use setColor(QColor(rgb)): refused",
                 (unsigned long long)value);
        return;
    }
    SetColor(TColor::FromValue(quint32(value)));
}

void TbgraLedEx::SetQtColor(const QColor &value, bool explicitChoice)
{
    TColor color;
    if (!QColorToColor(value, color))
        return;
    if (explicitChoice)
        setColor(color);
    else
        SetColor(color);
}

void TbgraLedEx::setColor(TColor value)
{
    const QPointer<TbgraLedEx> alive(this);
    SetParentColor(false);
    if (alive)
        SetColor(value);
}

QColor TbgraLedEx::color() const
{
    return ColorToQColor(color_, palette());
}

void TbgraLedEx::SetParentColor(bool value)
{
    if (value == parentColor_)
        return;
    parentColor_ = value;
    const QPointer<TbgraLedEx> alive(this);
    emit parentColorChanged(value);
    if (alive && value)
        FollowParentColor();
}

template <typename T, typename V>
void TbgraLedEx::Announce(void (TbgraLedEx::*signal)(T), const V &value)
{
    const QPointer<TbgraLedEx> alive(this);
    emit(this->*signal)(value);
    if (alive)
        DoChange();
}

TColor TbgraLedEx::ParentWindowColor() const
{
    const QWidget *parent = parentWidget();
    // The active shade: a disabled parent keeps its colour, and so does the lamp.
    return parent ? QRgbToColor(parent->palette().color(QPalette::Active, QPalette::Window).rgb()) : clDefault;
}

void TbgraLedEx::FollowParentColor()
{
    if (!parentWidget())
        return;
    lastParentColor_ = ParentWindowColor();
    // Applied as the host applies it: through SetColor, with ParentColor staying on.
    const QPointer<TbgraLedEx> alive(this);
    followingParent_ = true;
    SetColor(lastParentColor_);
    if (alive)
        followingParent_ = false;
}

void TbgraLedEx::changeEvent(QEvent *event)
{
    TbgraBaseControlEx::changeEvent(event);
    if (!parentColor_)
        return;
    if (event->type() == QEvent::ParentChange) {
        FollowParentColor();
    } else if (event->type() == QEvent::PaletteChange && ParentWindowColor() != lastParentColor_) {
        // Palette events also come for reasons other than the parent's colour; follow real changes only.
        FollowParentColor();
    }
}

void TbgraLedEx::mousePressEvent(QMouseEvent *event)
{
    // Accepting the press makes the release come here too, even outside the control.
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void TbgraLedEx::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click)
        emit OnClick();
}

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

void TbgraLedEx::Resize()
{
    TbgraBaseControlEx::Resize();
    RenderControl();
    Invalidate();
    DoChange();
}

void TbgraLedEx::RenderControl()
{
    // A look rendered before, by this LED or another, is shared instead of drawn again.
    const TLedLook look = LedLookOf(*this, BufferSize());
    litShown_ = look.lit;
    LedLookCache &store = LedLookCache::Instance();
    SharedLook shown = store.Find(look);
    if (shown) {
        AdoptBuffer(shown->pixels, shown->composited);
    } else {
        RenderComposited([&](TBGRABitmap &pixels, QImage &composited) { RenderLedLook(look, pixels, composited); });
        shown = store.Insert(look, Buffer(), Composited());
    }
    // Held while shown: the store lets go of what no LED shows.
    looks_->Show(std::move(shown));
    // A new look while blinking (another colour, size, ...): its other phase is new too, and
    // drawing it now keeps phase changes free of drawing.
    if (blinking_)
        looks_->HoldOther();
}
