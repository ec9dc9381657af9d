#pragma once

// Helpers for the robustness tests: a shown, solidly coloured window for controls to sit on,
// and an LED rendered on its own as the reference of what a given state must look like.

#include "internals.h"
#include "bgraexled.h"
#include "bgrabitmap.h"
#include "color_print.h"
#include "host_window.h"
#include "pixel_print.h"

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <QWidget>

#include <functional>
#include <ostream>
#include <vector>

using namespace LedControl;

namespace robustness {

inline const QColor kBackground = kHostBackground;

class Window : public HostWindow {
public:
    explicit Window(QSize size = QSize(80, 60)) : HostWindow(size) {}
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
    return Pixels(BufferOf(led));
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
