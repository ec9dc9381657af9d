#include "qpainter_lamp.h"

#include "ledlookrender_p.h"

#include <QLineF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

using namespace LedControl;

namespace {

QColor ToQColor(TBGRAPixel p)
{
    return QColor(p.red, p.green, p.blue, p.alpha);
}

QPainterPath ShapePath(const TLayerShape &shape, QPointF offset)
{
    QPainterPath path;
    if (shape.kind == TLayerShape::Kind::Ellipse)
        path.addEllipse(QPointF(shape.x1, shape.y1) + offset, shape.rx, shape.ry);
    else if (shape.kind == TLayerShape::Kind::RoundRect)
        path.addRoundedRect(QRectF(QPointF(shape.x1, shape.y1), QPointF(shape.x2, shape.y2)).normalized()
                                .translated(offset),
                            shape.rx, shape.ry);
    return path;
}

QBrush GradientBrush(const TLayer &layer, QPointF offset)
{
    const QPointF o1 = QPointF(layer.o1.x, layer.o1.y) + offset;
    const QPointF o2 = QPointF(layer.o2.x, layer.o2.y) + offset;
    QGradientStops stops{{0, ToQColor(layer.c1)}, {1, ToQColor(layer.c2)}};
    if (layer.type == TGradientType::gtRadial) {
        QRadialGradient gradient(o1, QLineF(o1, o2).length());
        gradient.setStops(stops);
        return QBrush(gradient);
    }
    QLinearGradient gradient(o1, o2);
    gradient.setStops(stops);
    return QBrush(gradient);
}

// A fill layer fills its shape; a gradient layer fills its picture, or only its shape, which
// lies inside the picture in every lamp layer. Coordinates are taken as they are, as this
// baseline always took them: QPainter's pixel (i, j) spans i .. i + 1 where the engine's is
// centred on (i, j), so the lamp sits half a pixel up and left. Moved exactly, the square's
// edges would fall inside pixels and cost QPainter up to a third more.
void PaintLayer(QPainter &painter, const TLayer &layer)
{
    if (layer.kind == TLayer::Kind::Fill) {
        painter.fillPath(ShapePath(layer.shape, QPointF()), ToQColor(layer.c1));
        return;
    }
    const QRect picture(layer.x, layer.y, layer.width, layer.height);
    if (picture.isEmpty())
        return;
    const QPointF offset = picture.topLeft();
    if (layer.shape.kind == TLayerShape::Kind::None)
        painter.fillRect(picture, GradientBrush(layer, offset));
    else
        painter.fillPath(ShapePath(layer.shape, offset), GradientBrush(layer, offset));
}

} // namespace

void PaintQPainterLamp(QImage &image, const TLedLook &look)
{
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const TLedLayers layers = LedLookLayers(look);
    for (const TLayer &layer : layers.All())
        PaintLayer(painter, layer);
}
