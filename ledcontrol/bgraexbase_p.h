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

    LedControl::ControlBuffer buffer;  // owned for the control's whole life
    bool debug = false;
    int updateCount = 0;
    bool designMode = false;
    QSize lastResizeSize{0, 0};
    qreal paintRatio = 1;  // device pixel ratio at the last paint, to notice a change of screen
    QPainter *canvas = nullptr;
};
