#pragma once

#include "ledlook.h"

#include <QIcon>

// An icon showing `look`, rendered off-screen at the look's size; a null icon for an empty
// look. Needs a QGuiApplication, as every pixmap does.
QIcon LedLookIcon(const TLedLook &look);
