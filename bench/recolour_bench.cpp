// Memory of one LED whose colour follows a value (a temperature, a level): recoloured to a new
// colour many times, rendered each time, then painted. What the process keeps grows with what is
// shown, not with what was shown once: the growth of VmRSS, of the heap in use (mallinfo2) and
// the look store's own bytes, from before the first recolour to after the last.
#include "bench_support.h"
#include "ledlookcache_p.h"

#include <QFile>
#include <QImage>

#include <benchmark/benchmark.h>
#include <malloc.h>

using namespace LedControl;

namespace bench {
namespace {

void Recolour(benchmark::State &state, QSize size, int count)
{
    auto led = MakeLed(size, ledRound, LampState::LitGlow);
    QImage target(size, QImage::Format_ARGB32_Premultiplied);
    // A colour never shown before, every time; each one renders (SetColor does).
    auto recolour = [&](int i) { led->SetColor(RGBToColor(quint8(i), quint8(i >> 8), quint8(128 + (i >> 16)))); };
    // The paint path's one-time allocations are not the recolours'.
    recolour(count);
    led->render(&target);
    const double rss = ResidentBytes();
    const double heap = HeapInUse();
    for (auto _ : state)
        for (int i = 0; i < count; ++i)
            recolour(i);
    target.fill(Qt::transparent);
    led->render(&target);
    if (target.pixelColor(size.width() / 2, size.height() / 2).alpha() == 0)
        state.SkipWithError("the LED shows no lamp");
    state.counters["rss_growth_mib"] = (ResidentBytes() - rss) / kMiB;
    state.counters["heap_growth_mib"] = (HeapInUse() - heap) / kMiB;
    state.counters["store_mib"] = double(LedLookCache::Instance().Bytes()) / kMiB;
    state.counters["recolours"] = count;
}

} // namespace

void RegisterRecolourBenchmarks()
{
    const std::pair<QSize, int> cases[] = {{{24, 24}, 50000}, {{64, 64}, 50000}, {{256, 256}, 5000}};
    // A smoke run (report.sh --smoke) only shows the benchmark still runs: a hundredth will do.
    const int scale = qEnvironmentVariableIsSet("LED_BENCH_SMOKE") ? 100 : 1;
    for (const auto &[size, count] : cases)
        benchmark::RegisterBenchmark(CaseName("Recolour", size).c_str(), Recolour, size, count / scale)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(1);
}

} // namespace bench
