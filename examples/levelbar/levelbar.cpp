#include "levelbar.h"

#include <controlbuffer.h>

#include <QPainter>
#include <QtGlobal>

LevelBar::LevelBar(QWidget *parent)
    : TbgraBaseControlEx(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void LevelBar::setValue(int value)
{
    value = qBound(0, value, 100);
    if (value == m_value)
        return;
    m_value = value;
    Redraw();  // render once now; every paint until the next change only composites
    Q_EMIT valueChanged(value);
}

void LevelBar::setSegments(int segments)
{
    segments = qBound(1, segments, 50);
    if (segments == m_segments)
        return;
    m_segments = segments;
    Redraw();
    Q_EMIT segmentsChanged(segments);
}

void LevelBar::setColor(const QColor &color)
{
    if (!color.isValid() || color == m_color)
        return;
    m_color = color;
    Redraw();
    Q_EMIT colorChanged(color);
}

void LevelBar::RenderControl()
{
    {
        // Device pixels: on a 2x screen a 120 x 16 bar is drawn at 240 x 32, crisp.
        LedControl::ControlBuffer::Painter painter(RenderBuffer(), BufferSize());
        Draw(painter, BufferSize(), m_value, m_segments, m_color);
    }  // the painter ends here and the picture becomes the buffer's look
    TbgraBaseControlEx::RenderControl();  // last: the debug marks go over the look
}

void LevelBar::Draw(QPainter &painter, QSize size, int value, int segments, const QColor &color)
{
    if (size.isEmpty())
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const qreal gap = qMax<qreal>(1, size.height() / 8.0);
    const qreal width = (size.width() - gap * (segments - 1)) / segments;
    const qreal radius = qMin(width, qreal(size.height())) / 4;
    const int lit = (value * segments + 50) / 100;
    QColor dim = color;
    dim.setAlpha(60);  // translucent: the panel shows through an unlit segment
    for (int i = 0; i < segments; ++i) {
        painter.setBrush(i < lit ? color : dim);
        painter.drawRoundedRect(QRectF(i * (width + gap), 0, width, size.height()), radius, radius);
    }
}
