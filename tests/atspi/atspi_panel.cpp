// A panel of LEDs for the AT-SPI walker (atspi_walker.py): widget LEDs and QML Leds in one
// window, driven by commands on stdin, one per line:
//   toggle          every LED goes from lit to unlit or back
//   focus <name>    the LED with that object name takes the focus (a widget LED without a
//                   focus policy is given one first)
//   quit
// Each command is answered on stdout ("ok" or "error ..."), after "ready" once the window shows.
// Nothing else is written: the walker fails on any message on stderr.

#include "bgraexled.h"
#include "leditem.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWidget>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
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
    row->addWidget(new QPushButton("Button1"));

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

    const QList<TbgraLedEx *> widgets{power, unnamed, alarm, pump};
    for (TbgraLedEx *led : widgets)
        row->addWidget(led);
    row->addWidget(quick);
    const QList<LedItem *> items = quick->rootObject()->findChildren<LedItem *>();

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
