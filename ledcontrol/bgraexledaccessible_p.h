#pragma once

#include "ledcontrol_global.h"

#include <QAccessibleWidget>

class TbgraLedEx;

namespace LedControl {

// What assistive technology is told about an LED, from its model: a check box, checked while
// lit and read-only unless the application handles its clicks or gave it focus; named by the
// application (else "LED", never the object name); described by the application, else as the
// lamp in words ("green round lamp"), which stays the same across toggles.
class LEDCONTROL_AUTOTEST_EXPORT TbgraLedExAccessible : public QAccessibleWidget {
public:
    explicit TbgraLedExAccessible(TbgraLedEx *led);

    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;

    // Pressing an interactive LED clicks it, as a mouse click would.
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    TbgraLedEx *Led() const;
};

// Makes Qt describe every TbgraLedEx (and its subclasses) through TbgraLedExAccessible.
// Cheap to call any number of times; the factory is installed once.
void RegisterLedAccessibility();

} // namespace LedControl
