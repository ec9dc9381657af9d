#pragma once

/**
 * @file
 * The off-screen buffer of a buffered control: LedControl::ControlBuffer.
 */

#include "ledcontrolcore_global.h"

#include <QImage>
#include <QPainter>
#include <QSize>

#include <memory>

namespace LedControl {

class ControlBufferPrivate;
class ControlBufferPainterPrivate;

/**
 * The off-screen picture of a buffered control: its pixels with straight (not premultiplied)
 * alpha, in device pixels, and the premultiplied form a paint composites.
 *
 * The premultiplied form is made once after each change of the pixels and then reused, so a
 * repaint converts nothing. A control's finished look may be shared with other controls that
 * show the same look; writing to one never changes another.
 *
 * A control draws its look into the buffer with QPainter: a Painter (or BeginPaint() and
 * EndPaint()) opens a transparent premultiplied image of the buffer's new size, and closing it
 * makes that image the buffer's pixels. The image painted is kept as the composited form, so a
 * look drawn this way is converted once, to straight alpha, and never back.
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

    /**
     * Starts drawing the buffer anew: returns an image of `size` device pixels, every pixel
     * transparent (Format_ARGB32_Premultiplied, device pixel ratio 1), to open a QPainter on.
     * The buffer keeps its old pixels until EndPaint(). A size that Clear() would leave empty
     * gives a 1 x 1 scratch image, so the same drawing code runs without warnings, and the
     * buffer ends up empty. End any QPainter on the image before EndPaint(); Painter does both
     * in order.
     *
     * While a drawing is open, a second one is refused with a warning: the open drawing goes on
     * untouched and the image returned is a 1 x 1 scratch image the buffer never shows.
     */
    QImage &BeginPaint(QSize size);
    /**
     * Ends the drawing BeginPaint() started: the image becomes the buffer's pixels (converted
     * to straight alpha as QImage::convertToFormat() converts) and, as it is, the composited
     * form. A Painter still open on the drawing is ended first; later draws through it do
     * nothing. Does nothing when no drawing is open.
     */
    void EndPaint();
    /** True between BeginPaint() and EndPaint(). */
    bool IsPainting() const;

    /**
     * A QPainter on the buffer for the length of a scope: BeginPaint() when made, then, when
     * destroyed or at End(), QPainter::end() and EndPaint().
     *
     * One painter at a time: a painter made while the buffer has a drawing open is refused with
     * a warning, draws into a scratch image of its own and leaves the open one unharmed. A
     * painter that outlives its buffer is ended with it and draws nothing afterwards.
     *
     *     void LevelBar::RenderControl()
     *     {
     *         {
     *             LedControl::ControlBuffer::Painter painter(RenderBuffer(), BufferSize());
     *             painter.fillRect(QRect(QPoint(0, 0), BufferSize()), Qt::green);
     *         }
     *         TbgraBaseControlEx::RenderControl();
     *     }
     */
    class LEDCONTROLCORE_EXPORT Painter : public QPainter {
    public:
        /**
         * Opens a painter on `target`'s new image of `size` device pixels (BeginPaint()), or,
         * while `target` already has a drawing open, a refused painter that draws nothing.
         */
        Painter(ControlBuffer &target, QSize size);
        /** Ends the painting (End()) if it is still open. */
        ~Painter();
        Painter(const Painter &) = delete;
        Painter &operator=(const Painter &) = delete;
        /** Ends the painter and the buffer's drawing now; later calls do nothing. */
        void End();

    private:
        friend class ControlBufferPrivate;
        std::unique_ptr<ControlBufferPainterPrivate> const d;
    };

    /** The largest buffer, in pixels; a larger size leaves the buffer empty. */
    static constexpr qint64 MaxPixels = qint64(1) << 25;

private:
    friend class ControlBufferPrivate;
    std::unique_ptr<ControlBufferPrivate> const d;
};

} // namespace LedControl
