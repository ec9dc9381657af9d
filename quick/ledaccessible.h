#pragma once

#include <QAccessibleObject>

class LedItem;

namespace LedControl {

// What assistive technology is told about a Led item: what it is told about the widget. An
// indicator named by its Accessible.name (else "LED"), checkable, checked while lit, with the
// value "lit", "lit, blinking" or "unlit", and that value as its description unless QML gives
// one. Qt Quick's own description of an item has no value for an indicator, hence this one; the
// role, name and description set in QML (the Accessible attached object) still win.
class LedItemAccessible : public QAccessibleObject {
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

private:
    const LedItem *Item() const;
    // A setting of the item's Accessible attached object, if it has one.
    QVariant Attached(const char *name) const;
};

// Makes Qt describe every Led item (and QML types derived from it) through LedItemAccessible.
void RegisterLedItemAccessibility();

// Tells assistive technology that the item went on or off, or began or stopped blinking.
void NotifyLedItemStateChanged(LedItem *item);

} // namespace LedControl
