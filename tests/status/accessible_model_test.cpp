// Lamp cells in words: the proxy answers what Qt's item views read a cell by (its accessible
// text, and a tooltip where the model has none) with the state's name or lit/unlit, lets the
// application's own words win, and tells views when the words change.

#include "ledaccessiblemodel.h"
#include "status_map.h"
#include "caught_warnings.h"
#include "leddelegate.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <gtest/gtest.h>

#include <memory>
#include <random>

using namespace LedControl;

namespace {

// A model of two columns: a status column of states (0 Off ... 3 Fault, 99 unmapped) and a
// checkable lit column, with a plain text column after them.
struct Devices {
    Devices()
        : source(0, 3)
    {
        const int states[] = {0, 1, 2, 3, 99};
        for (int state : states) {
            auto *status = new QStandardItem;
            status->setData(state, Qt::DisplayRole);
            auto *lit = new QStandardItem;
            lit->setCheckable(true);
            lit->setCheckState(state % 2 ? Qt::Checked : Qt::Unchecked);
            source.appendRow({status, lit, new QStandardItem(QStringLiteral("Pump %1").arg(state))});
        }
        statusLamps.setStateMap(kStatus);
        spoken.setSourceModel(&source);
        spoken.setDelegateForColumn(0, &statusLamps);
        spoken.setDelegateForColumn(1, &litLamps);
    }
    QString Read(int row, int column, int role = Qt::AccessibleTextRole) const
    {
        return spoken.index(row, column).data(role).toString();
    }

    QStandardItemModel source;
    LedDelegate statusLamps;
    LedDelegate litLamps;
    LedAccessibleModel spoken;
};

// A delegate that tells how many connections listen to its appearanceChanged.
class CountedDelegate : public LedDelegate {
public:
    int Listeners() const { return receivers(SIGNAL(appearanceChanged())); }
};

// The proxy's dataChanged signals, as column and row ranges.
struct Told {
    int column, firstRow, lastRow;
    bool operator==(const Told &other) const
    {
        return column == other.column && firstRow == other.firstRow && lastRow == other.lastRow;
    }
};

void PrintTo(const Told &told, std::ostream *out)
{
    *out << "column " << told.column << " rows " << told.firstRow << "-" << told.lastRow;
}

QList<Told> ToldRanges(const QSignalSpy &changed)
{
    QList<Told> told;
    for (const QList<QVariant> &args : changed) {
        const auto topLeft = args.at(0).value<QModelIndex>(), bottomRight = args.at(1).value<QModelIndex>();
        EXPECT_TRUE(topLeft.isValid() && bottomRight.isValid());
        EXPECT_EQ(topLeft.column(), bottomRight.column()) << "one range per column";
        told.append({topLeft.column(), topLeft.row(), bottomRight.row()});
    }
    return told;
}

} // namespace

