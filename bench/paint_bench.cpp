// Paint cost, side by side: an opaque blit of the same size (the unit), a repaint of a rendered
// LED (QWidget::render into a QImage, nothing changed), the floor (a widget that draws one
// cached premultiplied image) and a toggle between two states already seen (render + repaint).
// Each widget is a shown window, as on screen: Qt answers a hidden widget's questions about its
// screen (devicePixelRatio) by searching the screens, which would weigh on small repaints.
#include "internals.h"
#include "bench_support.h"
#include "bgrabitmap.h"
#include "cached_image_widget.h"
#include "round_robin.h"

#include <QApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <vector>

namespace bench {
namespace {

// Every paint benchmark uses the default look: round, lit, with glow and highlight.
constexpr TbgraLedType kShape = ledRound;
constexpr LampState kLook = LampState::LitGlow;

QImage Target(QSize size)
{
    QImage target(size, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    return target;
}

// Images to paint into, taken in turn. Where an image's pixels lie relative to the source's can
// cost a blend a fifth more (addresses a multiple of 4 KiB apart stall loads behind stores), so
// compared tasks take turns over the same few images instead of each keeping its own.
class Targets {
public:
    explicit Targets(QSize size)
    {
        for (int i = 0; i < 5; ++i)
            images_.push_back(Target(size));
    }
    QImage *Next() { return &images_[next_++ % images_.size()]; }

private:
    std::vector<QImage> images_;
    std::size_t next_ = 0;
};

void PaintCosts(benchmark::State &state, QSize size)
{
    QImage blitTarget = Target(size);
    Targets targets(size);
    QImage opaque(size, QImage::Format_RGB32);
    opaque.fill(QColor(10, 200, 30));
    QPainter blitter(&blitTarget);  // the blit is the drawing alone, on a painter already open

    auto led = MakeLed(size, kShape, kLook);
    CachedImageWidget floor(PremultipliedCopy(BufferOf(*led)));
    auto toggled = MakeLed(size, kShape, kLook);
    for (int warmUp = 0; warmUp < 2; ++warmUp) {
        toggled->toggle();
        toggled->render(targets.Next());
    }
    for (QWidget *widget : std::initializer_list<QWidget *>{led.get(), &floor, toggled.get()})
        widget->show();
    QApplication::processEvents();
    led->render(targets.Next());
    floor.render(targets.Next());

    RoundRobin tasks({
        {"blit", [&] { blitter.drawImage(0, 0, opaque); }},
        {"repaint", [&] { led->render(targets.Next()); }},
        {"floor", [&] { floor.render(targets.Next()); }},
        {"toggle",
         [&] {
             toggled->toggle();
             toggled->render(targets.Next());
         }},
    });
    for (auto _ : state)
        tasks.Round();
    blitter.end();

    tasks.ReportTimes(state);
    tasks.ReportRatio(state, "repaint", "floor");
    tasks.ReportRatio(state, "toggle", "repaint");
    tasks.ReportRatio(state, "toggle", "blit");
    tasks.ReportRatio(state, "repaint", "blit");
}

} // namespace

void RegisterPaintBenchmarks()
{
    for (const QSize size : LampSizes())
        benchmark::RegisterBenchmark(CaseName("Paint", size).c_str(), PaintCosts, size)->Unit(benchmark::kMicrosecond);
}

} // namespace bench
