// Render cost: RenderControl of our engine (every render drawing, no shared looks) side by side
// with the same lamp drawn with QPainter; and the first render of a size, when not even the
// masks and gradient indexes of earlier drawings are kept.
#include "bench_support.h"
#include "qpainter_lamp.h"
#include "round_robin.h"
#include "threadstore.h"

#include <benchmark/benchmark.h>

namespace bench {
namespace {

// `first`: every render is the first of its size, with nothing kept from earlier drawings.
void RenderAgainstQPainter(benchmark::State &state, QSize size, TbgraLedType shape, LampState look, bool first)
{
    DrawEveryRender();
    auto led = MakeLed(size, shape, look);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    const TLedLook lamp = LedLookOf(*led, size);

    RoundRobin tasks({
        {"ours",
         [&] {
             if (first)
                 ForgetKeptDrawingData();
             led->RenderControl();
         }},
        {"qpainter", [&] { PaintQPainterLamp(image, lamp); }},
    });
    for (auto _ : state)
        tasks.Round();
    ShareRenderedLooks();

    if (led->Buffer().Width() != size.width() || led->Buffer().Height() != size.height())
        state.SkipWithError("the buffer does not have the control's size");
    benchmark::DoNotOptimize(image.constBits());
    tasks.ReportTimes(state);
    tasks.ReportRatio(state, "qpainter", "ours");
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
    if (led->Buffer().Width() != size.width() || led->Buffer().Height() != size.height())
        state.SkipWithError("the buffer does not have the control's size");
}

} // namespace

void RegisterRenderBenchmarks()
{
    for (const TbgraLedType shape : {ledRound, ledSquare})
        for (const LampState look : LampStates())
            for (const QSize size : LampSizes())
                benchmark::RegisterBenchmark(CaseName("Render", shape, look, size).c_str(), RenderAgainstQPainter,
                                             size, shape, look, false)
                    ->Unit(benchmark::kMicrosecond);
    for (const TbgraLedType shape : {ledRound, ledSquare})
        for (const QSize size : LampSizes())
            benchmark::RegisterBenchmark(CaseName("RenderFirst", shape, LampState::LitGlow, size).c_str(),
                                         RenderAgainstQPainter, size, shape, LampState::LitGlow, true)
                ->Unit(benchmark::kMicrosecond);
    const QSize huge(4096, 4096);
    benchmark::RegisterBenchmark(CaseName("Huge", ledRound, LampState::LitGlow, huge).c_str(), RenderHuge, huge)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(1);
}

} // namespace bench
