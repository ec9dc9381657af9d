#include "leditem_p.h"

#include "ledrules_p.h"

#include <QJSValue>
#include <QJSValueIterator>

#include "ledaccessible_p.h"
#include "ledtexturecache_p.h"

#include <QGuiApplication>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>
#include <QQuickWindow>
#include <QSGSimpleTextureNode>
#include <QtQml/qqml.h>
#include <QtQml/qqmlinfo.h>

#include <utility>

using namespace LedControl;

namespace {

// Shows the window's shared texture for one look, and gives it back when the scene graph deletes
// the node (on its own thread, with the cache still alive: nodes go before the scene graph).
// It also keeps the texture of the look's other state while the item holds that look, so that a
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

    void Show(const QImage &image, const QImage &other, const QRectF &rect)
    {
        const qint64 key = image.cacheKey();
        if (!shown_.texture || key != shown_.key) {
            // Taken before any is given back, so that a texture in use by the next is not freed.
            Held next{key, other_.texture && other_.key == key ? std::exchange(other_.texture, nullptr)
                                                               : cache_->Acquire(image)};
            Release(other_);
            if (shown_.texture && !other.isNull() && shown_.key == other.cacheKey())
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
        qint64 key = 0;
        QSGTexture *texture = nullptr;
    };
    void Release(Held &held)
    {
        if (held.texture)
            cache_->Release(held.key, held.texture);
        held.texture = nullptr;
    }

    LedTextureCache *cache_;
    Held shown_;
    Held other_;
};

// A script's value where one value belongs, never read further than its own level: a number,
// bool, string, null or undefined as it is, a value Qt wraps (a colour, a date) as its variant;
// an array or an object becomes an empty one of its kind, which the readers refuse by its kind.
QVariant ScriptScalar(const QJSValue &value)
{
    if (value.isUndefined())
        return QVariant();
    if (value.isNull())
        return QVariant::fromValue(nullptr);
    if (value.isBool())
        return value.toBool();
    if (value.isNumber())
        return value.toNumber();
    if (value.isString())
        return value.toString();
    if (value.isArray())
        return QVariantList();
    if (value.isVariant() || value.isQObject() || value.isDate() || value.isRegExp() || value.isQMetaObject())
        return value.toVariant();
    return QVariantMap();
}

// An object of the script's own: what a map or a look is written as.
bool IsScriptObject(const QJSValue &value)
{
    return value.isObject() && !value.isArray() && !value.isCallable() && !value.isVariant() && !value.isQObject()
        && !value.isDate() && !value.isRegExp() && !value.isQMetaObject() && !value.isError();
}

QVariantMap FieldsFromScript(const QJSValue &object)
{
    QVariantMap fields;
    for (QJSValueIterator field(object); field.hasNext();) {
        field.next();
        fields.insert(field.name(), ScriptScalar(field.value()));
    }
    return fields;
}

// The map as LedStateMap::FromVariant reads it, taken level by level (states, a look's fields,
// their values) so that a value nested past them is never walked: toVariant() on the whole
// object recursed through all of it, and a deep enough one overflowed the stack.
QVariant MapFromScript(const QJSValue &map)
{
    if (!IsScriptObject(map))
        return ScriptScalar(map);
    QVariantMap looks;
    for (QJSValueIterator state(map); state.hasNext();) {
        state.next();
        const QJSValue look = state.value();
        looks.insert(state.name(), IsScriptObject(look) ? QVariant(FieldsFromScript(look)) : ScriptScalar(look));
    }
    return looks;
}

} // namespace

LedItem::LedItem(QQuickItem *parent)
    : QQuickItem(parent)
    , d(std::make_unique<LedItemPrivate>(*this))
{
    setFlag(ItemHasContents);
    setAcceptedMouseButtons(Qt::LeftButton);
    setImplicitSize(24, 24);
    // Any change of activeFocusOnTab but the item's own is the application's choice.
    connect(this, &QQuickItem::activeFocusOnTabChanged, this, [this] {
        if (!d->settingFocus)
            d->focusChosen = true;
    });
    RegisterLedItemAccessibility();
    // Made inside a window already: the base constructor saw the scene change, not us.
    if (window())
        d->EnterWindow(window());
}

LedItem::~LedItem() = default;

QPalette LedItemPrivate::Palette() const
{
    return QGuiApplication::palette();
}

void LedItemPrivate::Refused(const QString &reason)
{
    qmlWarning(&q) << reason;
}

bool LedItemPrivate::ReadWhole(const QVariant &value, LedRules::WholeProperty property, int &whole)
{
    const QVariant plain = value.metaType() == QMetaType::fromType<QJSValue>() ? ScriptScalar(value.value<QJSValue>()) : value;
    const QString problem = LedRules::ReadWhole(plain, property, whole);
    if (problem.isEmpty())
        return true;
    Refused(problem + QStringLiteral(": refused"));
    return false;
}