TEST(AccessibleModel, ReadsStatusCellsByNameAndLitCellsInWords)
{
    Devices devices;
    struct Case {
        int row, column;
        const char *words;
    } const cases[] = {
        {0, 0, "Off"}, {1, 0, "Running"}, {3, 0, "Fault"},
        {4, 0, "Unknown"},  // a state the map lacks reads as the map's unknown look
        {0, 1, "unlit"}, {1, 1, "lit"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(devices.Read(c.row, c.column), QLatin1String(c.words)) << c.row << "," << c.column;
        EXPECT_EQ(devices.Read(c.row, c.column, Qt::ToolTipRole), QLatin1String(c.words));
        EXPECT_EQ(devices.spoken.lampText(devices.spoken.index(c.row, c.column)), QLatin1String(c.words));
    }
    // Other columns and other roles are the source's.
    EXPECT_FALSE(devices.spoken.index(1, 2).data(Qt::AccessibleTextRole).isValid());
    EXPECT_EQ(devices.Read(1, 2, Qt::DisplayRole), QStringLiteral("Pump 1"));
    EXPECT_EQ(devices.spoken.index(3, 0).data(Qt::DisplayRole).toInt(), 3);
    EXPECT_TRUE(devices.spoken.lampText(devices.spoken.index(1, 2)).isEmpty());

    // An unnamed state reads as lit or unlit, in the application's words.
    LedStateMap unnamed = kStatus;
    unnamed.Insert(1, LedLook(Qt::green));
    devices.statusLamps.setStateMap(unnamed);
    devices.spoken.setLitText(QStringLiteral("on"));
    devices.spoken.setUnlitText(QStringLiteral("off"));
    EXPECT_EQ(devices.Read(1, 0), QStringLiteral("on"));
    EXPECT_EQ(devices.Read(0, 1), QStringLiteral("off"));
    EXPECT_EQ(devices.Read(3, 0), QStringLiteral("Fault"));

    // A plain column again once its delegate is taken away.
    devices.spoken.setDelegateForColumn(1, nullptr);
    EXPECT_FALSE(devices.spoken.index(1, 1).data(Qt::AccessibleTextRole).isValid());
}

TEST(AccessibleModel, TheApplicationsOwnWordsWin)
{
    Devices devices;
    devices.source.setData(devices.source.index(3, 0), QStringLiteral("Compressor fault"), Qt::AccessibleTextRole);
    devices.source.setData(devices.source.index(2, 0), QStringLiteral("Oil low"), Qt::ToolTipRole);
    EXPECT_EQ(devices.Read(3, 0), QStringLiteral("Compressor fault"));
    EXPECT_EQ(devices.Read(3, 0, Qt::ToolTipRole), QStringLiteral("Fault"));
    EXPECT_EQ(devices.Read(2, 0), QStringLiteral("Warning"));
    EXPECT_EQ(devices.Read(2, 0, Qt::ToolTipRole), QStringLiteral("Oil low"));
}

// What Qt's item-view accessibility gives a screen reader for a cell: its name is the cell's
// accessible text.
TEST(AccessibleModel, QtsTableCellsAreNamedByTheWords)
{
    Devices devices;
    QTableView view;
    view.setModel(&devices.spoken);
    view.setItemDelegateForColumn(0, &devices.statusLamps);
    view.setItemDelegateForColumn(1, &devices.litLamps);
    view.resize(300, 200);
    view.show();
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->tableInterface(), nullptr);
    auto name = [&](int row, int column) {
        QAccessibleInterface *cell = table->tableInterface()->cellAt(row, column);
        return cell ? cell->text(QAccessible::Name) : QStringLiteral("<no cell>");
    };
    EXPECT_EQ(name(3, 0), QStringLiteral("Fault"));
    EXPECT_EQ(name(2, 0), QStringLiteral("Warning"));
    EXPECT_EQ(name(1, 1), QStringLiteral("lit"));
    EXPECT_EQ(name(0, 1), QStringLiteral("unlit"));
    EXPECT_EQ(name(0, 2), QStringLiteral("Pump 0"));
}

