// The benchmark program: a QApplication (offscreen unless told otherwise) around Google Benchmark.
#include "bench_support.h"

#include <QApplication>

#include <benchmark/benchmark.h>

// Registers the benchmark groups at run time, then runs those the command line selects. Initialize
// strips the flags it knows, so any argument left over ends the program with 1 before Qt sees it.
int main(int argc, char **argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this must come first.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QApplication app(argc, argv);

    bench::RegisterRenderBenchmarks();
    bench::RegisterFirstRenderBenchmarks();
    bench::RegisterPaintBenchmarks();
    bench::RegisterPanelBenchmarks();
    bench::RegisterMemoryBenchmarks();
    bench::RegisterRecolourBenchmarks();
    bench::RegisterStatusBenchmarks();
    bench::RegisterDelegateMemoryBenchmarks();
#ifdef LEDCONTROL_BENCH_QUICK
    bench::RegisterQuickBenchmarks();
#endif
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
