// A status column in a large table: scrolling a QTableView of 100,000 rows by a page with the
// lamp drawn by LedDelegate, against the same view whose column shows a cached QIcon decoration
// (the plain Qt way) and against a widget per visible row; and the heap the delegate adds to a
// view of 1,000 and of 100,000 rows.
#include "bench_support.h"
#include "round_robin.h"

#include "bgraexled.h"
#include "leddelegate.h"
#include "ledlookimage.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

using namespace LedControl;

namespace bench {
namespace {

constexpr int kRows = 100'000;
constexpr int kRowHeight = 26;
constexpr int kLampSide = kRowHeight - 3;  // the delegate's lamp in a cell of 25 less its margin

enum class Column { Delegate, Icon, Widgets };

// Devices with a name and a status; nothing stored per row.
class Devices : public QAbstractTableModel {
public:
    Devices(int rows, Column column)
        : rows_(rows)
        , column_(column)
    {
        if (column == Column::Icon) {
            // The plain Qt way: one icon per status, made once, from the same lamp.
            const LedStateMap map = LedStateMap::StatusLamps();
            for (int state : map.States()) {
                const LedLook look = map.Look(state);
                icons_[state] = QIcon(QPixmap::fromImage(
                    LedLookImage::Get(QSize(kLampSide, kLampSide), ledRound, look).Image()));
            }
        }
    }
    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        const int state = index.row() % 4;
        if (index.column() == 0)
            return role == Qt::DisplayRole ? QVariant(QStringLiteral("Device %1").arg(index.row())) : QVariant();
        if (column_ == Column::Delegate && role == Qt::DisplayRole)
            return state;
        if (column_ == Column::Icon && role == Qt::DecorationRole)
            return icons_.at(state);
        return QVariant();
    }

private:
    int rows_;
    Column column_;
    std::map<int, QIcon> icons_;
};

// A table view whose editors (the index widgets) are placed now, as its event loop would place
// them before the next paint.
class TableView : public QTableView {
public:
    using QTableView::updateEditorGeometries;
};

struct Table {
    Table(int rows, Column column, bool withDelegate = true)
        : model(rows, column)
    {
        view.setModel(&model);
        view.verticalHeader()->setDefaultSectionSize(kRowHeight);
        view.setIconSize(QSize(kLampSide, kLampSide));
        if (column == Column::Delegate && withDelegate) {
            delegate.setStateMap(LedStateMap::StatusLamps());
            view.setItemDelegateForColumn(1, &delegate);
        }
        view.resize(320, 640);
        view.show();
        target = QImage(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    }

    // One page down (back to the top at the end), painted.
    void Page(bool widgets)
    {
        QScrollBar *bar = view.verticalScrollBar();
        bar->setValue(bar->value() + bar->pageStep() > bar->maximum() ? 0 : bar->value() + bar->pageStep());
        if (widgets)
            FollowRows();
        // Painted as a paint event paints it, whether or not a screen shows the window.
        view.viewport()->render(&target);
    }

    // A lamp of the first visible rows (status 1, 2 or 3 is lit; 0 is grey) shows in the picture.
    bool LampShown() const
    {
        for (int row = view.rowAt(0); row < view.rowAt(0) + 4; ++row) {
            const QRect cell = view.visualRect(model.index(row, 1));
            for (int x = cell.left(); x <= cell.right() && row % 4 != 0; ++x) {
                if (target.pixelColor(x, cell.center().y()).saturation() > 150)
                    return true;
            }
        }
        return false;
    }

    // A lamp widget on every visible row, none on the others.
    void FollowRows()
    {
        const int first = view.rowAt(0), last = view.rowAt(view.viewport()->height() - 1);
        for (auto it = leds.begin(); it != leds.end();) {
            if (it->first < first || it->first > last) {
                view.setIndexWidget(model.index(it->first, 1), nullptr);
                it = leds.erase(it);
            } else {
                ++it;
            }
        }
        for (int row = first; row <= last && row >= 0; ++row) {
            if (leds.count(row))
                continue;
            auto *led = new TbgraLedEx;
            led->setStateMap(LedStateMap::StatusLamps());
            led->setLedState(row % 4);
            view.setIndexWidget(model.index(row, 1), led);
            leds[row] = led;
        }
        view.updateEditorGeometries();
    }

    Devices model;
    LedDelegate delegate;
    TableView view;
    std::map<int, TbgraLedEx *> leds;
    QImage target;
};

void PageScroll(benchmark::State &state)
{
    Table lamps(kRows, Column::Delegate), icons(kRows, Column::Icon), widgets(kRows, Column::Widgets);
    RoundRobin tasks({{"delegate", [&] { lamps.Page(false); }},
                      {"icon", [&] { icons.Page(false); }},
                      {"widgets", [&] { widgets.Page(true); }}});
    for (int warmUp = 0; warmUp < 4; ++warmUp) {
        lamps.Page(false);
        icons.Page(false);
        widgets.Page(true);
    }
    if (!lamps.LampShown() || !icons.LampShown() || !widgets.LampShown())
state.SkipWithError("a page shows no lamp");
    for (auto _ : state)
        tasks.Round();
    tasks.ReportTimes(state);
    tasks.ReportRatio(state, "delegate", "icon");
    tasks.ReportRatio(state, "widgets", "icon");
}

// Heap of a shown, painted, scrolled table of `rows` rows.
double TableBytes(int rows, bool withDelegate)
{
    const double before = HeapInUse();
    double bytes = 0;
    {
        Table table(rows, Column::Delegate, withDelegate);
        for (int page = 0; page < 8; ++page)
            table.Page(false);
        bytes = HeapInUse() - before;
    }
    return bytes;
}

void Memory(benchmark::State &state)
{
    TableBytes(1000, true);  // Qt's lazily made styles, fonts, palettes: not the view's bytes
    for (auto _ : state) {
        for (int rows : {1000, kRows}) {
            const double lamps = TableBytes(rows, true), plain = TableBytes(rows, false);
            const std::string suffix = rows == kRows ? "_100k" : "_1k";
            state.counters["view_bytes" + suffix] = plain;
            state.counters["delegate_extra_bytes" + suffix] = lamps - plain;
        }
    }
}

} // namespace

void RegisterStatusBenchmarks()
{
    benchmark::RegisterBenchmark("StatusColumn/page_scroll", PageScroll)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("StatusColumn/memory", Memory)->Iterations(1)->Repetitions(1);
}

} // namespace bench