TEST(AccessibleModel, TellsViewsWhenTheWordsChange)
{
    Devices devices;
    QSignalSpy changed(&devices.spoken, &QAbstractItemModel::dataChanged);
    auto toldWords = [&](int row, int column) {
        for (const QList<QVariant> &args : changed) {
            const auto topLeft = args.at(0).value<QModelIndex>(), bottomRight = args.at(1).value<QModelIndex>();
            const auto roles = args.at(2).value<QList<int>>();
            if (topLeft.row() <= row && row <= bottomRight.row() && topLeft.column() <= column
                && column <= bottomRight.column() && roles.contains(Qt::AccessibleTextRole)
                && roles.contains(Qt::ToolTipRole))
                return true;
        }
        return false;
    };

    devices.source.setData(devices.source.index(1, 0), 3);  // the state, in Qt::DisplayRole
    EXPECT_TRUE(toldWords(1, 0));
    EXPECT_EQ(devices.Read(1, 0), QStringLiteral("Fault"));
    EXPECT_FALSE(toldWords(2, 0));

    changed.clear();
    devices.source.item(0, 1)->setCheckState(Qt::Checked);
    EXPECT_TRUE(toldWords(0, 1));

    changed.clear();
    devices.source.setData(devices.source.index(0, 2), QStringLiteral("Boiler"));
    EXPECT_FALSE(toldWords(0, 0) || toldWords(0, 1));

    changed.clear();
    devices.statusLamps.setStateMap(LedStateMap());
    EXPECT_TRUE(toldWords(0, 0) && toldWords(4, 0));

    changed.clear();
    QSignalSpy words(&devices.spoken, &LedAccessibleModel::wordsChanged);
    devices.spoken.setUnlitText(QStringLiteral("dark"));
    devices.spoken.setUnlitText(QStringLiteral("dark"));
    EXPECT_EQ(words.size(), 1);
    EXPECT_TRUE(toldWords(4, 1));
}

TEST(AccessibleModel, RefusesNoWordsAndNoColumnOnceWithAWarning)
{
    Devices devices;
    QSignalSpy words(&devices.spoken, &LedAccessibleModel::wordsChanged);
    {
        const WarningCatcher catcher;
        devices.spoken.setLitText(QString());
        devices.spoken.setUnlitText(QString());
        devices.spoken.setDelegateForColumn(-1, &devices.litLamps);
    }
    EXPECT_EQ(Warnings().size(), 3) << qPrintable(Warnings().join('\n'));
    EXPECT_EQ(words.size(), 0);
    EXPECT_EQ(devices.spoken.litText(), QStringLiteral("lit"));
    EXPECT_EQ(devices.spoken.unlitText(), QStringLiteral("unlit"));
    EXPECT_EQ(devices.spoken.delegateForColumn(-1), nullptr);
}

TEST(AccessibleModel, ForgetsADelegateThatIsGone)
{
    Devices devices;
    auto *gone = new LedDelegate;
    devices.spoken.setDelegateForColumn(2, gone);
    EXPECT_EQ(devices.Read(0, 2), QStringLiteral("unlit"));  // text, no check state: unlit
    delete gone;
    EXPECT_EQ(devices.spoken.delegateForColumn(2), nullptr);
    EXPECT_FALSE(devices.spoken.index(0, 2).data(Qt::AccessibleTextRole).isValid());
}

// The delegate reads a cell by roles the proxy also answers: those roles are the lamp's data, so
// they pass through from the source, and the words come from the source's values, never from the
// proxy reading itself.
TEST(AccessibleModel, ADelegateReadingTheWordRolesGetsTheSourcesValues)
{
    struct Case {
        const char *name;
        bool stateMap;
        int role;  // the delegate's state role (with a map) or lit role
        QVariant stored;
        const char *accessible, *toolTip;  // what the proxy answers
    } const cases[] = {
        {"state in the accessible text", true, Qt::AccessibleTextRole, 3, "3", "Fault"},
        {"state in the tooltip", true, Qt::ToolTipRole, 3, "Fault", "3"},
        {"no state in the tooltip", true, Qt::ToolTipRole, QVariant(), "Unknown", ""},
        {"lit in the accessible text", false, Qt::AccessibleTextRole, true, "true", "lit"},
        {"lit in the tooltip", false, Qt::ToolTipRole, true, "lit", "true"},
        {"nothing in the tooltip", false, Qt::ToolTipRole, QVariant(), "unlit", ""},
    };
    for (const Case &c : cases) {
        QStandardItemModel source(1, 1);
        source.setData(source.index(0, 0), c.stored, c.role);
        LedDelegate lamps;
        if (c.stateMap) {
            lamps.setStateMap(kStatus);
            lamps.setLedStateRole(c.role);
        } else {
            lamps.setActiveRole(c.role);
        }
        LedAccessibleModel spoken;
        spoken.setSourceModel(&source);
        spoken.setDelegateForColumn(0, &lamps);
        const QModelIndex cell = spoken.index(0, 0);
        EXPECT_EQ(cell.data(Qt::AccessibleTextRole).toString(), QLatin1String(c.accessible)) << c.name;
        EXPECT_EQ(cell.data(Qt::ToolTipRole).toString(), QLatin1String(c.toolTip)) << c.name;
        // The view's delegate draws through the proxy what it would draw from the source.
        EXPECT_EQ(lamps.lookAt(cell), lamps.lookAt(source.index(0, 0))) << c.name;
    }
}

