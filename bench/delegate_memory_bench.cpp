// What LedDelegate keeps while its view lives on: nothing dangles and nothing grows.
//
// DelegateMemory/resets: a status column whose map blinks (LedStateMap::StatusLamps, "Fault"
// every 500 ms) in a shown QTableView; the model is reset 20,000 times (a new row count and new
// states each time), the view repainted after each reset and the blink clock moved on a phase
// every 50 resets. The process should not grow: VmRSS within 2 MiB.
//
// DelegateMemory/pixel_scroll: a table of 300 rows of 700 x 700 pixel cells, each row lit in a
// colour of its own (colorRole), scrolled by pixels from top to bottom with a repaint at each
// step. The looks the delegate holds stay within its budget (the shown viewport's device bytes
// plus LedDelegatePrivate::SpareBytes) however many colours went by.
//
// Both report VmRSS and the heap in use (mallinfo2) from after a warm-up to the end, the peak
// growth sampled along the way, and the delegate's own counts.
#include "bench_support.h"
#include "fake_blink_time.h"

#include "leddelegate_p.h"
#include "ledlookcache_p.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>

using namespace LedControl;

namespace bench {
namespace {

// Growth of the process from a starting point, its peak sampled along the way.
class Growth {
public:
    Growth()
        : rss_(ResidentBytes())
        , heap_(HeapInUse())
    {
    }
    void Sample() { peakRss_ = std::max(peakRss_, ResidentBytes() - rss_); }
    void Report(benchmark::State &state)
    {
        Sample();
        state.counters["rss_growth_mib"] = (ResidentBytes() - rss_) / kMiB;
        state.counters["rss_peak_growth_mib"] = peakRss_ / kMiB;
        state.counters["heap_growth_mib"] = (HeapInUse() - heap_) / kMiB;
    }

private:
    double rss_;
    double heap_;
    double peakRss_ = 0;
};

void ReportDelegate(benchmark::State &state, const LedDelegatePrivate &inside)
{
    state.counters["held_bytes"] = double(inside.HeldBytes());
    state.counters["held_looks"] = inside.HeldLooks();
    state.counters["blinking_rects"] = inside.BlinkingRects();
    state.counters["budget_bytes"] = double(inside.Budget());
}

// A smoke run (report.sh --smoke) only shows the benchmarks still run: a hundredth will do.
int Scaled(int count)
{
    return qEnvironmentVariableIsSet("LED_BENCH_SMOKE") ? std::max(1, count / 100) : count;
}

// Devices and their status, nothing stored per row; a reset brings a new row count and moves
// every status on, so the blinking cells are elsewhere after each one.
class ResetDevices : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return QVariant();
        if (index.column() == 0)
            return QStringLiteral("Device %1").arg(index.row());
        return (index.row() + generation_) % 4;  // a quarter of the rows show "Fault", blinking
    }
    void Reset()
    {
        beginResetModel();
        ++generation_;
        rows_ = 20 + generation_ * 7 % 80;
        endResetModel();
    }

private:
    int rows_ = 40;
    int generation_ = 0;
};

void Resets(benchmark::State &state)
{
    const int resets = Scaled(20'000);
    FakeBlinkTime time{0};
    ResetDevices model;
    LedDelegate delegate;
    delegate.setStateMap(LedStateMap::StatusLamps());
    QTableView view;
    view.setModel(&model);
    view.setItemDelegateForColumn(1, &delegate);
    view.verticalHeader()->setDefaultSectionSize(26);
    view.resize(320, 640);
    view.show();
    const LedDelegatePrivate &inside = LedDelegatePrivate::Get(delegate);
    auto reset = [&](int i) {
        model.Reset();
        QCoreApplication::processEvents();  // the view's delayed layout after a reset
        view.viewport()->repaint();
        if (i % 50 == 49)
            time.AdvanceAndTick(500);
    };
    // Qt's and the delegate's one-time allocations (styles, fonts, the looks of every state,
    // the backing store) are not the resets'.
    for (int i = 0; i < 200; ++i)
        reset(i);
    int mostRects = 0;
    Growth growth;
    for (auto _ : state) {
        for (int i = 0; i < resets; ++i) {
            reset(i);
            mostRects = std::max(mostRects, inside.BlinkingRects());
            if (i % 500 == 0)
                growth.Sample();
        }
    }
    growth.Report(state);
    if (inside.HeldLooks() == 0 || mostRects == 0)
        state.SkipWithError("the status column showed no blinking lamp");
    ReportDelegate(state, inside);
    state.counters["blinking_rects_most"] = mostRects;
    state.counters["resets"] = resets;
}

constexpr int kScrollRows = 300;
constexpr int kCell = 700;

// Rows lit, each in a colour of its own.
class ColouredRows : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : kScrollRows; }
    int columnCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : 1; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::CheckStateRole)
            return Qt::Checked;
        if (role == Qt::UserRole)
            return QColor::fromHsv(index.row() * 359 / kScrollRows, 255, 255 - index.row() % 3 * 40);
        return QVariant();
    }
};

