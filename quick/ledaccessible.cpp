#include "ledaccessible.h"

#include "leditem.h"
#include "ledstatetext.h"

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
    return qmlAttachedPropertiesObject(mutableItem, qmlAttachedPropertiesFunction(mutableItem, type), false);
}

QString StateText(const LedItem &item)
{
    return LedStateText(item.active(), item.active() && item.blinkInterval() > 0);
}

} // namespace

LedItemAccessible::LedItemAccessible(LedItem *item)
    : QAccessibleObject(item)
{
}

const LedItem *LedItemAccessible::Item() const
{
    return qobject_cast<const LedItem *>(object());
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
    const QRect inWindow = item->mapRectToScene(item->boundingRect()).toAlignedRect();
    return inWindow.translated(item->window()->mapToGlobal(QPoint(0, 0)));
}

QAccessible::Role LedItemAccessible::role() const
{
    const QVariant set = Attached("role");
    const auto role = QAccessible::Role(set.toInt());
    return set.isValid() && role != QAccessible::NoRole ? role : QAccessible::Indicator;
}

QAccessible::State LedItemAccessible::state() const
{
    QAccessible::State s;
    const LedItem *item = Item();
    if (!item)
        return s;
    s.checkable = true;
    s.checked = item->active();
    s.invisible = !item->isVisible();
    return s;
}

QString LedItemAccessible::text(QAccessible::Text kind) const
{
    const LedItem *item = Item();
    if (!item)
        return QString();
    switch (kind) {
    case QAccessible::Name: {
        const QString name = Attached("name").toString();
        return name.isEmpty() ? QCoreApplication::translate("TbgraLedEx", "LED") : name;
    }
    case QAccessible::Value:
        return StateText(*item);
    case QAccessible::Description: {
        const QString description = Attached("description").toString();
        return description.isEmpty() ? StateText(*item) : description;
    }
    default:
        return QString();
    }
}

void RegisterLedItemAccessibility()
{
    static const bool installed = (QAccessible::installFactory(LedItemAccessibleFactory), true);
    Q_UNUSED(installed);
}

void NotifyLedItemStateChanged(LedItem *item)
{
    // Cheap when no assistive technology listens: Qt drops the events at once.
    if (!item || !QAccessible::isActive())
        return;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent stateEvent(item, changed);
    QAccessible::updateAccessibility(&stateEvent);
    QAccessibleValueChangeEvent valueEvent(item, StateText(*item));
    QAccessible::updateAccessibility(&valueEvent);
}

} // namespace LedControl
