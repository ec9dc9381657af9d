// Memory per LED, measured with the allocator's own accounting: heap in use before and after
// creating many 24 x 24 widgets on a panel and painting the panel once, divided by their count.
#include "internals.h"
#include "bench_support.h"
#include "bgrabitmap.h"
#include "cached_image_widget.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

using namespace LedControl;

namespace bench {
namespace {

constexpr int kMemorySide = 24;
constexpr int kMemoryColumns = 50;
constexpr int kMemoryCount = 2000;

using MakeWidget = std::function<void(QWidget *panel, int index)>;

// Heap bytes held per widget, everything they hold (and any cache) included.
double BytesPerWidget(int count, const MakeWidget &make)
{
    const int rows = (count + kMemoryColumns - 1) / kMemoryColumns;
    const QSize panelSize(kMemoryColumns * kMemorySide, rows * kMemorySide);
    QImage target(panelSize, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    {
        // Qt makes some things lazily on first use (styles, fonts, palettes): not the widgets' bytes.
        QWidget warmUp;
        warmUp.resize(panelSize);
        make(&warmUp, 0);
        warmUp.render(&target);
    }
    const double before = HeapInUse();
    auto panel = std::make_unique<QWidget>();
    panel->resize(panelSize);
    for (int i = 0; i < count; ++i)
        make(panel.get(), i);
    panel->render(&target);
    const double after = HeapInUse();
    return (after - before) / count;
}

void Measure(benchmark::State &state, const MakeWidget &make)
{
    for (auto _ : state)
        state.counters["bytes_per_widget"] = BytesPerWidget(kMemoryCount, make);
    state.counters["buffer_bytes"] = kMemorySide * kMemorySide * int(sizeof(TBGRAPixel));
}

QPoint MemorySlot(int index)
{
    return QPoint(index % kMemoryColumns * kMemorySide, index / kMemoryColumns * kMemorySide);
}

void SameLook(QWidget *panel, int index)
{
    auto *led = new TbgraLedEx(panel);
    led->move(MemorySlot(index));
}

void OwnColour(QWidget *panel, int index)
{
    auto *led = new TbgraLedEx(panel);
    led->move(MemorySlot(index));
    led->SetColor(RGBToColor(quint8(index), quint8(index >> 8), 128));
}

void CachedImage(QWidget *panel, int index)
{
    static const QImage image = PremultipliedCopy(BufferOf(*MakeLed(QSize(kMemorySide, kMemorySide), ledRound, LampState::LitGlow)));
    auto *widget = new CachedImageWidget(image, panel);
    widget->move(MemorySlot(index));
}

void BareWidget(QWidget *panel, int index)
{
    auto *widget = new QWidget(panel);
    widget->setGeometry(QRect(MemorySlot(index), QSize(kMemorySide, kMemorySide)));
}

} // namespace

void RegisterMemoryBenchmarks()
{
    const std::pair<const char *, MakeWidget> cases[] = {
        {"Memory/led_same_look", SameLook},
        {"Memory/led_own_colour", OwnColour},
        {"Memory/cached_image_widget", CachedImage},
        {"Memory/bare_qwidget", BareWidget},
    };
    for (const auto &[name, make] : cases)
        benchmark::RegisterBenchmark(name, Measure, make)->Iterations(1)->Repetitions(1);
}

} // namespace bench