template <typename T, typename V>
void LedItemPrivate::Changed(void (LedItem::*signal)(T), const V &value)
{
    LookMayHaveChanged();
    emit(q.*signal)(value);
}

bool LedItem::active() const
{
    return d->model.Active();
}

void LedItem::setActive(bool value)
{
    if (d->model.SetActive(value))
        d->Changed(&LedItem::activeChanged, value);
}

void LedItem::toggle()
{
    setActive(!active());
}

TbgraLedType LedItem::ledType() const
{
    return d->model.GetShape();
}

void LedItem::setLedType(TbgraLedType value)
{
    if (d->model.SetShape(int(value)))
        d->Changed(&LedItem::ledTypeChanged, value);
}

bool LedItem::bright() const
{
    return d->model.Glow();
}

void LedItem::setBright(bool value)
{
    if (d->model.SetGlow(value))
        d->Changed(&LedItem::brightChanged, value);
}

bool LedItem::reflection() const
{
    return d->model.Highlight();
}

void LedItem::setReflection(bool value)
{
    if (d->model.SetHighlight(value))
        d->Changed(&LedItem::reflectionChanged, value);
}

QColor LedItem::color() const
{
    return d->model.ResolvedColor();
}

void LedItem::setColor(const QColor &value)
{
    TColor color;
    if (d->model.ReadColor(value, color) && d->model.SetColor(color))
        d->Changed(&LedItem::colorChanged, this->color());
}

int LedItem::blinkInterval() const
{
    return d->model.BlinkInterval();
}

void LedItem::setBlinkInterval(int value)
{
    if (d->model.SetBlinkInterval(value))
        d->Changed(&LedItem::blinkIntervalChanged, value);
}

void LedItem::setBlinkIntervalVariant(const QVariant &value)
{
    int milliseconds = 0;
    if (d->ReadWhole(value, LedRules::WholeProperty::BlinkInterval, milliseconds))
        setBlinkInterval(milliseconds);
}

int LedItem::unlitBrightness() const
{
    return d->model.UnlitBrightness();
}

void LedItem::setUnlitBrightness(int percent)
{
    if (d->model.SetUnlitBrightness(percent))
        d->Changed(&LedItem::unlitBrightnessChanged, percent);
}

void LedItem::setUnlitBrightnessVariant(const QVariant &percent)
{
    int whole = 0;
    if (d->ReadWhole(percent, LedRules::WholeProperty::UnlitBrightness, whole))
        setUnlitBrightness(whole);
}

bool LedItem::readableUnlit() const
{
    return d->model.ReadableUnlit();
}

void LedItem::setReadableUnlit(bool readable)
{
    if (d->model.SetReadableUnlit(readable))
        d->Changed(&LedItem::readableUnlitChanged, readable);
}

int LedItem::ledState() const
{
    return d->model.LedState();
}

void LedItem::setLedState(int value)
{
    d->StateChanged(d->model.SetLedState(value));
}

void LedItem::setLedStateVariant(const QVariant &value)
{
    int state = 0;
    if (d->ReadWhole(value, LedRules::WholeProperty::State, state))
        setLedState(state);
}

LedStateMap LedItem::stateMap() const
{
    return d->model.StateMap();
}

void LedItem::setStateMap(const LedStateMap &map)
{
    d->StateChanged(d->model.SetStateMap(map));
}

QVariantMap LedItem::stateMapVariant() const
{
    return d->model.StateMap().ToVariant();
}

void LedItem::setStateMapVariant(const QVariant &map)
{
    // A script's object may come as a QJSValue: read only as deep as a map goes.
    const QVariant plain = map.metaType() == QMetaType::fromType<QJSValue>() ? MapFromScript(map.value<QJSValue>()) : map;
    d->StateChanged(d->model.SetStateMap(plain));
}

void LedItemPrivate::StateChanged(const LedModel::StateChange &change)
{
    if (change.Look())
        LookMayHaveChanged();
    if (change.active)
        emit q.activeChanged(model.Active());
    if (change.color)
        emit q.colorChanged(q.color());
    if (change.blinkInterval)
        emit q.blinkIntervalChanged(model.BlinkInterval());
    if (change.stateMap)
        emit q.stateMapChanged();
    if (change.state)
        emit q.ledStateChanged(model.LedState());
}

bool LedItem::ShownLit() const
{
    return d->model.ShownLit();
}

void LedItemPrivate::LookMayHaveChanged()
{
    q.polish();
    q.update();
}

QSize LedItemPrivate::DeviceSize() const
{
    const qreal ratio = q.window() ? q.window()->effectiveDevicePixelRatio() : 1.0;
    return LedRules::DeviceSize(q.size(), ratio);
}

void LedItem::updatePolish()
{
    // Shared from the look store, or rendered once and stored.
    d->model.UpdateLook(d->DeviceSize());
    QImage shown = d->model.ShownImage();
    QImage other = d->model.OtherStateImage();
    if (shown.cacheKey() != d->shownImage.cacheKey() || other.cacheKey() != d->otherImage.cacheKey()) {
        d->shownImage = std::move(shown);
        d->otherImage = std::move(other);
        update();
    }
}

