/*
 * Once RegisterLedAccessibility() has run, Qt's request for an LED's interface reaches the
 * factory, which wraps the LED in a TbgraLedExAccessible. Queries about name, description, state
 * and actions fetch the LED through Led() and combine its private data with what QAccessibleWidget
 * reports. No answer is cached here, so each follows the LED's current state.
 */
#include "bgraexledaccessible_p.h"

#include "bgraexled_p.h"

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

} // namespace

TbgraLedExAccessible::TbgraLedExAccessible(TbgraLedEx *led)
    : QAccessibleWidget(led, LedModel::AccessibleRole())
{
}

// Null once the LED is destroyed, which a client still holding the interface can outlive; callers
// check before use.
TbgraLedEx *TbgraLedExAccessible::Led() const
{
    return qobject_cast<TbgraLedEx *>(object());
}

QString TbgraLedExAccessible::text(QAccessible::Text kind) const
{
    const TbgraLedEx *led = Led();
    if (!led)
        return QString();
    const LedModel &model = TbgraLedExPrivate::Get(*led).model;
    switch (kind) {
    case QAccessible::Name:
        return LedModel::AccessibleName(led->accessibleName());
    case QAccessible::Description:
        // The application's description, else its tool tip, else the lamp in words.
        return model.AccessibleDescription(QAccessibleWidget::text(kind));
    default:
        return QAccessibleWidget::text(kind);
    }
}

QAccessible::State TbgraLedExAccessible::state() const
{
    // The base state comes first, because the model adds its flags to it.
    QAccessible::State s = QAccessibleWidget::state();
    if (const TbgraLedEx *led = Led()) {
        const TbgraLedExPrivate &p = TbgraLedExPrivate::Get(*led);
        p.model.AddAccessibleState(s, p.Interactive(), p.Focusable(), led->hasFocus());
    }
    return s;
}

QStringList TbgraLedExAccessible::actionNames() const
{
    const TbgraLedEx *led = Led();
    QStringList names = QAccessibleWidget::actionNames();
    if (led && TbgraLedExPrivate::Get(*led).Interactive())
        names << pressAction() << toggleAction();
    return names;
}

void TbgraLedExAccessible::doAction(const QString &actionName)
{
    TbgraLedEx *led = Led();
    // Interactive() is asked again here, since a client may send an action name it never listed or
    // listed earlier. The emit comes last, so a handler may delete the LED.
    if (led && (actionName == pressAction() || actionName == toggleAction()) && TbgraLedExPrivate::Get(*led).Interactive())
        emit led->OnClick();
    else
        QAccessibleWidget::doAction(actionName);
}

void RegisterLedAccessibility()
{
    static const bool installed = (QAccessible::installFactory(LedAccessibleFactory), true);
    Q_UNUSED(installed);
}

} // namespace LedControl