TEST(AccessibleModel, NeverTellsOfAColumnTheSourceLacks)
{
    Devices devices;
    LedDelegate beyond;
    QSignalSpy changed(&devices.spoken, &QAbstractItemModel::dataChanged);
    devices.spoken.setDelegateForColumn(7, &beyond);
    beyond.setStateMap(kStatus);
    devices.spoken.setLitText(QStringLiteral("on"));
    // Only the lamp columns the source has (0 and 1) are told of; column 7 never.
    EXPECT_EQ(ToldRanges(changed), (QList<Told>{{0, 0, 4}, {1, 0, 4}}));

    // Once the source has the column, it reads and is told of as any other.
    devices.source.setColumnCount(8);
    changed.clear();
    beyond.setStateMap(LedStateMap());
    EXPECT_EQ(ToldRanges(changed), (QList<Told>{{7, 0, 4}}));
    EXPECT_EQ(devices.Read(0, 7), QStringLiteral("unlit"));

    // Nor of a source without rows.
    devices.source.setRowCount(0);
    changed.clear();
    beyond.setStateMap(kStatus);
    EXPECT_TRUE(changed.isEmpty());
}

// One delegate drawing many columns: one connection, one range per column on a change, and
// taking it off one column leaves the others told of.
TEST(AccessibleModel, OneDelegateOnManyColumnsIsOneListenerAndOneRangePerColumn)
{
    constexpr int kColumns = 100;
    QStandardItemModel source(3, kColumns);
    CountedDelegate lamps;
    LedAccessibleModel spoken;
    spoken.setSourceModel(&source);
    for (int column = 0; column < kColumns; ++column)
        spoken.setDelegateForColumn(column, &lamps);
    EXPECT_EQ(lamps.Listeners(), 1);

    QSignalSpy changed(&spoken, &QAbstractItemModel::dataChanged);
    lamps.setStateMap(kStatus);
    QList<Told> expected;
    for (int column = 0; column < kColumns; ++column)
        expected.append({column, 0, 2});
    EXPECT_EQ(ToldRanges(changed), expected);

    // Another delegate on column 0: the first still draws, and is still heard on, the others.
    LedDelegate other;
    spoken.setDelegateForColumn(0, &other);
    changed.clear();
    lamps.setStateMap(LedStateMap());
    expected.removeFirst();
    EXPECT_EQ(ToldRanges(changed), expected);
    EXPECT_EQ(spoken.index(0, 1).data(Qt::AccessibleTextRole).toString(), QStringLiteral("unlit"));

    for (int column = 1; column < kColumns; ++column)
        spoken.setDelegateForColumn(column, nullptr);
    EXPECT_EQ(lamps.Listeners(), 0);
}

TEST(AccessibleModel, TellsOfTheColumnsOfADelegateThatIsGone)
{
    Devices devices;
    auto *gone = new LedDelegate;
    devices.spoken.setDelegateForColumn(2, gone);
    QSignalSpy changed(&devices.spoken, &QAbstractItemModel::dataChanged);
    delete gone;
    EXPECT_EQ(ToldRanges(changed), (QList<Told>{{2, 0, 4}}));
    EXPECT_EQ(devices.Read(0, 2), QString());
}

