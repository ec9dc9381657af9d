#pragma once

#include <QAccessibleObject>

class LedItem;

namespace LedControl {

// What assistive technology is told about a Led item: what it is told about the widget, from
// the same model. A check box, checked while lit and read-only unless the item is interactive,
// named by its Accessible.name (else "LED"), described by its Accessible.description (else the
// lamp in words). The role, name and description set in QML (the Accessible attached object)
// still win.
class LedItemAccessible : public QAccessibleObject, public QAccessibleActionInterface {
public:
    explicit LedItemAccessible(LedItem *item);

    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QWindow *window() const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    // Pressing an interactive item clicks it, as a mouse click would.
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    LedItem *Item() const;
    // A setting of the item's Accessible attached object, if it has one.
    QVariant Attached(const char *name) const;
};

// Makes Qt describe every Led item (and QML types derived from it) through LedItemAccessible.
void RegisterLedItemAccessibility();

} // namespace LedControl
