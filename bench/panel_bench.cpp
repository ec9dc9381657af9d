// A status panel: many 24 x 24 LEDs on one widget, every one toggled (or, blinking, every one
// switching phase on the shared clock), then one repaint of the panel; side by side with the
// same panel of cached-image widgets whose toggle swaps images (the floor). Both panels are
// shown windows, as on screen, so every repaint request reaches Qt's repaint bookkeeping for
// both alike.
#include "internals.h"
#include "bench_support.h"
#include "bgrabitmap.h"
#include "cached_image_widget.h"
#include "ledblinkclock.h"
#include "round_robin.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace LedControl;

namespace bench {
namespace {

constexpr int kLedSide = 24;
constexpr int kColumns = 100;

std::unique_ptr<QWidget> MakePanel(int count)
{
    auto panel = std::make_unique<QWidget>();
    const int rows = (count + kColumns - 1) / kColumns;
    panel->resize(std::min(count, kColumns) * kLedSide, rows * kLedSide);
    return panel;
}

QPoint Slot(int index)
{
    return QPoint(index % kColumns * kLedSide, index / kColumns * kLedSide);
}

QImage Target(const QWidget &panel)
{
    QImage target(panel.size(), QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    return target;
}

// A panel render that showed no lamp would measure nothing: look at the first lamp's centre.
bool LampVisible(const QImage &target, const QWidget &panel)
{
    return target.pixelColor(kLedSide / 2, kLedSide / 2) != panel.palette().color(QPalette::Window);
}

// What changes every LED of the panel in a frame.
enum class Change { Toggle, BlinkPhase };

constexpr int kBlinkMs = 500;

void PanelFrames(benchmark::State &state, int count, Change change)
{
    // The blink clock runs on the benchmark's time: each frame moves it on by one phase.
    LedBlinkClock &clock = LedBlinkClock::Instance();
    qint64 now = 0;
    LedControl::ClockHooks(clock).SetTimeSource([&now] { return now; });

    auto ledPanel = MakePanel(count);
    std::vector<TbgraLedEx *> leds;
    for (int i = 0; i < count; ++i) {
        auto *led = new TbgraLedEx(ledPanel.get());
        led->move(Slot(i));
        if (change == Change::BlinkPhase)
            led->SetBlinkInterval(kBlinkMs);
        leds.push_back(led);
    }
    QImage ledTarget = Target(*ledPanel);

    const QSize side(kLedSide, kLedSide);
    const QImage lit = PremultipliedCopy(BufferOf(*MakeLed(side, ledRound, LampState::LitGlow)));
    const QImage unlit = PremultipliedCopy(BufferOf(*MakeLed(side, ledRound, LampState::Unlit)));
    auto floorPanel = MakePanel(count);
    std::vector<CachedImageWidget *> floors;
    for (int i = 0; i < count; ++i) {
        auto *widget = new CachedImageWidget(lit, floorPanel.get());
        widget->move(Slot(i));
        floors.push_back(widget);
    }
    QImage floorTarget = Target(*floorPanel);
    bool floorLit = true;
    ledPanel->show();
    floorPanel->show();
    QApplication::processEvents();

    auto ledFrame = [&] {
        if (change == Change::Toggle) {
            for (TbgraLedEx *led : leds)
                led->toggle();
        } else {
            now += kBlinkMs;
            LedControl::ClockHooks(clock).Tick();
        }
        ledPanel->render(&ledTarget);
    };
    auto floorFrame = [&] {
        floorLit = !floorLit;
        for (CachedImageWidget *widget : floors)
            widget->SetImage(floorLit ? lit : unlit);
        floorPanel->render(&floorTarget);
    };
    for (int warmUp = 0; warmUp < 2; ++warmUp) {
        ledFrame();
        floorFrame();
    }
    if (!LampVisible(ledTarget, *ledPanel) || !LampVisible(floorTarget, *floorPanel))
        state.SkipWithError("a panel render shows no lamp");
    if (change == Change::BlinkPhase && LedControl::ClockHooks(clock).TimerCount() != 1)
        state.SkipWithError("the panel's LEDs do not blink on one timer");

    RoundRobin tasks({{"leds", ledFrame}, {"floor", floorFrame}});
    for (auto _ : state)
        tasks.Round();
    tasks.ReportTimes(state);
    tasks.ReportRatio(state, "leds", "floor");
    LedControl::ClockHooks(clock).SetTimeSource({});
}

} // namespace

void RegisterPanelBenchmarks()
{
    for (const int count : {1000, 10000})
        benchmark::RegisterBenchmark(("Panel/" + std::to_string(count)).c_str(), PanelFrames, count, Change::Toggle)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Blink/10000", PanelFrames, 10000, Change::BlinkPhase)->Unit(benchmark::kMillisecond);
}

} // namespace bench
