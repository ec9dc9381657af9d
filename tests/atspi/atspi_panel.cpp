// A panel of LEDs for the AT-SPI walker (atspi_walker.py): widget LEDs and QML Leds in one
// window, driven by commands on stdin, one per line:
//   toggle          every LED goes from lit to unlit or back
//   focus <name>    the LED with that object name takes the focus (a widget LED without a
//                   focus policy is given one first)
//   focus button    the push button takes the focus back
//   color <name> <colour>   the widget LED with that object name changes colour (a colour name)
//   describe <name> <colour>   as color (the model sends the description change through the
//                   announcer's DescriptionChanged, with the text, when the loop turns)
//   announce <name> <text>  the announcer speaks <text> for that LED, wherever the focus is
//   fault <name>    the LED (widget or QML) goes to a fault state as an application marks one
//                   to announce: it turns red and the model has "<accessible name>: Fault" said
//   flood <name> <count>   the LED's state flaps between Running and Fault <count> times in one
//                   turn of the event loop, ending at Fault: one announcement must come of it
//   feed <row> <state>   the device table's model sets that row's status, as a data feed would
//   quit
// Beside them, a table of devices whose status column and lit column are lamps (LedDelegate),
// read through LedAccessibleTableModel, its rows named by the device column: the walker reads its
// cells' names and the status column's header.
// Each command is answered on stdout ("ok" or "error ..."), after "ready" once the window shows.
// Nothing else is written: the walker fails on any message on stderr.

#include "bgraexled.h"
#include "ledaccessiblemodel.h"
#include "ledannouncer_p.h"
#include "leddelegate.h"
#include "leditem.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWidget>
#include <QSocketNotifier>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <iostream>
#include <string>

namespace {

const char *const kQml = R"(
import QtQuick
import LedControl

Row {
    spacing: 8
    Led { objectName: "qmlBar"; width: 88; height: 12; ledType: Led.Square; color: "red"
          Accessible.name: "Bar" }
    Led { objectName: "qmlSwitch"; color: "yellow"; onClicked: toggle() }
}
)";

