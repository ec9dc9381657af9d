// A table's lamp column as an operator hears it: a state the application announces, fed through
// the model, is said once per change with the row's name, wherever the focus is; moving onto a
// row, new rows and a reset say nothing; the column's header sums up the rows that need
// attention, told once per turn of the event loop.

#include "ledaccessiblemodel.h"
#include "leddelegate.h"
#include "status_map.h"

#include <QAccessible>
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QAccessibleAnnouncementEvent>
#endif
#include <QAccessibleTableInterface>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace LedControl;

// Named, not anonymous: the suite's sources are compiled together, and the fixture is a base.
namespace table_alarm {

constexpr int kOff = 0, kRunning = 1, kWarning = 2, kFault = 3;

// What a screen reader would be asked to say, in order.
QStringList said;

void RecordEvent(QAccessibleEvent *event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement)
        said << static_cast<QAccessibleAnnouncementEvent *>(event)->message();
#endif
    // Before Qt 6.8 a notification shows; the reader asks it for its name, as here.
    if (event->type() == QAccessible::ObjectShow) {
        QAccessibleInterface *iface = event->accessibleInterface();
        if (iface && iface->role() == QAccessible::Notification)
            said << iface->text(QAccessible::Name);
    }
}

void TurnTheLoop()
{
    QCoreApplication::sendPostedEvents();
}

// Turns accessibility on, as a screen reader does, and records what would be said.
class TableAlarm : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
        QAccessible::installUpdateHandler(RecordEvent);
    }
    static void TearDownTestSuite()
    {
        QAccessible::installUpdateHandler(nullptr);
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
    }
    void SetUp() override { said.clear(); }
};

QList<QStandardItem *> Row(int state, const QString &name)
{
    auto *status = new QStandardItem;
    status->setData(state, Qt::DisplayRole);
    return {status, new QStandardItem(name)};
}

// Devices as an application's model holds them: a status column of states and a device column,
// shown in a table whose status column is a lamp column named by the device.
struct DeviceTable {
    DeviceTable()
    {
        source.setHorizontalHeaderLabels({"Status", "Device"});
        const struct { int state; const char *name; } rows[] = {
            {kRunning, "Pump 1"}, {kRunning, "Compressor"}, {kWarning, "Door 12"}};
        for (const auto &row : rows)
            source.appendRow(Row(row.state, row.name));
        lamps = new LedDelegate(&view);
        lamps->setStateMap(kStatus);
        spoken = new LedAccessibleTableModel(&view);  // made for the view: its announcements are the view's
        spoken->setSourceModel(&source);
        spoken->setDelegateForColumn(0, lamps);
        spoken->setNameColumn(1);
        view.setModel(spoken);
        view.setItemDelegateForColumn(0, lamps);
        TurnTheLoop();
        said.clear();
    }

    void Feed(int row, int state) { source.setData(source.index(row, 0), state); }

    QString Header() const { return spoken->headerData(0, Qt::Horizontal, Qt::AccessibleTextRole).toString(); }

    QStandardItemModel source{0, 2};
    QTableView view;
    LedDelegate *lamps = nullptr;
    LedAccessibleTableModel *spoken = nullptr;
};

std::vector<int> Flapping(int times, int from, int to)
{
    std::vector<int> states;
    for (int i = 0; i < times; ++i)
        states.push_back(i % 2 ? to : from);
    return states;  // ends at `to`
}

} // namespace table_alarm

using table_alarm::DeviceTable;
using table_alarm::Row;
using table_alarm::said;
using table_alarm::TableAlarm;
using table_alarm::TurnTheLoop;
using table_alarm::kFault;
using table_alarm::kOff;
using table_alarm::kRunning;
using table_alarm::kWarning;
using table_alarm::Flapping;