// Qt's model tester watches the proxy through a seeded random churn of everything that moves:
// the source's rows, columns and resets, another source and back, delegates set, replaced,
// taken away and destroyed, one delegate on many columns, maps, roles and words.
TEST(AccessibleModel, KeepsQtsModelContractUnderRandomChurn)
{
    std::mt19937 random(20261218);
    auto below = [&](int n) { return int(random() % unsigned(n)); };
    QStandardItemModel first(4, 3), second(2, 5);
    LedAccessibleModel spoken;
    spoken.setSourceModel(&first);
    std::vector<std::unique_ptr<CountedDelegate>> delegates;
    for (int i = 0; i < 3; ++i)
        delegates.push_back(std::make_unique<CountedDelegate>());
    const int roles[] = {Qt::DisplayRole, Qt::CheckStateRole, Qt::ToolTipRole, Qt::AccessibleTextRole, Qt::UserRole};
    LedStateMap partial = kStatus;
    partial.Remove(3);
    const LedStateMap maps[] = {kStatus, partial, LedStateMap()};

    const WarningCatcher catcher;  // the tester reports in warnings
    QAbstractItemModelTester tester(&spoken, QAbstractItemModelTester::FailureReportingMode::Warning);
    QElapsedTimer timer;
    timer.start();
    for (int step = 0; step < 3000; ++step) {
        auto *source = qobject_cast<QStandardItemModel *>(spoken.sourceModel());
        const int rows = source->rowCount(), columns = source->columnCount();
        LedDelegate *some = delegates[below(3)].get();
        switch (below(13)) {
        case 0: source->insertRows(below(rows + 1), 1 + below(3)); break;
        case 1: if (rows > 0) source->removeRows(below(rows), 1); break;
        case 2: if (columns < 9) source->insertColumns(below(columns + 1), 1); break;
        case 3: if (columns > 0) source->removeColumns(below(columns), 1); break;
        case 4:
            source->clear();  // a reset
            source->setRowCount(below(5));
            source->setColumnCount(below(6));
            break;
        case 5:
            spoken.setSourceModel(source == &first ? &second : &first);
            break;
        case 6: spoken.setDelegateForColumn(below(8), below(4) ? some : nullptr); break;
        case 7:
            for (int column = 0; column < 8; column += 2)
                spoken.setDelegateForColumn(column, some);
            break;
        case 8: {
            auto &gone = delegates[below(3)];
            gone = std::make_unique<CountedDelegate>();  // the old one is destroyed
            break;
        }
        case 9: some->setStateMap(maps[below(3)]); break;
        case 10:
            if (below(2))
                some->setLedStateRole(roles[below(5)]);
            else
                some->setActiveRole(roles[below(5)]);
            break;
        case 11: spoken.setLitText(below(2) ? QStringLiteral("on") : QStringLiteral("lit")); break;
        case 12:
            if (rows > 0 && columns > 0) {
                const int role = roles[below(5)];
                // Qt's model contract knows three check states only.
                const int value = below(role == Qt::CheckStateRole ? 3 : 5);
                source->setData(source->index(below(rows), below(columns)), value, role);
            }
            break;
        }
        for (int row = 0; row < spoken.rowCount(); ++row) {
            for (int column = 0; column < spoken.columnCount(); ++column)
                spoken.index(row, column).data(Qt::AccessibleTextRole);
        }
        // The proxy listens once to each delegate drawing a column, and not to the others.
        for (const auto &delegate : delegates) {
            bool drawing = false;
            for (int column = 0; column < 8; ++column)
                drawing = drawing || spoken.delegateForColumn(column) == delegate.get();
            ASSERT_EQ(delegate->Listeners(), drawing ? 1 : 0) << "step " << step;
        }
    }
    EXPECT_EQ(Warnings().size(), 0) << qPrintable(Warnings().mid(0, 5).join('\n'));
    EXPECT_LT(timer.elapsed(), 2000) << "a bounded churn";
}
