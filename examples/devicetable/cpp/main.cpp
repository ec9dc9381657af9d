// A table of devices whose status column is a lamp (LedDelegate), a status menu with lamp icons
// (LedIcon), and one LED widget that follows the selected device's state (setLedState). The
// state names live in the map: the lamp, its tooltip, the menu and a screen reader all use them.
// --screenshot <folder> writes table.png and menu.png there and quits.
#include <bgraexled.h>
#include <ledaccessiblemodel.h>
#include <leddelegate.h>
#include <ledicon.h>

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using LedControl::LedStateMap;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const LedStateMap status = LedStateMap::StatusLamps();  // 0 Off, 1 Running, 2 Warning, 3 Fault

    QStandardItemModel devices(0, 3);
    devices.setHorizontalHeaderLabels({"Status", "Device", "Location"});
    const struct { const char *name, *place; int state; } rows[] = {
        {"Pump 1", "Basement", 1}, {"Pump 2", "Basement", 2}, {"Compressor", "Roof", 3},
        {"Boiler", "Basement", 1}, {"Chiller", "Roof", 0}, {"Fan coil 4", "Floor 2", 1},
        {"Door 12", "Lobby", 2},   {"UPS", "Server room", 1},
    };
    for (const auto &row : rows) {
        auto *lamp = new QStandardItem;
        lamp->setData(row.state, Qt::DisplayRole);  // the state the delegate maps to a look
        lamp->setEditable(false);
        devices.appendRow({lamp, new QStandardItem(row.name), new QStandardItem(row.place)});
    }

    QMainWindow window;
    window.setWindowTitle("Devices");
    auto *view = new QTableView;
    auto *lamps = new LedControl::LedDelegate(view);
    lamps->setStateMap(status);
    // The status cells read as their states' names ("Fault"), to screen readers and as tooltips.
    auto *spoken = new LedControl::LedAccessibleTableModel(view);
    spoken->setSourceModel(&devices);
    spoken->setDelegateForColumn(0, lamps);
    // A device going to Fault through the model is said once by its name: "Compressor: Fault".
    spoken->setNameColumn(1);
    view->setModel(spoken);
    view->setItemDelegateForColumn(0, lamps);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(24);
    view->resizeColumnToContents(0);
    view->horizontalHeader()->setStretchLastSection(true);

    // The selected device's status as a widget, from the same map, but quiet: the table says a
    // fault when it comes, and selecting a row that is in Fault is no news.
    LedStateMap quiet = status;
    for (int state : quiet.States()) {
        LedControl::LedLook look = quiet.Look(state);
        look.SetAnnounce(false);
        quiet.Insert(state, look);
    }
    auto *led = new TbgraLedEx;
    led->setStateMap(quiet);
    auto *caption = new QLabel;
    QObject::connect(led, &TbgraLedEx::ledStateChanged, caption,
                     [&, caption](int state) { caption->setText(status.Look(state).Name()); });
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, led,
                     [&, led](const QModelIndex &current) { led->setLedState(devices.index(current.row(), 0).data().toInt()); });

    // A menu that sets the selected device's status, each entry with its lamp.
    QMenu *menu = window.menuBar()->addMenu("&Status");
    for (int state : status.States()) {
        const LedControl::LedLook look = status.Look(state);
        QAction *action = menu->addAction(LedControl::LedIcon(look), look.Name());
        QObject::connect(action, &QAction::triggered, view, [&, view, state] {
            const int row = view->currentIndex().row();
            if (row >= 0) {
                devices.setData(devices.index(row, 0), state);
                led->setLedState(state);
            }
        });
    }

    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    layout->addWidget(view);
    auto *selected = new QHBoxLayout;
    selected->addWidget(new QLabel("Selected:"));
    selected->addWidget(led);
    selected->addWidget(caption);
    selected->addStretch();
    layout->addLayout(selected);
    window.setCentralWidget(central);
    window.resize(420, 320);
    view->selectRow(2);
    window.show();

    const QStringList args = app.arguments();
    if (const int at = args.indexOf("--screenshot"); at >= 0 && at + 1 < args.size()) {
        const QDir folder(args[at + 1]);
        QTimer::singleShot(300, &app, [&, folder] {
            window.grab().save(folder.filePath("table.png"));
            menu->popup(window.mapToGlobal(QPoint(0, window.menuBar()->height())));
            QTimer::singleShot(300, &app, [&, folder] {
                menu->grab().save(folder.filePath("menu.png"));
                app.quit();
            });
        });
    }
    return app.exec();
}