void Reply(const std::string &line)
{
    std::cout << line << std::endl;  // flushed: the walker waits for it
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);

    QWidget window;
    window.setWindowTitle("LED panel");
    auto *row = new QHBoxLayout(&window);
    // Takes the focus first, as in the demo, so that the LEDs get it only when the walker asks.
    auto *button = new QPushButton("Button1");
    row->addWidget(button);

    auto *power = new TbgraLedEx;
    power->setObjectName("power");
    power->setAccessibleName("Power");
    power->setColor(Qt::green);

    // The demo's LED: an aqua bar without an accessible name.
    auto *unnamed = new TbgraLedEx;
    unnamed->setObjectName("bgraLedEx1");
    unnamed->setColor(Qt::cyan);
    unnamed->setLedType(TbgraLedEx::ledSquare);
    unnamed->setBright(false);
    unnamed->setFixedSize(88, 12);

    auto *alarm = new TbgraLedEx;
    alarm->setObjectName("alarm");
    alarm->setAccessibleName("Alarm");
    alarm->setColor(QColor("orange"));
    alarm->setBlinkInterval(200);
    // Children of its own, as an application's widgets often have: never taken for the
    // announcer's notification object.
    new QTimer(alarm);
    new QObject(alarm);

    auto *pump = new TbgraLedEx;
    pump->setObjectName("pump");
    pump->setAccessibleName("Pump");
    pump->setColor(QColor("dodgerblue"));
    pump->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(pump, &TbgraLedEx::OnClick, pump, &TbgraLedEx::toggle);

    auto *quick = new QQuickWidget;
    quick->engine()->addImportPath(QStringLiteral(LED_QML_IMPORT_DIR));
    quick->setResizeMode(QQuickWidget::SizeViewToRootObject);
    quick->setFocusPolicy(Qt::StrongFocus);
    {
        QQmlComponent component(quick->engine());
        component.setData(kQml, QUrl());
        auto *root = qobject_cast<QQuickItem *>(component.create());
        if (!root) {
            std::fputs(qPrintable(component.errorString()), stderr);
            return 1;
        }
        quick->setContent(QUrl(), &component, root);
    }

    // Devices: a status lamp by state (Running, Fault, a state the map lacks) and a lit lamp by a
    // bool, as an application's model holds them; no accessibility code of the application's.
    QStandardItemModel devices(0, 3);
    devices.setHorizontalHeaderLabels({"Status", "Power", "Device"});
    const struct { int state; bool lit; const char *name; } rows[] = {
        {1, true, "Pump 1"}, {3, false, "Compressor"}, {99, true, "Door 12"}};
    for (const auto &device : rows) {
        auto *status = new QStandardItem;
        status->setData(device.state, Qt::DisplayRole);
        auto *lit = new QStandardItem;
        lit->setData(device.lit, Qt::DisplayRole);
        devices.appendRow({status, lit, new QStandardItem(device.name)});
    }
    auto *table = new QTableView;
    table->setObjectName("devices");
    auto *statusLamps = new LedControl::LedDelegate(table);
    statusLamps->setStateMap(LedControl::LedStateMap::StatusLamps());
    auto *litLamps = new LedControl::LedDelegate(table);
    auto *spoken = new LedControl::LedAccessibleTableModel(table);
    spoken->setSourceModel(&devices);
    spoken->setDelegateForColumn(0, statusLamps);
    spoken->setDelegateForColumn(1, litLamps);
    spoken->setNameColumn(2);  // "Compressor: Fault"
    table->setModel(spoken);
    table->setItemDelegateForColumn(0, statusLamps);
    table->setItemDelegateForColumn(1, litLamps);
    table->setMinimumSize(260, 110);

    const QList<TbgraLedEx *> widgets{power, unnamed, alarm, pump};
    for (TbgraLedEx *led : widgets)
        row->addWidget(led);
    row->addWidget(quick);
    row->addWidget(table);
    const QList<LedItem *> items = quick->rootObject()->findChildren<LedItem *>();

    LedControl::Announcer announcer;  // the panel's own announcements, as an application's own object would make
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        std::string line;
        if (!std::getline(std::cin, line) || line == "quit") {
            input.setEnabled(false);
            Reply("ok");
            app.quit();
            return;
        }
        if (line == "toggle") {
            for (TbgraLedEx *led : widgets)
                led->toggle();
            for (LedItem *item : items)
                item->toggle();
            Reply("ok");
        } else if (line == "focus button") {
            button->setFocus(Qt::OtherFocusReason);
            Reply("ok");
        } else if (line.rfind("fault ", 0) == 0 || line.rfind("flood ", 0) == 0) {
            // A state marked to announce, through the LED's own map: the model shows its look
            // and has the screen reader say the LED's name and the state's.
            const QStringList words = QString::fromStdString(line).split(u' ');
            const int flaps = words[0] == "flood" && words.size() > 2 ? words[2].toInt() : 0;
            const std::function<void(int)> setState = [&]() -> std::function<void(int)> {
                // From Running (lit), so that only the colour and the words change.
                if (auto *led = window.findChild<TbgraLedEx *>(words.value(1))) {
                    led->setLedState(1);
                    led->setStateMap(LedControl::LedStateMap::StatusLamps());
                    return [led](int state) { led->setLedState(state); };
                }
                if (auto *item = quick->rootObject()->findChild<LedItem *>(words.value(1))) {
                    item->setLedState(1);
                    item->setStateMap(LedControl::LedStateMap::StatusLamps());
                    return [item](int state) { item->setLedState(state); };
                }
                return {};
            }();
            if (!setState) {
                Reply("error no LED in " + line);
            } else {
                for (int i = 0; i < flaps; ++i)
                    setState(i % 2 ? 3 : 1);
                setState(3);
                Reply("ok");
            }
        } else if (line.rfind("color ", 0) == 0 || line.rfind("announce ", 0) == 0
                   || line.rfind("describe ", 0) == 0) {
            const QStringList words = QString::fromStdString(line).split(u' ');
            auto *led = words.size() > 1 ? window.findChild<TbgraLedEx *>(words[1]) : nullptr;
            const QString rest = words.mid(2).join(u' ');
            if (!led) {
                Reply("error no widget LED in " + line);
            } else if (words[0] == "color" || words[0] == "describe") {
                led->setColor(QColor(rest));
                Reply("ok");
            } else {
                announcer.Announce(led, rest);
                Reply("ok");
            }
        } else if (line.rfind("feed ", 0) == 0) {
            const QStringList words = QString::fromStdString(line).split(u' ');
            bool rowRead = false, stateRead = false;
            const int feedRow = words.value(1).toInt(&rowRead), state = words.value(2).toInt(&stateRead);
            if (rowRead && stateRead && devices.setData(devices.index(feedRow, 0), state))
                Reply("ok");
            else
                Reply("error cannot feed " + line);
        } else if (line == "focus devices") {
            // The device table, on its first status cell, as a user tabbing into it finds it.
            table->setFocus(Qt::OtherFocusReason);
            table->setCurrentIndex(spoken->index(0, 0));
            Reply("ok");
        } else if (line == "next row") {
            // What the Down arrow does in the table: the cell below becomes current.
            const QModelIndex current = table->currentIndex();
            table->setCurrentIndex(spoken->index(qMin(current.row() + 1, spoken->rowCount() - 1), current.column()));
            Reply("ok");
        } else if (line.rfind("focus ", 0) == 0) {
            const QString name = QString::fromStdString(line.substr(6));
            if (auto *led = window.findChild<TbgraLedEx *>(name)) {
                // As an application lets an LED take the focus: through its focus policy.
                if (led->focusPolicy() == Qt::NoFocus)
                    led->setFocusPolicy(Qt::StrongFocus);
                led->setFocus(Qt::OtherFocusReason);
                Reply("ok");
            } else if (auto *item = quick->rootObject()->findChild<LedItem *>(name)) {
                quick->setFocus(Qt::OtherFocusReason);
                item->forceActiveFocus(Qt::OtherFocusReason);
                Reply("ok");
            } else {
                Reply("error no LED " + line.substr(6));
            }
        } else {
            Reply("error unknown command " + line);
        }
    });

    window.show();
    window.activateWindow();
    QTimer::singleShot(0, &app, [] { Reply("ready"); });
    return app.exec();
}
