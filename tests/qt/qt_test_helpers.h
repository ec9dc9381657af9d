#pragma once

// Helpers for the Qt integration tests: a window with a known opaque background to show LEDs
// on, the LED's buffer as a QImage, and pixel comparisons with a tolerance.

#include "internals.h"
#include "bgraexled.h"
#include "bgrabitmap.h"
#include "color_print.h"
#include "bitmapimage_p.h"
#include "host_window.h"

#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QTest>
#include <QWidget>

#include <cstdlib>

namespace qttest {

inline const QColor kBackground = kHostBackground;

class Host : public HostWindow {
public:
    explicit Host(QSize size = QSize(120, 60)) : HostWindow(size) {}
};

// A copy of the LED's buffer (straight alpha, RGBA byte order).
inline QImage BufferImage(const TbgraLedEx &led)
{
    return LedControl::BitmapImageView(BufferOf(led)).copy();
}

// What the LED should look like on screen: `buffer` composited over kBackground at `topLeft`
// of an image of `size`, all in device pixels.
inline QImage CompositeOverBackground(const QImage &buffer, QSize size, QPoint topLeft)
{
    QImage out(size, QImage::Format_RGB32);
    out.fill(kBackground);
    QPainter painter(&out);
    painter.drawImage(topLeft, buffer);
    return out;
}

inline bool Near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
        && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// Number of pixels of `area` in which the two images differ by more than `tolerance`.
inline int CountDifferences(const QImage &a, const QImage &b, QRect area, int tolerance)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (!Near(a.pixel(x, y), b.pixel(x, y), tolerance))
                ++count;
    return count;
}

} // namespace qttest
