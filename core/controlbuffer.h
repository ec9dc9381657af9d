#pragma once

/**
 * @file
 * The off-screen buffer of a buffered control: LedControl::ControlBuffer.
 */

#include "ledcontrolcore_global.h"

#include <QImage>
#include <QSize>

#include <memory>

namespace LedControl {

class ControlBufferPrivate;

/**
 * The off-screen picture of a buffered control: its pixels with straight (not premultiplied)
 * alpha, in device pixels, and the premultiplied form a paint composites.
 *
 * The premultiplied form is made once after each change of the pixels and then reused, so a
 * repaint converts nothing. A control's finished look may be shared with other controls that
 * show the same look; writing to one never changes another.
 */
class LEDCONTROLCORE_EXPORT ControlBuffer {
public:
    /** An empty buffer (0 x 0). */
    ControlBuffer();
    ~ControlBuffer();
    ControlBuffer(const ControlBuffer &) = delete;
    ControlBuffer &operator=(const ControlBuffer &) = delete;

    /** The size in device pixels; 0 x 0 while empty. */
    QSize Size() const;
    /** True while the buffer has no pixels. */
    bool IsEmpty() const;

    /**
     * Sizes the buffer to `size` device pixels and makes every pixel transparent. A size with a
     * side of 0 or less, or past `MaxPixels`, leaves the buffer empty.
     */
    void Clear(QSize size);

    /**
     * Draws the debug marks: a red cross through the centre and a red one-pixel outline,
     * exclusive-or'ed into the pixels (alpha included), so drawing them twice restores the pixels.
     */
    void DrawDebugMarks();

    /**
     * The pixels as an image: Format_RGBA8888 with straight alpha, device pixels. A copy that
     * stays valid after the buffer changes; a null image while empty.
     */
    QImage Image() const;

    /**
     * The pixels premultiplied (Format_ARGB32_Premultiplied), as QPainter composites them. Made
     * only when the pixels changed since the last call. Null while empty.
     */
    const QImage &Composited();

    /** The largest buffer, in pixels; a larger size leaves the buffer empty. */
    static constexpr qint64 MaxPixels = qint64(1) << 25;

private:
    friend class ControlBufferPrivate;
    std::unique_ptr<ControlBufferPrivate> const d;
};

} // namespace LedControl
