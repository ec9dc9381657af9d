#pragma once

// Shared helpers for the control tests: probe subclasses that count the virtual hooks
// (RenderControl, Invalidate, Resize, DoOnResize, UpdateControl) and call the base versions,
// a coloured host widget to paint on, and readable pixel output.

#include "internals.h"
#include "bgrabitmap.h"
#include "bgraexbase.h"
#include "bgraexled.h"
#include "color_print.h"

#include <QColor>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <ostream>
#include <string>

#include "pixel_print.h"

using namespace LedControl;

namespace ledtest {

// Hook log letters: R = RenderControl, I = Invalidate, U = UpdateControl, Z = Resize,
// D = DoOnResize, S = OnResize signal, C = OnChange signal.

// The bare buffered base: RenderControl sizes the buffer (to the widget or to a fixed size),
// fills it with `fill` or runs `content`, then calls the base version (the debug marks).
class ProbeBase : public TbgraBaseControlEx {
public:
    explicit ProbeBase(QWidget *parent = nullptr) : TbgraBaseControlEx(parent) {}

    QSize bufferSize{-1, -1};                      // invalid: follow the widget's size
    TBGRAPixel fill = BGRAPixelTransparent;
    std::function<void(TBGRABitmap &)> content;    // overrides `fill` when set
    bool callBase = true;

    int renders = 0;
    int invalidates = 0;
    int updateControls = 0;
    std::string log;

    void Reset()
    {
        renders = invalidates = updateControls = 0;
        log.clear();
    }

    void RenderControl() override
    {
        ++renders;
        log += 'R';
        const QSize s = bufferSize.isValid() ? bufferSize : size();
        WritableBuffer(*this).SetSize(s.width(), s.height());
        if (content)
            content(WritableBuffer(*this));
        else
            WritableBuffer(*this).Fill(fill);
        if (callBase)
            TbgraBaseControlEx::RenderControl();
    }
    void Invalidate() override
    {
        ++invalidates;
        log += 'I';
        TbgraBaseControlEx::Invalidate();
    }
    void UpdateControl() override
    {
        ++updateControls;
        log += 'U';
        TbgraBaseControlEx::UpdateControl();
    }
};

// The values the LED held when RenderControl ran.
struct RenderState {
    bool active = false;
    TbgraLedType ledType = ledRound;
    bool bright = false;
    bool reflection = false;
    TColor color = 0;
    bool debug = false;
    int blinkInterval = 0;
};

class ProbeLed : public TbgraLedEx {
public:
    explicit ProbeLed(QWidget *parent = nullptr) : TbgraLedEx(parent)
    {
        QObject::connect(this, &TbgraLedEx::OnChange, this, [this](TbgraLedEx *sender) {
            ++changes;
            if (sender != this)
                ++wrongSenders;
            log += 'C';
        });
        QObject::connect(this, &TbgraBaseControlEx::OnResize, this, [this] {
            ++onResizeSignals;
            log += 'S';
        });
    }

    int renders = 0;
    int invalidates = 0;
    int resizes = 0;
    int doOnResizes = 0;
    int changes = 0;
    int wrongSenders = 0;
    int onResizeSignals = 0;
    RenderState lastRender;
    std::string log;

    void Reset()
    {
        renders = invalidates = resizes = doOnResizes = changes = wrongSenders = onResizeSignals = 0;
        log.clear();
    }

    void RenderControl() override
    {
        ++renders;
        log += 'R';
        lastRender = {Active(), LedType(), Bright(), Reflection(), Color(), Debug(), BlinkInterval()};
        TbgraLedEx::RenderControl();
    }
    void Invalidate() override
    {
        ++invalidates;
        log += 'I';
        TbgraLedEx::Invalidate();
    }

protected:
    void Resize() override
    {
        ++resizes;
        log += 'Z';
        TbgraLedEx::Resize();
    }
    void DoOnResize() override
    {
        ++doOnResizes;
        log += 'D';
        TbgraLedEx::DoOnResize();
    }
};

// A top-level widget with a solid background colour for the controls to sit on.
class Host {
public:
    explicit Host(QColor window, QSize size = QSize(64, 64))
    {
        SetWindowColor(window);
        widget.setAutoFillBackground(true);
        widget.resize(size);
    }

    void SetWindowColor(QColor c)
    {
        QPalette p = widget.palette();
        p.setColor(QPalette::Window, c);
        widget.setPalette(p);
    }

    // Shows the host (and so its visible children) and waits until Qt has delivered the
    // deferred move and resize events.
    bool Show()
    {
        widget.show();
        return QTest::qWaitForWindowExposed(&widget);
    }

    QImage Grab()
    {
        QImage img = widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(img.size(), widget.size()) << "grab is expected at device pixel ratio 1";
        return img;
    }

    QWidget widget;
};

// Same size and the same pixels.
inline bool SamePixels(const TBGRABitmap &a, const TBGRABitmap &b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (!(a.GetPixel(x, y) == b.GetPixel(x, y)))
                return false;
    return true;
}

inline QRgb Opaque(QColor c)
{
    return c.rgb() | 0xFF000000u;
}

inline std::string Hex(QRgb c)
{
    char text[16];
    std::snprintf(text, sizeof text, "#%08X", unsigned(c));
    return text;
}

} // namespace ledtest