QSGNode *LedItem::updatePaintNode(QSGNode *node, UpdatePaintNodeData *)
{
    if (d->shownImage.isNull() || !d->textures) {
        delete node;
        return nullptr;
    }
    auto *led = static_cast<LedNode *>(node);
    if (!led)
        led = new LedNode(d->textures);
    led->Show(d->shownImage, d->otherImage, boundingRect());
    return led;
}

void LedItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        d->LookMayHaveChanged();
}

void LedItemPrivate::EnterWindow(QQuickWindow *window)
{
    textures = window ? LedTextureCache::For(window) : nullptr;
    // No blinking in a hidden window; shown again, the lamp takes up the common phase.
    QObject::disconnect(windowShown);
    if (window)
        windowShown = QObject::connect(window, &QWindow::visibleChanged, &q, [this] { FollowVisibility(); });
}

void LedItemPrivate::FollowVisibility()
{
    model.SetShown(q.window() && q.window()->isVisible() && q.isVisible());
    LookMayHaveChanged();
}

void LedItem::componentComplete()
{
    QQuickItem::componentComplete();
    // QML has bound the item's handlers and set its properties by now.
    d->FocusOnTabIfClickable();
    d->ShowAsAccessibleCheckBox();
}

void LedItem::connectNotify(const QMetaMethod &signal)
{
    QQuickItem::connectNotify(signal);
    if (signal == QMetaMethod::fromSignal(&LedItem::clicked) && isComponentComplete())
        d->FocusOnTabIfClickable();
}

void LedItemPrivate::FocusOnTabIfClickable()
{
    static const QMetaMethod clicked = QMetaMethod::fromSignal(&LedItem::clicked);
    if (focusChosen || q.activeFocusOnTab() || !q.isSignalConnected(clicked))
        return;
    settingFocus = true;
    q.setActiveFocusOnTab(true);
    settingFocus = false;
}

namespace {

bool IsClickKey(const QKeyEvent *event)
{
    return LedRules::IsClickKey(event->key(), event->modifiers());
}

} // namespace

void LedItem::keyPressEvent(QKeyEvent *event)
{
    if (!IsClickKey(event) || !d->Interactive()) {
        QQuickItem::keyPressEvent(event);
        return;
    }
    if (!event->isAutoRepeat())
        d->keyPressed = true;
    event->accept();
}

void LedItem::keyReleaseEvent(QKeyEvent *event)
{
    if (!IsClickKey(event) || !d->keyPressed) {
        QQuickItem::keyReleaseEvent(event);
        return;
    }
    event->accept();
    if (event->isAutoRepeat())
        return;
    d->keyPressed = false;
    emit clicked();
}

void LedItem::focusOutEvent(QFocusEvent *event)
{
    d->keyPressed = false;
    QQuickItem::focusOutEvent(event);
}

void LedItem::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange) {
        d->EnterWindow(value.window);
        // An item made from C++ is complete from the start and never told so.
        if (value.window && isComponentComplete() && !d->accessible)
            d->ShowAsAccessibleCheckBox();
        d->FollowVisibility();
    } else if (change == ItemVisibleHasChanged) {
        d->FollowVisibility();  // the common phase may have moved on while hidden
    } else if (change == ItemDevicePixelRatioHasChanged) {
        d->LookMayHaveChanged();
    }
}

void LedItem::mousePressEvent(QMouseEvent *event)
{
    event->setAccepted(d->model.Press(event->button()));
}

void LedItem::mouseReleaseEvent(QMouseEvent *event)
{
    if (d->model.Release(event->button(), contains(event->position())))
        emit clicked();
}

void LedItem::mouseUngrabEvent()
{
    d->model.CancelPress();
}

bool LedItemPrivate::Interactive() const
{
    static const QMetaMethod clicked = QMetaMethod::fromSignal(&LedItem::clicked);
    return q.activeFocusOnTab() || q.isSignalConnected(clicked);
}

void LedItemPrivate::ShowAsAccessibleCheckBox()
{
    // QtQuick's Accessible attached type has no public C++ header; it is reached through its
    // registered meta-type (there once QtQuick is imported) and set as `Accessible.role: ...`
    // in QML would set it. Not before the component is complete: QML sets up the item's
    // attached objects after constructing it, and its own Accessible settings win.
    const QMetaObject *attachedType = QMetaType::fromName("QQuickAccessibleAttached*").metaObject();
    if (!attachedType)
        return;
    accessible = qmlAttachedPropertiesObject(&q, qmlAttachedPropertiesFunction(&q, attachedType));
    if (!accessible)
        return;
    // The rest (name, states, description) is LedItemAccessible's, which reads QML's settings.
    if (accessible->property("role").toInt() == QAccessible::NoRole)
        accessible->setProperty("role", QVariant::fromValue(LedModel::AccessibleRole()));
}
