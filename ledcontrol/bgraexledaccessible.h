#pragma once

#include "ledcontrol_global.h"

#include <QAccessibleWidget>

class TbgraLedEx;

namespace LedControl {

// What assistive technology is told about an LED: an indicator named after the widget
// (accessibleName, else objectName, else "LED"), checkable, whose "checked" state and value text
// ("lit", "lit, blinking" or "unlit") say whether the lamp is lit. Blinking is one value, not
// a change per phase.
class LEDCONTROL_EXPORT TbgraLedExAccessible : public QAccessibleWidget {
public:
    explicit TbgraLedExAccessible(TbgraLedEx *led);

    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;

    // "lit", "lit, blinking" or "unlit", translated: what the LED's state says.
    static QString ValueText(const TbgraLedEx &led);

private:
    const TbgraLedEx *Led() const;
};

// Makes Qt describe every TbgraLedEx (and its subclasses) through TbgraLedExAccessible.
// Cheap to call any number of times; the factory is installed once.
LEDCONTROL_EXPORT void RegisterLedAccessibility();

// Tells assistive technology that the LED went on or off: a "checked" state change and the
// new value text.
LEDCONTROL_EXPORT void NotifyLedActiveChanged(TbgraLedEx *led);
// Tells assistive technology that the value text changed (blinking started or stopped).
LEDCONTROL_EXPORT void NotifyLedValueChanged(TbgraLedEx *led);

} // namespace LedControl
