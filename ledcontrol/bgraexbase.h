#pragma once

#include "ledcontrol_global.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>

class QPainter;
namespace LedControl {
class TBGRABitmap;  // the library's own pixel grid; users see the buffer through BufferImage()
} // namespace LedControl

// Base of custom-drawn controls that never draw straight onto the screen.
//
// Each control owns an off-screen RGBA buffer. A descendant paints its whole look into the
// buffer in RenderControl(), which runs when state or size changes; a paint event only
// composites the finished buffer, honouring its alpha, so the parent shows through.
// BeginUpdate()/EndUpdate() hold painting back while a batch of changes is made.
//
// The control has no background of its own: transparent buffer pixels show the parent.
class LEDCONTROL_EXPORT TbgraBaseControlEx : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool Debug READ Debug WRITE SetDebug NOTIFY debugChanged)

public:
    explicit TbgraBaseControlEx(QWidget *parent = nullptr);
    ~TbgraBaseControlEx() override;

    // Draws red marks over the control: an exclusive-or cross and outline in the buffer, and a
    // dotted outline and cross on screen.
    bool Debug() const { return debug_; }
    bool isDebug() const { return debug_; }
    void SetDebug(bool value);

    void BeginUpdate();
    void EndUpdate();              // the outermost call asks for one repaint
    bool IsUpdating() const { return updateCount_ > 0; }
    int UpdateCount() const { return updateCount_; }

    void Redraw();                 // re-render, then repaint

    // Form-designer mode: a dashed black outline shows the control's bounds.
    bool IsDesignMode() const { return designMode_; }
    void SetDesignMode(bool value);

    // The rendered look, exactly as the last RenderControl() left it: straight (not
    // premultiplied) alpha, Format_RGBA8888, in device pixels. A copy; null while empty.
    QImage BufferImage() const;
    // The same pixels as the library holds them, for its own code and tests.
    const LedControl::TBGRABitmap &Buffer() const { return *buffer_; }

    // Largest buffer rendered, in pixels; a larger control renders an empty buffer and paints
    // nothing rather than exhausting memory.
    static constexpr qint64 MaxBufferPixels = qint64(1) << 25;

    // The size to render at: the client size in device pixels, so high-DPI screens get a
    // crisp lamp rather than an upscaled one. Equals size() at a device pixel ratio of 1.
    QSize BufferSize() const;

    // The area the buffer is drawn into: the whole client area.
    virtual QRect DestRect() const;
    // Composites the buffer and the outlines onto the canvas; only valid inside Paint().
    virtual void DrawControl();
    // Base version: the debug marks (DrawDebugMarks), then the composited form. Descendants draw
    // their look, then call it (the LED's looks carry their own marks, so it does not).
    virtual void RenderControl();
    virtual void UpdateControl();  // asks for a repaint, does not re-render
    virtual void Invalidate();     // asks Qt for a repaint (virtual so it can be observed)

public Q_SLOTS:
    void setDebug(bool value) { SetDebug(value); }

Q_SIGNALS:
    // Once per effective change of Debug.
    void debugChanged(bool debug);
    // Emitted first inside Paint(), so a handler draws under the buffer.
    void OnPaint(QPainter *canvas);
    // Emitted when the control's size changed, before it re-renders.
    void OnResize();

protected:
    LedControl::TBGRABitmap &buffer() { return *buffer_; }
    // The painter of the paint in progress; null outside Paint().
    QPainter *Canvas() const { return canvas_; }

    // The buffer in the form QPainter draws fastest, converted here only when the buffer changed
    // since; RenderControl() leaves it up to date, so a paint never converts.
    const QImage &Composited();
    // Shows a finished look: its pixels and their composited form, shared rather than copied.
    void AdoptBuffer(const LedControl::TBGRABitmap &pixels, const QImage &composited);
    // For a descendant that draws the buffer and its composited form in one pass: `render`
    // writes both, and the form is then taken as up to date.
    void RenderComposited(const std::function<void(LedControl::TBGRABitmap &buffer, QImage &composited)> &render);

    // Called for every move and size change; reaches DoOnResize() only when the size differs
    // from the size seen last time.
    virtual void Resize();
    virtual void DoOnResize();
    virtual void Paint();

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void DrawOutline(QPainter &painter) const;

    bool debug_ = false;
    int updateCount_ = 0;
    std::unique_ptr<LedControl::TBGRABitmap> buffer_;  // owned for the control's whole life
    bool designMode_ = false;
    QSize lastResizeSize_{0, 0};
    qreal paintRatio_ = 1;  // device pixel ratio at the last paint, to notice a change of screen
    QPainter *canvas_ = nullptr;
    // The buffer in the form QPainter draws fastest, rebuilt only after the buffer changed.
    QImage composited_;
    quint64 compositedStamp_ = ~quint64(0);
};
