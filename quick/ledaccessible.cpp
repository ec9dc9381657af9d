/*
 * Answers assistive technology's questions about a LedItem. Once RegisterLedItemAccessibility has
 * installed the factory, Qt gets a LedItemAccessible for such an item; it keeps no copy of the
 * item's state, so each answer is read afresh from the item and its model. Role, name and
 * description look first at the settings made in QML and fall back on LedModel. The object can
 * outlast its item, hence the checks for a null Item().
 */
#include "ledaccessible_p.h"

#include "leditem_p.h"

#include <QQuickWindow>
#include <QtQml/qqml.h>

namespace LedControl {

namespace {

QAccessibleInterface *LedItemAccessibleFactory(const QString &className, QObject *object)
{
    // Qt asks once per class of the object's chain, most derived first: a QML type made from
    // Led reaches "LedItem" before Qt Quick's own description of any item.
    if (className != QLatin1String("LedItem"))
        return nullptr;
    if (auto *item = qobject_cast<LedItem *>(object))
        return new LedItemAccessible(item);
    return nullptr;
}

// The Accessible attached object of `item`, without making one.
QObject *AttachedAccessible(const QQuickItem *item)
{
    static const QMetaObject *type = QMetaType::fromName("QQuickAccessibleAttached*").metaObject();
    if (!type || !item)
        return nullptr;
    auto *mutableItem = const_cast<QQuickItem *>(item);
    // The final false matters to parent(), which takes an attached object as the sign that an item
    // is seen: making one here would turn each ancestor asked about into a parent.
    return qmlAttachedPropertiesObject(mutableItem, qmlAttachedPropertiesFunction(mutableItem, type), false);
}

} // namespace

LedItemAccessible::LedItemAccessible(LedItem *item)
    : QAccessibleObject(item)
{
}

LedItem *LedItemAccessible::Item() const
{
    return qobject_cast<LedItem *>(object());
}

QVariant LedItemAccessible::Attached(const char *name) const
{
    const QObject *attached = AttachedAccessible(Item());
    return attached ? attached->property(name) : QVariant();
}

QAccessibleInterface *LedItemAccessible::parent() const
{
    const LedItem *item = Item();
    if (!item)
        return nullptr;
    // The nearest item that assistive technology sees (one with Accessible settings), else the
    // window, as Qt Quick links its own items.
    QQuickItem *content = item->window() ? item->window()->contentItem() : nullptr;
    // A Row without settings between the lamp and a Rectangle with Accessible.role is passed over,
    // and the Rectangle is the parent.
    for (QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
        if (up == content)
            break;
        if (AttachedAccessible(up))
            return QAccessible::queryAccessibleInterface(up);
    }
    return item->window() ? QAccessible::queryAccessibleInterface(item->window()) : nullptr;
}

QWindow *LedItemAccessible::window() const
{
    const LedItem *item = Item();
    return item ? item->window() : nullptr;
}

QRect LedItemAccessible::rect() const
{
    const LedItem *item = Item();
    if (!item || !item->window())
        return QRect();
    // Rounded outwards to whole pixels: a left edge at 10.5 and a width of 24 become 10 and 25.
    const QRect inWindow = item->mapRectToScene(item->boundingRect()).toAlignedRect();
    return inWindow.translated(item->window()->mapToGlobal(QPoint(0, 0)));
}

QAccessible::Role LedItemAccessible::role() const
{
    // NoRole counts as not set, so the model's role is used then too.
    const QVariant set = Attached("role");
    const auto role = QAccessible::Role(set.toInt());
    return set.isValid() && role != QAccessible::NoRole ? role : LedModel::AccessibleRole();
}

QAccessible::State LedItemAccessible::state() const
{
    QAccessible::State s;
    const LedItem *item = Item();
    if (!item)
        return s;
    const LedItemPrivate &p = LedItemPrivate::Get(*item);
    const bool interactive = p.Interactive();
    p.model.AddAccessibleState(s, interactive, item->activeFocusOnTab(), item->hasActiveFocus());
    s.invisible = !item->isVisible();
    return s;
}

QString LedItemAccessible::text(QAccessible::Text kind) const
{
    const LedItem *item = Item();
    if (!item)
        return QString();
    switch (kind) {
    case QAccessible::Name:
        return LedModel::AccessibleName(Attached("name").toString());
    case QAccessible::Description:
        return LedItemPrivate::Get(*item).model.AccessibleDescription(Attached("description").toString());
    default:
        return QString();
    }
}

void *LedItemAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast moves the pointer to the second base class; plain `this` as void * would not point
    // there.
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface *>(this);
    return QAccessibleObject::interface_cast(type);
}

QStringList LedItemAccessible::actionNames() const
{
    const LedItem *item = Item();
    if (!item || !LedItemPrivate::Get(*item).Interactive())
        return {};
    return {pressAction(), toggleAction()};
}

// Asks Interactive() again, as the item may have changed since actionNames(). Both actions just
// emit clicked(): whether the lamp switches is up to the signal's handlers.
void LedItemAccessible::doAction(const QString &actionName)
{
    LedItem *item = Item();
    if (item && (actionName == pressAction() || actionName == toggleAction())
        && LedItemPrivate::Get(*item).Interactive())
        emit item->clicked();
}

void RegisterLedItemAccessibility()
{
    // Each LedItem constructor calls this, but a static's initialiser runs once; the comma gives
    // the void call a value to store.
    static const bool installed = (QAccessible::installFactory(LedItemAccessibleFactory), true);
    Q_UNUSED(installed);
}

} // namespace LedControl
