// The QML demo: the demo window rebuilt in Qt Quick with the Led type. A plain QGuiApplication:
// no widget anywhere.
//
//     qmldemo                       shows the window
//     qmldemo --screenshot out.png  writes the window's first frame to out.png and quits
#include "displaycheck.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    // Qt's X11/Wayland plugins abort without a display; say what to do instead.
    if (!HasDisplay([](const char *name) { return std::getenv(name); })) {
        std::fprintf(stderr, "%s\n", NoDisplayMessage(argc > 0 ? argv[0] : "qmldemo").c_str());
        return EXIT_FAILURE;
    }
#endif

    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption screenshot("screenshot", "Write the first frame to FILE (PNG) and quit.", "FILE");
    parser.addOption(screenshot);
    parser.process(app);

    QQmlApplicationEngine engine;
    // The module as built beside this program: <build>/qml next to <build>/qmldemo.
    engine.addImportPath(QCoreApplication::applicationDirPath() + "/../qml");
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
                     [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/LedDemo/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;

    if (parser.isSet(screenshot)) {
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
        const QString file = parser.value(screenshot);
        QObject::connect(window, &QQuickWindow::frameSwapped, &app, [window, file] {
            const bool saved = window->grabWindow().save(file);
            if (!saved)
                std::fprintf(stderr, "qmldemo: cannot write '%s'\n", qPrintable(file));
            QCoreApplication::exit(saved ? 0 : 2);
        }, Qt::SingleShotConnection);
    }
    return app.exec();
}
