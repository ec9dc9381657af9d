#pragma once

#include <QColor>
#include <QImage>

// The baseline: the same lamp (same insets, gradient anchors, alphas and layer order) drawn the
// straightforward way a Qt user would, with an antialiased QPainter on a QImage.
struct QPainterLamp {
    bool square = false;
    bool active = true;
    bool bright = true;
    bool reflection = true;
    QColor color = QColor(0, 255, 0);
};

// Clears `image` (premultiplied ARGB, the lamp's size) and draws the lamp into it.
void PaintQPainterLamp(QImage &image, const QPainterLamp &lamp);
