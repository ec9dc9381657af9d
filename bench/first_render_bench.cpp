// First render, as users meet it: an LED given a colour it has never shown, set by name as a
// style sheet or a .ui file sets it, and painted (QWidget::render). Side by side with the least
// a hand-drawn lamp costs: the same lamp drawn with QPainter plus an empty widget's render.
#include "internals.h"
#include "bench_support.h"
#include "internals.h"
#include "qpainter_lamp.h"
#include "round_robin.h"

#include <QApplication>
#include <QColor>
#include <QVariant>
#include <QWidget>

#include <benchmark/benchmark.h>

using namespace LedControl;

namespace bench {
namespace {

// Every colour once in the whole run: none of them has a stored look.
QColor NeverShownColour()
{
    static quint32 next = 0x010203;
    next = (next + 0x0F1D2B) & 0xFFFFFF;
    return QColor::fromRgb(QRgb(0xFF000000u | next));
}

void FirstRenderAgainstQPainter(benchmark::State &state, QSize size, TbgraLedType shape, LampState look)
{
    auto led = MakeLed(size, shape, look);
    QWidget empty;
    empty.resize(size);
    // Shown, as on screen (see paint_bench.cpp).
    led->show();
    empty.show();
    QApplication::processEvents();
    QImage ledTarget(size, QImage::Format_ARGB32_Premultiplied);
    QImage lampImage(size, QImage::Format_ARGB32_Premultiplied);
    QImage emptyTarget(size, QImage::Format_ARGB32_Premultiplied);
    ledTarget.fill(Qt::transparent);
    emptyTarget.fill(Qt::transparent);
    const TLedLook lamp = LedLookOf(*led, size);

    RoundRobin tasks({
        {"ours",
         [&] {
             led->setProperty("color", NeverShownColour().name());
             led->render(&ledTarget);
         }},
        {"qpainter",
         [&] {
             PaintQPainterLamp(lampImage, lamp);
             empty.render(&emptyTarget);
         }},
    });
    for (auto _ : state)
        tasks.Round();
    benchmark::DoNotOptimize(lampImage.constBits());
    tasks.ReportTimes(state);
    tasks.ReportRatio(state, "ours", "qpainter");
}

} // namespace

void RegisterFirstRenderBenchmarks()
{
    for (const TbgraLedType shape : {ledRound, ledSquare})
        for (const LampState look : LampStates())
            for (const QSize size : LampSizes())
                benchmark::RegisterBenchmark(CaseName("FirstRender", shape, look, size).c_str(),
                                             FirstRenderAgainstQPainter, size, shape, look)
                    ->Unit(benchmark::kMicrosecond);
}

} // namespace bench
