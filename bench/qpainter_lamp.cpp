#include "qpainter_lamp.h"

#include <QLineF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>

namespace {

QColor WithAlpha(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return color;
}

// A fifth of each channel, as the unlit lamp shows.
QColor Darkened(const QColor &color)
{
    auto keep = [](int v) { return v - (v * 80 + 50) / 100; };
    return QColor(keep(color.red()), keep(color.green()), keep(color.blue()));
}

void PaintGlow(QPainter &painter, const QImage &image, const QPainterLamp &lamp)
{
    const qreal w = image.width(), h = image.height();
    const QPointF centre(w * 0.5, h * 0.5);
    const qreal radius = lamp.square ? QLineF(centre, QPointF(0, h * 0.75)).length() : w * 0.5;
    if (radius <= 0)
        return;
    QRadialGradient glow(centre, radius);
    glow.setColorAt(0, WithAlpha(lamp.color, lamp.square ? 255 : 240));
    glow.setColorAt(1, WithAlpha(lamp.color, 0));
    painter.fillRect(image.rect(), glow);
}

void PaintBody(QPainter &painter, const QRectF &body, int m, const QPainterLamp &lamp)
{
    if (body.isEmpty())
        return;
    if (lamp.active) {
        const QPointF focus(body.center().x(), body.top() + body.height() * (lamp.square ? 0.5 : 8.0 / 15));
        const QPointF black(body.left() + body.width() * 1.5, body.top() + body.height() * 1.5);
        QRadialGradient gradient(focus, QLineF(focus, black).length());
        gradient.setColorAt(0, lamp.color);
        gradient.setColorAt(1, Qt::black);
        painter.setBrush(gradient);
    } else {
        painter.setBrush(Darkened(lamp.color));
    }
    if (lamp.square)
        painter.drawRoundedRect(body, lamp.active ? m * 0.5 : m, lamp.active ? m * 0.5 : m);
    else
        painter.drawEllipse(body);
}

void PaintHighlight(QPainter &painter, const QRectF &area, int m, const QPainterLamp &lamp)
{
    if (area.isEmpty())
        return;
    QLinearGradient gradient(QPointF(area.center().x(), area.top()),
                             QPointF(area.center().x(), area.top() + area.height() * 0.6));
    gradient.setColorAt(0, QColor(255, 255, 255, lamp.square ? 160 : 128));
    gradient.setColorAt(1, QColor(255, 255, 255, 0));
    QPainterPath clip;
    if (lamp.square)
        clip.addRoundedRect(area.adjusted(area.width() * 0.05, area.height() * 0.05, -area.width() * 0.05,
                                          -area.height() * 0.05),
                            m, m);
    else
        clip.addEllipse(area.center(), area.width() * 0.4, area.height() * 0.45);
    painter.setClipPath(clip);
    painter.fillRect(area, gradient);
}

} // namespace

void PaintQPainterLamp(QImage &image, const QPainterLamp &lamp)
{
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    const int W = image.width(), H = image.height();
    const int m = std::min(W, H) / 10 + (lamp.square ? 2 : 3);
    if (lamp.active && lamp.bright)
        PaintGlow(painter, image, lamp);
    PaintBody(painter, QRectF(m, m, W - 2 * m, H - 2 * m), m, lamp);
    if (lamp.reflection)
        PaintHighlight(painter, QRectF(m, m, W - 2 * m - 1, (5 * (H - 2 * m)) / 8), m, lamp);
}
