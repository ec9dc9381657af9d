#include "bgraexledaccessible.h"

#include "bgraexled.h"
#include "ledstatetext.h"

#include <QCoreApplication>

namespace LedControl {

namespace {

QAccessibleInterface *LedAccessibleFactory(const QString &className, QObject *object)
{
    // Qt asks once per class in the object's inheritance chain, so subclasses end up here too.
    if (className != QLatin1String("TbgraLedEx"))
        return nullptr;
    if (auto *led = qobject_cast<TbgraLedEx *>(object))
        return new TbgraLedExAccessible(led);
    return nullptr;
}

// Without a description of its own the LED describes its state, so the description changes
// together with the state.
bool DescriptionFollowsState(const QWidget *led)
{
    return led->accessibleDescription().isEmpty() && led->toolTip().isEmpty();
}

} // namespace

TbgraLedExAccessible::TbgraLedExAccessible(TbgraLedEx *led)
    : QAccessibleWidget(led, QAccessible::Indicator)
{
}

const TbgraLedEx *TbgraLedExAccessible::Led() const
{
    return qobject_cast<const TbgraLedEx *>(object());
}

QString TbgraLedExAccessible::ValueText(const TbgraLedEx &led)
{
    return LedStateText(led.Active(), led.IsBlinking());
}

QString TbgraLedExAccessible::text(QAccessible::Text kind) const
{
    const TbgraLedEx *led = Led();
    if (!led)
        return QString();
    switch (kind) {
    case QAccessible::Name:
        if (!led->accessibleName().isEmpty())
            return led->accessibleName();
        if (!led->objectName().isEmpty())
            return led->objectName();
        return QCoreApplication::translate("TbgraLedEx", "LED");
    case QAccessible::Value:
        return ValueText(*led);
    case QAccessible::Description:
        if (DescriptionFollowsState(led))
            return ValueText(*led);
        return QAccessibleWidget::text(kind);  // the accessible description, else the tool tip
    default:
        return QAccessibleWidget::text(kind);
    }
}

QAccessible::State TbgraLedExAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    if (const TbgraLedEx *led = Led())
        s.checked = led->Active();
    s.checkable = true;  // as the QML item says: its state is a checked one
    return s;
}

void RegisterLedAccessibility()
{
    static const bool installed = (QAccessible::installFactory(LedAccessibleFactory), true);
    Q_UNUSED(installed);
}

void NotifyLedActiveChanged(TbgraLedEx *led)
{
    // Cheap when no assistive technology listens: Qt drops the events at once.
    if (!led || !QAccessible::isActive())
        return;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent stateEvent(led, changed);
    QAccessible::updateAccessibility(&stateEvent);
    NotifyLedValueChanged(led);
}

void NotifyLedValueChanged(TbgraLedEx *led)
{
    if (!led || !QAccessible::isActive())
        return;
    QAccessibleValueChangeEvent valueEvent(led, TbgraLedExAccessible::ValueText(*led));
    QAccessible::updateAccessibility(&valueEvent);

    if (DescriptionFollowsState(led)) {
        QAccessibleEvent descriptionEvent(led, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&descriptionEvent);
    }
}

} // namespace LedControl
