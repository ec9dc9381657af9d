#pragma once

// A Qt Quick window of a known colour holding Led items, shown and grabbed as the scene graph
// draws it (tests run with QT_QUICK_BACKEND=software and QT_QPA_PLATFORM=offscreen).

#include "clock_hooks.h"
#include "ledblinkclock.h"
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

// The blink clock's time base, moved on by the test, for as long as this lives.
class ManualBlinkTime {
public:
    ManualBlinkTime() { LedControl::ClockHooks(LedControl::LedBlinkClock::Instance()).SetTimeSource([this] { return now_; }); }
    ~ManualBlinkTime() { LedControl::ClockHooks(LedControl::LedBlinkClock::Instance()).SetTimeSource({}); }
    ManualBlinkTime(const ManualBlinkTime &) = delete;
    ManualBlinkTime &operator=(const ManualBlinkTime &) = delete;

    qint64 Now() const { return now_; }
    // Moves the time on and delivers the phase changes due, as the clock's timers would.
    void Advance(qint64 ms)
    {
        now_ += ms;
        LedControl::ClockHooks(LedControl::LedBlinkClock::Instance()).Tick();
    }

private:
    qint64 now_ = 1000;
};
