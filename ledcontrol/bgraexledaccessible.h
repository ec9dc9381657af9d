#pragma once

#include <QAccessibleWidget>

class TbgraLedEx;

// What assistive technology is told about an LED: an indicator named after the widget
// (accessibleName, else objectName, else "LED") whose "checked" state and value text
// ("lit" or "unlit") say whether the lamp is lit.
class TbgraLedExAccessible : public QAccessibleWidget {
public:
    explicit TbgraLedExAccessible(TbgraLedEx *led);

    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;

    // "lit" or "unlit", translated.
    static QString ValueText(bool lit);

private:
    const TbgraLedEx *Led() const;
};

// Makes Qt describe every TbgraLedEx (and its subclasses) through TbgraLedExAccessible.
// Cheap to call any number of times; the factory is installed once.
void RegisterLedAccessibility();

// Tells assistive technology that the LED went on or off: a "checked" state change and the
// new value text.
void NotifyLedActiveChanged(TbgraLedEx *led);
