#pragma once

/**
 * @file
 * The buffered control base: TbgraBaseControlEx.
 */

#include "ledcontrol_global.h"

#include <QImage>
#include <QWidget>

#include <memory>

class QPainter;
class TbgraBaseControlExPrivate;

namespace LedControl {
class ControlBuffer;
} // namespace LedControl

/**
 * Base of custom-drawn controls that never draw straight onto the screen.
 *
 * Each control owns an off-screen RGBA buffer (RenderBuffer()). A descendant paints its whole
 * look into the buffer in RenderControl(), which runs when state or size changes; a paint event
 * only composites the finished buffer, honouring its alpha, so the parent shows through.
 * BeginUpdate() and EndUpdate() hold painting back while a batch of changes is made.
 *
 * A descendant draws with QPainter at the buffer's size in device pixels (BufferSize()), then
 * calls the base version, which adds the debug marks and makes the composited form:
 *
 *     void LevelBar::RenderControl()
 *     {
 *         {
 *             LedControl::ControlBuffer::Painter painter(RenderBuffer(), BufferSize());
 *             Draw(painter, BufferSize());
 *         }
 *         TbgraBaseControlEx::RenderControl();
 *     }
 *
 * The base renders again on a resize (after OnResize), when Debug changes, when the screen's
 * pixel ratio changes and after a change of palette, style or enabled state, so a look drawn
 * from palette() or isEnabled() follows them; a descendant calls Redraw() after a change of its
 * own state. A descendant that resizes itself in RenderControl() is rendered again at its new
 * size once that render is over, never inside it.
 *
 * The control has no background of its own: transparent buffer pixels show the parent.
 */
class LEDCONTROL_EXPORT TbgraBaseControlEx : public QWidget {
    Q_OBJECT
    /** Red debug marks over the control (see SetDebug()); false by default. */
    Q_PROPERTY(bool Debug READ Debug WRITE SetDebug NOTIFY debugChanged)

public:
    /** A control with an empty buffer, a child of `parent`. */
    explicit TbgraBaseControlEx(QWidget *parent = nullptr);
    ~TbgraBaseControlEx() override;

    /** True while the debug marks are drawn. */
    bool Debug() const;
    /** The same as Debug(), under Qt's name. */
    bool isDebug() const;
    /**
     * Draws red marks over the control when on: an exclusive-or cross and outline in the
     * buffer, and a dotted outline and cross on screen. Renders again and repaints.
     */
    void SetDebug(bool value);

    /** Holds painting back until the matching EndUpdate(); calls nest. */
    void BeginUpdate();
    /** Ends one BeginUpdate(); the outermost one asks for one repaint. Extra calls do nothing. */
    void EndUpdate();
    /** True between BeginUpdate() and its matching EndUpdate(). */
    bool IsUpdating() const;
    /** How many BeginUpdate() calls are still open. */
    int UpdateCount() const;

    /** Renders again (RenderControl()), then asks for a repaint. */
    void Redraw();

    /**
     * True in form-designer mode, where a dashed black outline shows the control's bounds: while
     * the control sits on a form Qt Designer is editing.
     */
    bool IsDesignMode() const;

    /**
     * The rendered look, exactly as the last RenderControl() left it: straight (not
     * premultiplied) alpha, Format_RGBA8888, in device pixels. A copy; null while empty.
     */
    QImage BufferImage() const;
    /** The off-screen buffer, as the last RenderControl() left it. */
    const LedControl::ControlBuffer &RenderBuffer() const;

    /**
     * Largest buffer rendered, in pixels; a larger control renders an empty buffer and paints
     * nothing rather than exhausting memory.
     */
    static constexpr qint64 MaxBufferPixels = qint64(1) << 25;

    /**
     * The size to render at: the client size in device pixels, so high-DPI screens get a crisp
     * look rather than an upscaled one. Equals size() at a device pixel ratio of 1.
     */
    QSize BufferSize() const;

    /** The area the buffer is drawn into: the whole client area. */
    virtual QRect DestRect() const;
    /** Composites the buffer and the outlines onto the canvas; does nothing outside Paint(). */
    virtual void DrawControl();
    /**
     * Renders the look into the buffer. A descendant draws its look (a
     * LedControl::ControlBuffer::Painter on RenderBuffer()), then calls this base version, which
     * ends a painting left open, draws the debug marks (while Debug is on) and prepares the
     * composited form, so that a paint converts nothing.
     */
    virtual void RenderControl();
    /** Asks for a repaint without rendering again. */
    virtual void UpdateControl();
    /** Asks Qt for a repaint (update()). */
    virtual void Invalidate();

public Q_SLOTS:
    /** Qt-style setter of Debug. */
    void setDebug(bool value);

Q_SIGNALS:
    /** Once per effective change of Debug. */
    void debugChanged(bool debug);
    /**
     * Emitted first inside Paint(), so that a handler draws under the buffer. `canvas` is the
     * paint's painter, valid during the call only.
     */
    void OnPaint(QPainter *canvas);
    /**
     * Emitted when the control's size changed, before it renders again. Qt goes on with the
     * widget after a resize: a handler that wants to delete the control uses deleteLater().
     */
    void OnResize();

protected:
    /** The off-screen buffer a descendant renders into, with a LedControl::ControlBuffer::Painter. */
    LedControl::ControlBuffer &RenderBuffer();
    /** The painter of the paint in progress; null outside Paint(). */
    QPainter *Canvas() const;

    /**
     * Called for every move and size change; reaches DoOnResize() only when the size differs
     * from the size seen last time.
     */
    virtual void Resize();
    /** Emits OnResize, then renders again (unless a handler deleted the control). */
    virtual void DoOnResize();
    /** Emits OnPaint, then composites the buffer (DrawControl()) unless updates are held back. */
    virtual void Paint();

    /** Makes the canvas and calls Paint(). */
    void paintEvent(QPaintEvent *event) override;
    /** Calls Resize(). */
    void resizeEvent(QResizeEvent *event) override;
    /** Calls Resize(). */
    void moveEvent(QMoveEvent *event) override;
    /**
     * Renders again after a change of palette, style or enabled state: once for changes that
     * come together, when control returns to the event loop or at the next paint, whichever is
     * first. A render made meanwhile (a descendant's own) counts as that render. A new parent
     * switches design mode on or off.
     */
    void changeEvent(QEvent *event) override;

private:
    friend class TbgraBaseControlExPrivate;
    std::unique_ptr<TbgraBaseControlExPrivate> const d;
};
