#pragma once

#include "ledcontrol_global.h"

#include "ledlook.h"

class QSize;
class TbgraLedEx;

namespace LedControl {

// The look of `led` rendered into a buffer of `bufferSize` (its colour resolved through the
// LED's palette; lit as shown, so a blinking LED's phase picks one of two looks). The only place
// that reads an LED's properties for its look. A size past TbgraBaseControlEx::MaxBufferPixels
// gives the empty look, as the LED shows nothing then.
LEDCONTROL_EXPORT TLedLook LedLookOf(const TbgraLedEx &led, QSize bufferSize);

} // namespace LedControl
