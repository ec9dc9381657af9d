#pragma once

#include "ledcontrolcore_global.h"

#include "ledlook.h"

#include <QIcon>

namespace LedControl {

// An icon showing `look`, rendered off-screen at the look's size; a null icon for an empty
// look. Needs a QGuiApplication, as every pixmap does.
LEDCONTROLCORE_EXPORT QIcon LedLookIcon(const TLedLook &look);

} // namespace LedControl
