#include "leditem.h"

#include "ledaccessible.h"
#include "ledlook.h"
#include "ledblinkclock.h"
#include "ledlookcache.h"
#include "ledtexturecache.h"
#include "tcolor.h"

#include <QAccessible>
#include <QMetaProperty>
#include <QMetaType>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QSGSimpleTextureNode>
#include <QtQml/qqml.h>

#include <utility>

using namespace LedControl;

namespace {

// The item's size in device pixels, rounded as the widget's BufferSize() rounds.
QSize DeviceSize(QSizeF size, qreal ratio)
{
    return QSize(qMax(0, qRound(size.width() * ratio)), qMax(0, qRound(size.height() * ratio)));
}

// Shows the window's shared texture for one look, and gives it back when the scene graph deletes
// the node (on its own thread, with the cache still alive: nodes go before the scene graph).
// It also keeps the texture of the look's other state, as the item keeps the look, so that a
// toggle back or a blink phase uploads nothing. One node per item: what the renderer walks each
// frame.
class LedNode : public QSGSimpleTextureNode {
public:
    explicit LedNode(LedTextureCache *cache)
        : cache_(cache)
    {
        setOwnsTexture(false);
        // One texel per device pixel: nearest keeps the widget's exact pixels.
        setFiltering(QSGTexture::Nearest);
    }
    ~LedNode() override
    {
        Release(shown_);
        Release(other_);
    }

    void Show(const TLedLook &look, const QImage &image, const QRectF &rect)
    {
        if (!shown_.texture || look != shown_.look) {
            // Taken before any is given back, so that a texture in use by the next is not freed.
            Held next{look, other_.texture && other_.look == look ? std::exchange(other_.texture, nullptr)
                                                                  : cache_->Acquire(look, image)};
            Release(other_);
            if (shown_.texture && IsOtherState(look, shown_.look))
                std::swap(other_, shown_);
            Release(shown_);
            shown_ = next;
            setTexture(next.texture);
        }
        if (rect != this->rect())
            setRect(rect);
    }

private:
    struct Held {
        TLedLook look;
        QSGTexture *texture = nullptr;
    };
    void Release(Held &held)
    {
        if (held.texture)
            cache_->Release(held.look, held.texture);
        held.texture = nullptr;
    }

    LedTextureCache *cache_;
    Held shown_;
    Held other_;
};

} // namespace

LedItem::LedItem(QQuickItem *parent)
    : QQuickItem(parent)
    , looks_(std::make_unique<HeldLooks>())
{
    setFlag(ItemHasContents);
    setAcceptedMouseButtons(Qt::LeftButton);
    setImplicitSize(24, 24);
    RegisterLedItemAccessibility();
    // Made inside a window already: the base constructor saw the scene change, not us.
    if (window())
        EnterWindow(window());
}

LedItem::~LedItem()
{
    LedBlinkClock::Instance().Unsubscribe(this);
}

template <typename T, typename Signal>
void LedItem::Assign(T &member, const T &value, Signal signal)
{
    if (member == value)
        return;
    member = value;
    LookMayHaveChanged();
    emit(this->*signal)(value);
}

void LedItem::setActive(bool value)
{
    if (value == active_)
        return;
    active_ = value;
    FollowBlinkClock();
    LookMayHaveChanged();
    NotifyLedItemStateChanged(this);
    emit activeChanged(value);
}

void LedItem::setLedType(LedType value)
{
    if (value != Round && value != Square) {
        qWarning("Led: %d is not a ledType (Led.Round or Led.Square): refused", int(value));
        return;
    }
    Assign(ledType_, value, &LedItem::ledTypeChanged);
}

void LedItem::setBright(bool value)
{
    Assign(bright_, value, &LedItem::brightChanged);
}

void LedItem::setReflection(bool value)
{
    Assign(reflection_, value, &LedItem::reflectionChanged);
}

void LedItem::setColor(const QColor &value)
{
    TColor plain;
    if (!QColorToColor(value, plain))
        return;
    const quint32 bgr = plain.Value();
    Assign(color_, QColor(int(bgr & 0xFF), int(bgr >> 8 & 0xFF), int(bgr >> 16 & 0xFF)), &LedItem::colorChanged);
}

void LedItem::setBlinkInterval(int value)
{
    if (value == blinkInterval_)
        return;
    if (value < 0) {
        qWarning("Led: %d is not a blinkInterval (milliseconds, 0 for steady): refused", value);
        return;
    }
    const bool wasBlinking = active_ && blinkInterval_ > 0;
    blinkInterval_ = value;
    FollowBlinkClock();
    LookMayHaveChanged();
    if (wasBlinking != (active_ && blinkInterval_ > 0))
        NotifyLedItemStateChanged(this);
    emit blinkIntervalChanged(value);
}

