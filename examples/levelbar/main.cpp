// A status panel: a level bar follows a slider, an LED turns red past 80%.
#include "levelbar.h"

#include <bgraexled.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QSlider>
#include <QVBoxLayout>

// Drives the panel as a chain: the slider calls the bar's setValue, and the bar's valueChanged,
// not the slider, switches the lamp, which lights from 81 up.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Tank level"));

    auto *bar = new LevelBar;
    bar->setValue(40);
    auto *alarm = new TbgraLedEx;
    alarm->setColor(Qt::red);
    alarm->setActive(false);
    auto *slider = new QSlider(Qt::Horizontal);
    slider->setRange(0, 100);
    // Set before the connections exist, so starting at 40 triggers neither slot.
    slider->setValue(bar->value());

    QObject::connect(slider, &QSlider::valueChanged, bar, &LevelBar::setValue);
    QObject::connect(bar, &LevelBar::valueChanged, alarm, [alarm](int value) { alarm->setActive(value > 80); });

    auto *row = new QHBoxLayout;
    row->addWidget(bar);
    row->addWidget(alarm);
    // The window's layout makes the added widgets the window's children, which it deletes.
    auto *layout = new QVBoxLayout(&window);
    layout->addLayout(row);
    layout->addWidget(slider);
    window.show();
    return app.exec();
}
