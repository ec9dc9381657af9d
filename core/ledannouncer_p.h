#pragma once

#include "ledcontrolcore_global.h"

#include <QPointer>
#include <QString>

class QObject;

namespace LedControl {

// What a screen reader says when an LED enters a state the application marked to announce:
// "Pump: Fault". The LED's accessible name first, so that the listener knows which lamp it is
// without looking; an empty state name leaves the name alone.
LEDCONTROLCORE_EXPORT QString AnnouncementText(const QString &ledName, const QString &stateName);

// Makes a screen reader speak `text` now, wherever the focus is (in this window, another one
// or another program), for one source object at a time. `source` is the object the words are
// about (an LED's widget or item); nothing is sent while no assistive technology listens, for an
// empty text or a null source. Each call is spoken once: call it once per change, never per
// blink phase (LedModel gathers a turn's changes into one call).
//
// Qt 6.8 and later: Qt's announcement event (AT-SPI object:announcement, UI Automation
// notification). Before it, where Qt has no such event: a notification object beside `source`
// whose name is `text` is shown, which AT-SPI screen readers speak off focus (Orca 43 does
// with Qt 6.4; it has no announcement handler). The announcer keeps that object by identity:
// the source's other children (a QML item's attached objects, a widget's timers) are never
// taken for it.
class LEDCONTROLCORE_EXPORT Announcer {
public:
    void Announce(QObject *source, const QString &text);

private:
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    QPointer<QObject> notification;  // a child of the source it was made for
#endif
};

// Tells a screen reader that the accessible description of `source` changed, in a form it can
// speak: Orca speaks the new description of the focused object. Qt 6.4's AT-SPI bridge sends the
// object itself where the new text belongs (Orca 43's handler fails on it: IndexError), so on
// Linux the change is sent here with the text, over Qt's own accessibility connection. Elsewhere,
// without that connection, or where an update handler takes Qt's events instead of the bridge,
// it is Qt's DescriptionChanged event. Nothing is sent while no assistive technology listens.
LEDCONTROLCORE_AUTOTEST_EXPORT void DescriptionChanged(QObject *source);

} // namespace LedControl