TLedLook LedItem::look() const
{
    TLedLook look;
    const QSize device = DeviceSize(size(), window() ? window()->effectiveDevicePixelRatio() : 1.0);
    // Past the widget's largest buffer the lamp shows nothing, as the widget's does.
    if (qint64(device.width()) * device.height() <= MaxLookPixels) {
        look.width = device.width();
        look.height = device.height();
    }
    look.shape = ledType_ == Square ? TLedLook::Shape::Square : TLedLook::Shape::Round;
    look.lit = ShownLit();
    look.glow = bright_;
    look.highlight = reflection_;
    look.color = BGRA(quint8(color_.red()), quint8(color_.green()), quint8(color_.blue()));
    return look;
}

bool LedItem::ShownLit() const
{
    return active_ && (blinkInterval_ == 0 || LedBlinkClock::Instance().IsLitPhase(blinkInterval_));
}

void LedItem::FollowBlinkClock()
{
    LedBlinkClock &clock = LedBlinkClock::Instance();
    if (window() && window()->isVisible() && isVisible() && active_ && blinkInterval_ > 0) {
        // Subscribing again replaces the subscription, so a new interval takes over.
        clock.Subscribe(this, blinkInterval_, [this](bool) { LookMayHaveChanged(); });
        blinking_ = true;
    } else if (blinking_) {
        clock.Unsubscribe(this);
        blinking_ = false;
    }
}

void LedItem::LookMayHaveChanged()
{
    polish();
    update();
}

void LedItem::updatePolish()
{
    const TLedLook wanted = look();
    if (!looks_->shown || looks_->shown->look != wanted) {
        // Shared from the look store, or rendered once and stored.
        looks_->Show(LedLookCache::Instance().FindOrRender(wanted));
        update();
    }
    // The phase not shown is held from the start, so that phase changes draw nothing.
    if (blinking_)
        looks_->HoldOther();
}

QSGNode *LedItem::updatePaintNode(QSGNode *node, UpdatePaintNodeData *)
{
    if (!looks_->shown || looks_->shown->composited.isNull() || !textures_) {
        delete node;
        return nullptr;
    }
    auto *led = static_cast<LedNode *>(node);
    if (!led)
        led = new LedNode(textures_);
    led->Show(looks_->shown->look, looks_->shown->composited, boundingRect());
    return led;
}

void LedItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        LookMayHaveChanged();
}

void LedItem::EnterWindow(QQuickWindow *window)
{
    textures_ = window ? LedTextureCache::For(window) : nullptr;
    // No blinking in a hidden window; shown again, the lamp takes up the common phase.
    disconnect(windowShown_);
    if (window) {
        windowShown_ = connect(window, &QWindow::visibleChanged, this, [this] {
            FollowBlinkClock();
            LookMayHaveChanged();
        });
    }
}

void LedItem::componentComplete()
{
    QQuickItem::componentComplete();
    ShowAsAccessibleIndicator();
}

void LedItem::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange) {
        EnterWindow(value.window);
        // An item made from C++ is complete from the start and never told so.
        if (value.window && isComponentComplete() && !accessible_)
            ShowAsAccessibleIndicator();
        FollowBlinkClock();
        LookMayHaveChanged();
    } else if (change == ItemVisibleHasChanged) {
        FollowBlinkClock();
        LookMayHaveChanged();  // the common phase may have moved on while hidden
    } else if (change == ItemDevicePixelRatioHasChanged) {
        LookMayHaveChanged();
    }
}

void LedItem::mousePressEvent(QMouseEvent *event)
{
    pressed_ = event->button() == Qt::LeftButton;
    event->setAccepted(pressed_);
}

void LedItem::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton && contains(event->position());
    pressed_ = false;
    if (click)
        emit clicked();
}

void LedItem::mouseUngrabEvent()
{
    pressed_ = false;
}

void LedItem::ShowAsAccessibleIndicator()
{
    // QtQuick's Accessible attached type has no public C++ header; it is reached through its
    // registered meta-type (there once QtQuick is imported) and set as `Accessible.role: ...`
    // in QML would set it. Not before the component is complete: QML sets up the item's
    // attached objects after constructing it, and its own Accessible settings win.
    const QMetaObject *attachedType = QMetaType::fromName("QQuickAccessibleAttached*").metaObject();
    if (!attachedType)
        return;
    accessible_ = qmlAttachedPropertiesObject(this, qmlAttachedPropertiesFunction(this, attachedType));
    if (!accessible_)
        return;
    // The rest (name, states, value) is LedItemAccessible's, which reads QML's settings here.
    if (accessible_->property("role").toInt() == QAccessible::NoRole)
        accessible_->setProperty("role", QVariant::fromValue(QAccessible::Indicator));
}
