#pragma once

// The libraries' internals as the tests reach them: a control's buffer as the engine's bitmap,
// the look an LED shows, and the blink clock's test hooks.

#include "bgraexbase.h"
#include "bgraexled.h"
#include "bgraexled_p.h"
#include "controlbuffer_p.h"
#include "clock_hooks.h"
#include "ledlook_p.h"
#include "ledmodelprivate_p.h"
#include "ledrules_p.h"

#include <QSize>

// The pixels of a control's buffer, exactly as its last render left them.
inline const LedControl::TBGRABitmap &BufferOf(const TbgraBaseControlEx &control)
{
    return LedControl::ControlBufferPrivate::Pixels(control.RenderBuffer());
}

// The same, for a test descendant that draws into its own buffer.
inline LedControl::TBGRABitmap &WritableBuffer(TbgraBaseControlEx &control)
{
    return LedControl::ControlBufferPrivate::Pixels(
        const_cast<LedControl::ControlBuffer &>(static_cast<const TbgraBaseControlEx &>(control).RenderBuffer()));
}

namespace LedControl {

// The look `led` shows in a buffer of `bufferSize` device pixels: what the look store holds it
// under.
inline TLedLook LedLookOf(const TbgraLedEx &led, QSize bufferSize)
{
    return LedModelPrivate::Get(TbgraLedExPrivate::Get(led).model).LookAt(bufferSize, led.Debug());
}

} // namespace LedControl
