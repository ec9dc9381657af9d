#pragma once

// The base control's inside: its buffer and paint state. The library's own code and the tests
// reach it here.

#include "bgraexbase.h"

#include "controlbuffer.h"

#include <QSize>

class LEDCONTROL_AUTOTEST_EXPORT TbgraBaseControlExPrivate {
public:
    static TbgraBaseControlExPrivate &Get(TbgraBaseControlEx &control) { return *control.d; }

    void DrawOutline(QPainter &painter, const QWidget &control) const;

    // Every render the base starts: RenderControl(), then, once, a size change that render made.
    void Render(TbgraBaseControlEx &q);
    // A render for a change of palette, style or enabled state, made once for changes that come
    // together: when the event loop gets back, at the next paint, or by any render before.
    void ScheduleRender(TbgraBaseControlEx &q);
    // Before a paint: the renders still owed, so the buffer shows the control as it is.
    void RenderOwed(TbgraBaseControlEx &q);
    // The size change that a render made, seen by Resize() after it.
    void TakeDeferredResize(TbgraBaseControlEx &q);
    // Design mode on exactly while the control sits on a form Qt Designer is editing.
    void FollowDesignMode(TbgraBaseControlEx &q);
    static bool IsOnDesignerForm(const QWidget &widget);

    LedControl::ControlBuffer buffer;  // owned for the control's whole life
    bool debug = false;
    int updateCount = 0;
    bool designMode = false;
    QSize lastResizeSize{0, 0};
    qreal paintRatio = 1;  // device pixel ratio at the last paint, to notice a change of screen
    QPainter *canvas = nullptr;
    bool rendered = false;         // a render has run: palette and style changes need another
    bool renderScheduled = false;  // a palette, style or enabled change waits for its render
    int rendering = 0;             // the base's renders under way, nested
    bool resizeDeferred = false;   // a size change came while rendering
    bool takingDeferred = false;   // the deferred size change is being taken now
};
