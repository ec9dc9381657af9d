#pragma once

#include "ledlook_p.h"

#include <QImage>

// The baseline: the same lamp (the layers LedLookLayers gives for the look) drawn the
// straightforward way a Qt user would, with an antialiased QPainter on a QImage.
// Clears `image` (premultiplied ARGB, the look's size) and draws the lamp into it.
void PaintQPainterLamp(QImage &image, const LedControl::TLedLook &look);
