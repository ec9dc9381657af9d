#pragma once

// A Qt Quick window of a known colour holding Led items, shown and grabbed as the scene graph
// draws it (tests run with QT_QUICK_BACKEND=software and QT_QPA_PLATFORM=offscreen).

#include "leditem.h"

#include <QColor>
#include <QImage>
#include <QQuickWindow>
#include <QTest>

// A colour no lamp uses, so whatever an LED draws over it shows up.
inline const QColor kSceneBackground(40, 60, 200);

class QuickScene {
public:
    explicit QuickScene(QSize size = QSize(200, 120))
    {
        window_.setColor(kSceneBackground);
        window_.resize(size);
    }

    LedItem *AddLed(QRectF geometry = QRectF(4, 6, 24, 24))
    {
        auto *led = new LedItem(window_.contentItem());
        led->setPosition(geometry.topLeft());
        led->setSize(geometry.size());
        return led;
    }

    bool Show()
    {
        window_.show();
        return QTest::qWaitForWindowExposed(&window_);
    }

    // The window's pixels after polishing, synchronising and rendering one frame.
    QImage Grab() { return window_.grabWindow().convertToFormat(QImage::Format_ARGB32); }

    QQuickWindow &Window() { return window_; }

private:
    QQuickWindow window_;
};