void PixelScroll(benchmark::State &state)
{
    ColouredRows model;
    LedDelegate delegate;
    delegate.setColorRole(Qt::UserRole);
    QTableView view;
    view.setModel(&model);
    view.setItemDelegate(&delegate);
    view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view.verticalHeader()->setDefaultSectionSize(kCell);
    view.horizontalHeader()->setDefaultSectionSize(kCell);
    view.resize(800, 600);
    view.show();
    QCoreApplication::processEvents();
    const LedDelegatePrivate &inside = LedDelegatePrivate::Get(delegate);
    QScrollBar *bar = view.verticalScrollBar();
    // A step that is no divisor of the cell, so every offset within a cell comes by.
    const int step = qEnvironmentVariableIsSet("LED_BENCH_SMOKE") ? kCell * 40 + 233 : 233;
    auto showAt = [&](int value) {
        bar->setValue(value);
        view.viewport()->repaint();
    };
    showAt(0);  // the first screen's looks and Qt's one-time allocations
    qint64 mostBytes = 0;
    int mostLooks = 0, steps = 0;
    std::size_t mostStore = 0;  // every look of the process's store: what the held looks cost
    double stepNs = 0;
    Growth growth;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        for (int value = 0; value <= bar->maximum(); value += step, ++steps) {
            showAt(value);
            mostBytes = std::max(mostBytes, inside.HeldBytes());
            mostLooks = std::max(mostLooks, inside.HeldLooks());
            mostStore = std::max(mostStore, LedLookCache::Instance().Bytes());
            if (steps % 50 == 0)
                growth.Sample();
        }
        stepNs = double(clock.nsecsElapsed()) / std::max(1, steps);
    }
    growth.Report(state);
    // A repaint with nothing scrolled, where one cell shows and where two do: what a still
    // view costs once its looks are held.
    const auto stillRepaintMs = [&](int value) {
        showAt(value);
        QElapsedTimer still;
        still.start();
        constexpr int kStill = 10;
        for (int i = 0; i < kStill; ++i)
            view.viewport()->repaint();
        return double(still.nsecsElapsed()) / kStill / 1e6;
    };
    state.counters["still_repaint_one_cell_ms"] = stillRepaintMs(0);
    state.counters["still_repaint_two_cells_ms"] = stillRepaintMs(kCell / 2);
    if (mostLooks == 0)
        state.SkipWithError("the table showed no lamp");
    ReportDelegate(state, inside);
    const QSize device = view.viewport()->size() * view.viewport()->devicePixelRatioF();
    state.counters["viewport_bytes"] = double(device.width()) * device.height() * 4;
    state.counters["look_bytes"] = double(kCell - 2) * (kCell - 2) * 4;
    state.counters["held_bytes_most"] = double(mostBytes);
    state.counters["held_looks_most"] = mostLooks;
    state.counters["store_bytes_most"] = double(mostStore);
    state.counters["step_ms"] = stepNs / 1e6;
    state.counters["steps"] = steps;
}

} // namespace

void RegisterDelegateMemoryBenchmarks()
{
    benchmark::RegisterBenchmark("DelegateMemory/resets", Resets)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(1);
    benchmark::RegisterBenchmark("DelegateMemory/pixel_scroll", PixelScroll)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(1);
}

} // namespace bench
