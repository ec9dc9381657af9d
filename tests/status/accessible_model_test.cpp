// Lamp cells in words: the proxy answers what Qt's item views read a cell by (its accessible
// text, and a tooltip where the model has none) with the state's name or lit/unlit, lets the
// application's own words win, and tells views when the words change.

#include "ledaccessiblemodel.h"
#include "status_map.h"
#include "caught_warnings.h"
#include "leddelegate.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <gtest/gtest.h>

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