// States fed into the model in one turn of the loop: what is said when it turns, what the header
// reads then, and how often the header's change is signalled.
TEST_F(TableAlarm, FedStatesAreSaidOncePerChangeAndSummedUpInTheHeader)
{
    struct Feeding {
        int row;
        std::vector<int> states;  // in order, in one turn
    };
    struct Case {
        const char *what;
        int nameColumn;
        std::vector<Feeding> feeds;
        QStringList said;
        const char *header;
        int headerChanges;
    } const cases[] = {
        {"a fault", 1, {{1, {kFault}}}, {"Compressor: Fault"}, "Status: 1 Fault, 1 Warning", 1},
        {"named by the vertical header", -1, {{1, {kFault}}}, {"2: Fault"}, "Status: 1 Fault, 1 Warning", 1},
        {"flapping 10,000 times, ending at Fault", 1, {{1, Flapping(10000, kRunning, kFault)}},
         {"Compressor: Fault"}, "Status: 1 Fault, 1 Warning", 1},
        {"in and out of Fault", 1, {{1, {kFault, kRunning}}}, {}, "Status: 1 Warning", 0},
        {"two rows", 1, {{2, {kFault}}, {0, {kFault}}}, {"Pump 1: Fault; Door 12: Fault"}, "Status: 2 Fault", 1},
        {"a warning: counted, not said", 1, {{0, {kWarning}}}, {}, "Status: 2 Warning", 1},
        {"off and a state the map lacks: counted", 1, {{0, {kOff}}, {1, {99}}}, {},
         "Status: 1 Warning, 1 Off, 1 Unknown", 1},
        {"nothing wrong", 1, {{2, {kRunning}}}, {}, "Status: all normal", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DeviceTable devices;
        devices.spoken->setNameColumn(c.nameColumn);
        ASSERT_EQ(devices.Header(), "Status: 1 Warning");
        QSignalSpy headerChanged(devices.spoken, &QAbstractItemModel::headerDataChanged);
        for (const Feeding &feed : c.feeds)
            for (int state : feed.states)
                devices.Feed(feed.row, state);
        EXPECT_TRUE(said.isEmpty()) << "nothing is said before the loop turns";
        EXPECT_TRUE(headerChanged.isEmpty());
        TurnTheLoop();
        EXPECT_EQ(said, c.said);
        EXPECT_EQ(devices.Header(), QString::fromUtf8(c.header));
        EXPECT_EQ(headerChanged.size(), c.headerChanges);
        for (const QList<QVariant> &args : std::as_const(headerChanged)) {
            EXPECT_EQ(args[0].value<Qt::Orientation>(), Qt::Horizontal);
            EXPECT_EQ(args[1].toInt(), 0);
            EXPECT_EQ(args[2].toInt(), 0);
        }
    }
}

// Only a change of an existing row's state is news: moving onto a Fault row, rows arriving in
// Fault, a re-sorting and a reset say nothing, while the header follows what the rows now are.
TEST_F(TableAlarm, MovingResettingAndNewRowsSayNothing)
{
    DeviceTable devices;
    QStandardItemModel &source = devices.source;
    QTableView &view = devices.view;
    LedAccessibleTableModel *spoken = devices.spoken;
    devices.Feed(1, kFault);
    TurnTheLoop();
    ASSERT_EQ(said, QStringList{"Compressor: Fault"});
    struct Case {
        const char *what;
        std::function<void()> act;
        const char *header;
    } const cases[] = {
        {"moving onto the Fault row", [&] { view.setCurrentIndex(spoken->index(1, 0)); }, "Status: 1 Fault, 1 Warning"},
        {"a row arriving in Fault", [&] { source.insertRow(0, Row(kFault, "Boiler")); }, "Status: 2 Fault, 1 Warning"},
        {"sorted by status", [&] { source.sort(0); }, "Status: 2 Fault, 1 Warning"},
        {"a Fault row gone", [&] { source.removeRow(source.findItems("Boiler", Qt::MatchExactly, 1)[0]->row()); },
         "Status: 1 Fault, 1 Warning"},
        {"a reset, refilled with faults", [&] {
             source.clear();
             source.setHorizontalHeaderLabels({"Status", "Device"});
             source.appendRow(Row(kFault, "Chiller"));
         }, "Status: 1 Fault"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        said.clear();
        c.act();
        TurnTheLoop();
        EXPECT_EQ(said, QStringList());
        EXPECT_EQ(devices.Header(), QString::fromUtf8(c.header));
    }
    // After all that, a change is news again, even when the delegate changes in the same turn.
    devices.Feed(0, kRunning);
    devices.Feed(0, kFault);
    devices.lamps->setColor(Qt::blue);
    TurnTheLoop();
    EXPECT_EQ(said, QStringList{"Chiller: Fault"});
}

// What Qt's table gives a screen reader: the lamp column's header cell is named by the summary,
// the cell by its state's name.
TEST_F(TableAlarm, QtsHeaderCellReadsTheSummary)
{
    DeviceTable devices;
    QTableView &view = devices.view;
    devices.Feed(1, kFault);
    TurnTheLoop();
    view.resize(300, 200);
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&view);
    ASSERT_TRUE(table && table->tableInterface());
    QAccessibleInterface *cell = table->tableInterface()->cellAt(1, 0);
    ASSERT_TRUE(cell && cell->tableCellInterface());
    EXPECT_EQ(cell->text(QAccessible::Name), "Fault");
    // The header cells come first among the table's children, as a screen reader walks them (Qt
    // keeps those; the cell's columnHeaderCells() hands out new ones nobody frees).
    QAccessibleInterface *header = nullptr;
    for (int i = 0; i < table->childCount() && !header; ++i) {
        QAccessibleInterface *child = table->child(i);
        if (child && child->role() == QAccessible::ColumnHeader)
            header = child;
    }
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->text(QAccessible::Name), "Status: 1 Fault, 1 Warning");
}
