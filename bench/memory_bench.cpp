// Memory per LED, measured with the allocator's own accounting: heap in use before and after
// creating many 24 x 24 widgets on a panel and painting the panel once, divided by their count.
#include "internals.h"
#include "bench_support.h"
#include "bgrabitmap.h"
#include "cached_image_widget.h"

#include <QImage>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <functional>
#include <memory>

using namespace LedControl;

namespace bench {
namespace {

constexpr int kSide = 24;
constexpr int kColumns = 50;
constexpr int kCount = 2000;

std::size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

using MakeWidget = std::function<void(QWidget *panel, int index)>;

// Heap bytes held per widget, everything they hold (and any cache) included.
double BytesPerWidget(int count, const MakeWidget &make)
{
    const int rows = (count + kColumns - 1) / kColumns;
    const QSize panelSize(kColumns * kSide, rows * kSide);
    QImage target(panelSize, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    {
        // Qt makes some things lazily on first use (styles, fonts, palettes): not the widgets' bytes.
        QWidget warmUp;
        warmUp.resize(panelSize);
        make(&warmUp, 0);
        warmUp.render(&target);
    }
    const std::size_t before = HeapInUse();
    auto panel = std::make_unique<QWidget>();
    panel->resize(panelSize);
    for (int i = 0; i < count; ++i)
        make(panel.get(), i);
    panel->render(&target);
    const std::size_t after = HeapInUse();
    return (double(after) - double(before)) / count;
}

void Measure(benchmark::State &state, const MakeWidget &make)
{
    for (auto _ : state)
        state.counters["bytes_per_widget"] = BytesPerWidget(kCount, make);
    state.counters["buffer_bytes"] = kSide * kSide * int(sizeof(TBGRAPixel));
}

QPoint Slot(int index)
{
    return QPoint(index % kColumns * kSide, index / kColumns * kSide);
}

void SameLook(QWidget *panel, int index)
{
    auto *led = new TbgraLedEx(panel);
    led->move(Slot(index));
}

void OwnColour(QWidget *panel, int index)
{
    auto *led = new TbgraLedEx(panel);
    led->move(Slot(index));
    led->SetColor(RGBToColor(quint8(index), quint8(index >> 8), 128));
}

void CachedImage(QWidget *panel, int index)
{
    static const QImage image = PremultipliedCopy(BufferOf(*MakeLed(QSize(kSide, kSide), ledRound, LampState::LitGlow)));
    auto *widget = new CachedImageWidget(image, panel);
    widget->move(Slot(index));
}

void BareWidget(QWidget *panel, int index)
{
    auto *widget = new QWidget(panel);
    widget->setGeometry(QRect(Slot(index), QSize(kSide, kSide)));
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
