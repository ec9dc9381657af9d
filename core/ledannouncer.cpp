#include "ledannouncer_p.h"

#include <QAccessible>
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QAccessibleAnnouncementEvent>
#endif
#include <QAccessibleObject>
#include <QCoreApplication>
#include <QObject>

#if defined(LEDCONTROL_ATSPI_DBUS)
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#endif

namespace LedControl {

QString AnnouncementText(const QString &ledName, const QString &stateName)
{
    if (stateName.isEmpty())
        return ledName;
    if (ledName.isEmpty())
        return stateName;
    //: An LED entering a state the application announces: "Pump: Fault".
    return QCoreApplication::translate("LedControl", "%1: %2").arg(ledName, stateName);
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

void Announcer::Announce(QObject *source, const QString &text)
{
    if (!source || text.isEmpty() || !QAccessible::isActive())
        return;
    // An LED announces what the application marked as worth interrupting for: an alarm.
    QAccessibleAnnouncementEvent event(source, text);
    event.setPoliteness(QAccessible::AnnouncementPoliteness::Assertive);
    QAccessible::updateAccessibility(&event);
}

#else

namespace {

// The words of the last announcement for one source. A plain child object of the source: no
// widget or item, so it is not among the source's accessible children and draws nothing.
class Announcement : public QObject
{
public:
    explicit Announcement(QObject *source) : QObject(source) {}
    QString text;
};

// A notification that shows each time its source announces: AT-SPI screen readers speak a
// notification as it shows (role and name), wherever the focus is.
class AnnouncementAccessible : public QAccessibleObject
{
public:
    explicit AnnouncementAccessible(Announcement *announcement)
        : QAccessibleObject(announcement), announcement(announcement)
    {
    }

    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }  // shown, enabled
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? announcement->text : QString();
    }
    QAccessibleInterface *parent() const override
    {
        return isValid() ? QAccessible::queryAccessibleInterface(announcement->parent()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

private:
    Announcement *const announcement;  // valid while isValid(): the cache drops us with it
};

} // namespace

void Announcer::Announce(QObject *source, const QString &text)
{
    if (!source || text.isEmpty() || !QAccessible::isActive())
        return;
    // Made for this source, or made again: the source may have changed, or the object gone.
    auto *announcement = static_cast<Announcement *>(notification.data());
    if (!announcement || announcement->parent() != source) {
        delete announcement;
        announcement = new Announcement(source);
        // The cache owns the interface and deletes it with the object.
        QAccessible::registerAccessibleInterface(new AnnouncementAccessible(announcement));
        notification = announcement;
    }
    announcement->text = text;
    // The name change keeps a client's cached name up to date (the reader asks for the name when
    // it speaks); it is not spoken, the notification is not focused. Then it shows.
    QAccessibleEvent renamed(announcement, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    QAccessibleEvent shown(announcement, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

#endif

namespace {

#if defined(LEDCONTROL_ATSPI_DBUS)
// The AT-SPI property change, as Qt's bridge sends it, with the new text where the object was:
// on Qt's accessibility bus connection, from the object path the bridge gives `iface`.
bool SendDescriptionOverAtSpi(QAccessibleInterface *iface)
{
    QDBusConnection bus(QStringLiteral("a11y"));  // the bridge's connection, by its name
    if (!bus.isConnected())
        return false;
    const QString path = QStringLiteral("/org/a11y/atspi/accessible/%1").arg(QAccessible::uniqueId(iface));
    QDBusMessage change = QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"),
                                                     QStringLiteral("PropertyChange"));
    change << QStringLiteral("accessible-description") << 0 << 0
           << QVariant::fromValue(QDBusVariant(iface->text(QAccessible::Description))) << QVariantMap();
    return bus.send(change);
}

// An update handler, where one is installed, takes Qt's events instead of the bridge.
bool UpdateHandlerInstalled()
{
    const QAccessible::UpdateHandler handler = QAccessible::installUpdateHandler(nullptr);
    QAccessible::installUpdateHandler(handler);
    return handler != nullptr;
}
#endif

} // namespace

void DescriptionChanged(QObject *source)
{
    if (!source || !QAccessible::isActive())
        return;
#if defined(LEDCONTROL_ATSPI_DBUS)
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(source);
    if (iface && iface->isValid() && !UpdateHandlerInstalled() && SendDescriptionOverAtSpi(iface))
        return;
#endif
    QAccessibleEvent event(source, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

} // namespace LedControl
