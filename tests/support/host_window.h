#pragma once

#include <QColor>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <QWidget>

// A colour no lamp uses, so whatever an LED paints over it shows up.
inline const QColor kHostBackground(40, 60, 200);

// A top-level window painting kHostBackground everywhere, so a grab shows exactly what the
// controls on it composited over a known colour.
class HostWindow : public QWidget {
public:
    explicit HostWindow(QSize size)
    {
        QPalette p = palette();
        p.setColor(QPalette::Window, kHostBackground);
        setPalette(p);
        setAutoFillBackground(true);
        resize(size);
    }

    // Shows the window and waits until it can be painted and grabbed.
    bool ShowAndWait()
    {
        show();
        return QTest::qWaitForWindowExposed(this);
    }

    QImage Grab() { return grab().toImage().convertToFormat(QImage::Format_ARGB32); }
};
