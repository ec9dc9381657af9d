#pragma once

#include <QIcon>

// The application icon: an LED drawn by the control itself, lit, round, aqua and glowing.
// Needs a QApplication, as every widget does.
QIcon LedIcon();
