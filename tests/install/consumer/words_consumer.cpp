// What a screen reader hears of an unnamed green LED: its accessible name and description, printed
// as "name|description". The installed library says them in the user's language by itself.
//     LC_ALL=de_DE.UTF-8 words_consumer
#include "bgraexled.h"

#include <QAccessible>
#include <QApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TbgraLedEx led;
    led.setColor(Qt::green);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&led);
    if (!iface)
        return 1;
    std::printf("%s|%s\n", qPrintable(iface->text(QAccessible::Name)),
                qPrintable(iface->text(QAccessible::Description)));
    return 0;
}
