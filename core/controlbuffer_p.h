#pragma once

// The buffer's inside: the engine's bitmap and its premultiplied form. The libraries' own code
// and the tests reach it here.

#include "controlbuffer.h"

#include "bgrabitmap.h"

#include <QImage>

namespace LedControl {

class LEDCONTROLCORE_AUTOTEST_EXPORT ControlBufferPrivate {
public:
    static ControlBufferPrivate &Get(ControlBuffer &buffer) { return *buffer.d; }
    static const ControlBufferPrivate &Get(const ControlBuffer &buffer) { return *buffer.d; }

    // The pixels, for writing: a write gives this buffer pixels of its own if they were shared.
    static TBGRABitmap &Pixels(ControlBuffer &buffer) { return buffer.d->pixels; }
    static const TBGRABitmap &Pixels(const ControlBuffer &buffer) { return buffer.d->pixels; }

    // Shows a finished look: its pixels and their premultiplied form, shared rather than copied.
    void Adopt(const TBGRABitmap &from, const QImage &premultiplied);

    TBGRABitmap pixels;
    QImage composited;
    // The pixels' change stamp when `composited` was made.
    quint64 compositedStamp = ~quint64(0);
    // The image a QPainter draws into between BeginPaint() and EndPaint(). Kept afterwards (it
    // shares its data with `composited`) so a painter still open on it never sees it vanish.
    QImage painting;
    bool isPainting = false;
    bool paintingEmpty = false;  // the size asked for leaves the buffer empty
    // The Painter open on `painting`, ended with the drawing or with the buffer.
    ControlBuffer::Painter *painter = nullptr;
    // What a refused BeginPaint() hands out: made once, never replaced under a QPainter.
    QImage refused;

    // Ends the open Painter's QPainter and lets it go: it no longer ends anything of ours.
    void ReleasePainter();
};

// A Painter's state: the buffer it draws for (null once ended, or when refused) and, when
// refused, the scratch image it draws into instead.
class ControlBufferPainterPrivate {
public:
    ControlBuffer *buffer = nullptr;
    QImage scratch;
};

} // namespace LedControl
