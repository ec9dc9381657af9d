#pragma once

// The application object of the widget harnesses: offscreen unless a platform is asked for, and
// quiet, as refusals and Qt's own warnings (thousands per run) would flood the fuzzer's log.

#include <QApplication>

inline void StartQuietApplication(int *argc, char ***argv)
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Lives for the whole run; reachable through the static, so not a leak.
    static QApplication *app = new QApplication(*argc, *argv);
    (void)app;
}
