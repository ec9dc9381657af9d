// Render cost: RenderControl of our engine (every render drawing from scratch, no shared looks)
// side by side with the same lamp drawn with QPainter, and with the memory-write floor: filling
// an image of the lamp's size.
#include "internals.h"
#include "internals.h"
#include "bench_support.h"
#include "bgrabitmap.h"
#include "qpainter_lamp.h"
#include "round_robin.h"

#include <benchmark/benchmark.h>

using namespace LedControl;

namespace bench {
namespace {

void RenderAgainstQPainter(benchmark::State &state, QSize size, TbgraLedType shape, LampState look)
{
    DrawEveryRender();
    auto led = MakeLed(size, shape, look);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QImage filled(size, QImage::Format_ARGB32_Premultiplied);
    const TLedLook lamp = LedLookOf(*led, size);

    RoundRobin tasks({
        {"ours", [&] { led->RenderControl(); }},
        {"qpainter", [&] { PaintQPainterLamp(image, lamp); }},
        {"fill", [&] { filled.fill(0xff102030u); }},
    });
    for (auto _ : state)
        tasks.Round();
    ShareRenderedLooks();

    if (BufferOf(*led).Width() != size.width() || BufferOf(*led).Height() != size.height())
        state.SkipWithError("the buffer does not have the control's size");
    benchmark::DoNotOptimize(image.constBits());
    benchmark::DoNotOptimize(filled.constBits());
    tasks.ReportTimes(state);
    tasks.ReportRatio(state, "qpainter", "ours");
    tasks.ReportRatio(state, "ours", "fill");
    state.counters["pixels"] = double(size.width()) * size.height();
}

// A very large lamp must render at all (memory), so one render is enough.
void RenderHuge(benchmark::State &state, QSize size)
{
    DrawEveryRender();
    auto led = MakeLed(size, ledRound, LampState::LitGlow);
    for (auto _ : state)
        led->RenderControl();
    ShareRenderedLooks();
    if (BufferOf(*led).Width() != size.width() || BufferOf(*led).Height() != size.height())
        state.SkipWithError("the buffer does not have the control's size");
}

} // namespace

void RegisterRenderBenchmarks()
{
    for (const TbgraLedType shape : {ledRound, ledSquare})
        for (const LampState look : LampStates())
            for (const QSize size : LampSizes())
                benchmark::RegisterBenchmark(CaseName("Render", shape, look, size).c_str(), RenderAgainstQPainter,
                                             size, shape, look)
                    ->Unit(benchmark::kMicrosecond);
    const QSize huge(4096, 4096);
    benchmark::RegisterBenchmark(CaseName("Huge", ledRound, LampState::LitGlow, huge).c_str(), RenderHuge, huge)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(1);
}

} // namespace bench
