#include "bgraexled.h"

#include "bgraexledaccessible.h"
#include "ledlook.h"
#include "ledlookcache.h"
#include "ledlookrender.h"

#include <QEvent>
#include <QMouseEvent>

TbgraLedEx::TbgraLedEx(QWidget *parent)
    : TbgraBaseControlEx(parent)
{
    setGeometry(QRect(QPoint(0, 0), GetControlClassDefaultSize()));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    lastParentColor_ = ParentWindowColor();
    RegisterLedAccessibility();
}

void TbgraLedEx::SetActive(bool value)
{
    if (value == active_)
        return;
    active_ = value;
    RenderControl();
    Invalidate();
    NotifyLedActiveChanged(this);
    DoChange();
}

void TbgraLedEx::SetBgraLedType(TbgraLedType value)
{
    if (value == ledType_)
        return;
    ledType_ = value;
    RenderControl();
    Invalidate();
    DoChange();
}

void TbgraLedEx::SetBright(bool value)
{
    if (value == bright_)
        return;
    bright_ = value;
    RenderControl();
    Invalidate();
    DoChange();
}

void TbgraLedEx::SetReflection(bool value)
{
    if (value == reflection_)
        return;
    reflection_ = value;
    RenderControl();
    Invalidate();
    DoChange();
}

void TbgraLedEx::SetColor(TColor value)
{
    if (value == color_)
        return;
    color_ = value;
    RenderControl();
    // The host's own colour setter: an explicit colour ends parent-colour following.
    if (hostColor_ != value) {
        hostColor_ = value;
        parentColor_ = false;
        Invalidate();
    }
    Invalidate();
    DoChange();
}

void TbgraLedEx::SetParentColor(bool value)
{
    if (value == parentColor_)
        return;
    parentColor_ = value;
    if (value)
        FollowParentColor();
}

TColor TbgraLedEx::ParentWindowColor() const
{
    const QWidget *parent = parentWidget();
    // The active shade: a disabled parent keeps its colour, and so does the lamp.
    return parent ? QColorToColor(parent->palette().color(QPalette::Active, QPalette::Window)) : clDefault;
}

void TbgraLedEx::FollowParentColor()
{
    if (!parentWidget())
        return;
    lastParentColor_ = ParentWindowColor();
    SetColor(lastParentColor_);
    parentColor_ = true;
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
    LedLookCache &store = LedLookCache::Instance();
    if (RenderedLook found; store.Find(look, found)) {
        AdoptBuffer(found.pixels, found.composited);
        return;
    }
    RenderLedLook(look, buffer());
    store.Insert(look, Buffer(), Composited());
}
