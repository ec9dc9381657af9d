#pragma once

// A segmented level bar: `segments` blocks in a row, the first value% of them lit in `color`,
// the rest dim. A TbgraBaseControlEx descendant: it draws its look into the base's buffer in
// RenderControl(), and the base composites that buffer on every paint, batches updates,
// draws the debug marks and the form designer's outline.

#include <bgraexbase.h>

#include <QColor>

class LevelBar : public TbgraBaseControlEx {
    Q_OBJECT
    // Properties for Designer, .ui files and style sheets: LevelBar { qproperty-color: orange; }
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(int segments READ segments WRITE setSegments NOTIFY segmentsChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    explicit LevelBar(QWidget *parent = nullptr);

    int value() const { return m_value; }
    int segments() const { return m_segments; }
    QColor color() const { return m_color; }

    QSize sizeHint() const override { return QSize(120, 16); }

    // The look at `size` device pixels; RenderControl() draws it into the buffer. Public so that
    // a test can draw the same on a plain image.
    static void Draw(QPainter &painter, QSize size, int value, int segments, const QColor &color);

    void RenderControl() override;

public Q_SLOTS:
    void setValue(int value);        // clamped to 0..100
    void setSegments(int segments);  // clamped to 1..50
    void setColor(const QColor &color);

Q_SIGNALS:
    void valueChanged(int value);
    void segmentsChanged(int segments);
    void colorChanged(const QColor &color);

private:
    int m_value = 0;
    int m_segments = 10;
    QColor m_color = QColor(0, 200, 80);
};
