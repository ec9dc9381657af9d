/*
 * Chooses the translated words for a lamp's state; an inactive lamp reads "unlit" even when
 * `blinking` is set.
 */
#include "ledstatetext.h"

#include <QCoreApplication>

namespace LedControl {

QString LedStateText(bool active, bool blinking)
{
    if (active && blinking)
        return QCoreApplication::translate("TbgraLedEx", "lit, blinking");
    return active ? QCoreApplication::translate("TbgraLedEx", "lit")
                  : QCoreApplication::translate("TbgraLedEx", "unlit");
}

} // namespace LedControl
