#pragma once

// Helpers for the robustness tests: a shown, solidly coloured window for controls to sit on,
// and an LED rendered on its own as the reference of what a given state must look like.

#include "bgraexled.h"

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <QWidget>

#include <functional>
#include <ostream>
#include <vector>

inline void PrintTo(const TBGRAPixel &p, std::ostream *os)
{
    *os << "BGRA(" << int(p.red) << ", " << int(p.green) << ", " << int(p.blue) << ", " << int(p.alpha) << ")";
}

namespace robustness {

inline const QColor kBackground(40, 60, 200);

// A top-level window in a colour no lamp uses, so any pixel the LED paints shows up.
class Window : public QWidget {
public:
    explicit Window(QSize size = QSize(80, 60))
    {
        QPalette p = palette();
        p.setColor(QPalette::Window, kBackground);
        setPalette(p);
        setAutoFillBackground(true);
        resize(size);
    }

    bool ShowAndWait()
    {
        show();
        return QTest::qWaitForWindowExposed(this);
    }

    QImage Grab() { return grab().toImage().convertToFormat(QImage::Format_ARGB32); }
};

inline std::vector<TBGRAPixel> Pixels(const TBGRABitmap &b)
{
    if (b.Empty())
        return {};
    return {b.Data(), b.Data() + std::size_t(b.Width()) * std::size_t(b.Height())};
}

// The buffer of a fresh LED of `size` configured by `setup`, rendered outside any window.
inline std::vector<TBGRAPixel> ReferenceBuffer(QSize size, const std::function<void(TbgraLedEx &)> &setup)
{
    TbgraLedEx led;
    led.resize(size);
    setup(led);
    led.Redraw();
    return Pixels(led.Buffer());
}

// LEDs still alive anywhere in the program. LeakSanitizer cannot see a leaked widget: Qt keeps
// every widget in a process-wide registry, so a lost control counts as reachable. This can.
inline int LiveLeds()
{
    int count = 0;
    for (QWidget *w : QApplication::allWidgets())
        count += qobject_cast<TbgraLedEx *>(w) != nullptr;
    return count;
}

// True when some pixel of `image` inside `area` differs from the window's background.
inline bool PaintedIn(const QImage &image, QRect area)
{
    area &= image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != kBackground.rgb())
                return true;
    return false;
}

} // namespace robustness
