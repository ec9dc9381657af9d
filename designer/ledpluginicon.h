#pragma once

#include <QIcon>

// The widget box icon: an LED drawn by the control itself (lit, round, green, glowing).
QIcon LedPluginIcon();
