#pragma once

// How the icon reads the size Qt asks for, decided by the Qt the program runs on.

#include "ledcontrol_global.h"

#include <QSize>

namespace LedControl {

// True when the running Qt passes QIconEngine::scaledPixmap() the size in logical pixels (Qt
// 6.8 and later); before 6.8 it passes device pixels already. Binary compatibility lets a
// library built on one run on the other, so this is asked at run time.
LEDCONTROL_AUTOTEST_EXPORT bool QtPassesLogicalIconSizes();

// The lamp's size in device pixels for a scaledPixmap() request of `size` at `scale`.
LEDCONTROL_AUTOTEST_EXPORT QSize IconDeviceSize(QSize size, qreal scale, bool logicalSizes);

} // namespace LedControl
