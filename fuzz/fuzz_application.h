#pragma once

// The application object of the harnesses: offscreen unless a platform is asked for, and quiet,
// as refusals and Qt's own warnings (thousands per run) would flood the fuzzer's log. The widget
// harnesses need a QApplication; the QML one a QGuiApplication, without Qt Widgets.

#include <QGuiApplication>

template <typename Application>
inline void StartQuiet(int *argc, char ***argv, QtMessageHandler handler)
{
    qInstallMessageHandler(handler);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Lives for the whole run; reachable through the static, so not a leak.
    static Application *app = new Application(*argc, *argv);
    (void)app;
}

inline void DropMessage(QtMsgType, const QMessageLogContext &, const QString &) {}

#ifdef QT_WIDGETS_LIB
#include <QApplication>

inline void StartQuietApplication(int *argc, char ***argv)
{
    StartQuiet<QApplication>(argc, argv, DropMessage);
}
#endif
