/*
 * Copies what an LED shows at this moment into a plain TLedLook value.
 */
#include "bgraexledlook.h"

#include "bgraexled.h"
#include "colorpixel.h"

namespace LedControl {

static_assert(TbgraBaseControlEx::MaxBufferPixels == MaxLookPixels, "the widget renders what a look can hold");

TLedLook LedLookOf(const TbgraLedEx &led, QSize bufferSize)
{
    TLedLook look;
    // Multiplied as qint64, since 65536 x 65536 overflows int. Past the limit, width and height
    // keep their defaults while the other fields are still filled in.
    if (qint64(bufferSize.width()) * bufferSize.height() <= MaxLookPixels) {
        look.width = bufferSize.width();
        look.height = bufferSize.height();
    }
    look.shape = led.LedType() == ledSquare ? TLedLook::Shape::Square : TLedLook::Shape::Round;
    look.lit = led.ShownLit();
    look.glow = led.Bright();
    look.highlight = led.Reflection();
    look.debugMarks = led.Debug();
    look.color = ColorToBGRA(led.Color(), 255, led.palette());
    return look;
}

} // namespace LedControl
