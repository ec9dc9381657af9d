// A form loaded at run time: QUiLoader builds the LED through the installed Designer plugin,
// found on the plugin path (QT_PLUGIN_PATH=<the plugins folder holding designer/>). Without the
// plugin QUiLoader makes a plain QWidget in its place; this checks both.
//     uiloader_consumer panel.ui
#include "bgraexled.h"

#include <QApplication>
#include <QFile>
#include <QUiLoader>

#include <cstdio>
#include <memory>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    for (const bool withPlugin : {true, false}) {
        QUiLoader loader;
        if (!withPlugin)
            loader.clearPluginPaths();
        QFile file(QString::fromLocal8Bit(argv[1]));
        if (!file.open(QIODevice::ReadOnly))
            return 2;
        std::unique_ptr<QWidget> form(loader.load(&file));
        QWidget *power = form ? form->findChild<QWidget *>(QStringLiteral("power")) : nullptr;
        auto *led = qobject_cast<TbgraLedEx *>(power);
        if (withPlugin && !(led && !led->Active())) {
            std::fprintf(stderr, "QUiLoader did not build the LED (%s); plugin paths: %s\n",
                         power ? power->metaObject()->className() : "nothing",
                         qPrintable(loader.pluginPaths().join(QLatin1Char(':'))));
            return 1;
        }
        if (!withPlugin && (led || !power)) {
            std::fprintf(stderr, "without the plugin QUiLoader should make a plain QWidget\n");
            return 1;
        }
    }
    std::printf("uiloader consumer: ok\n");
    return 0;
}
