#pragma once

// The warnings Qt's message channel carries while a WarningCatcher lives: what the faces report
// a refused value with.

#include <QStringList>
#include <QtGlobal>

inline QStringList &Warnings()
{
    static QStringList warnings;
    return warnings;
}

inline void KeepWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg)
        Warnings().append(message);
}

// Collects the warnings given while it lives, from an empty list.
struct WarningCatcher {
    WarningCatcher()
        : previous(qInstallMessageHandler(KeepWarnings))
    {
        Warnings().clear();
    }
    ~WarningCatcher() { qInstallMessageHandler(previous); }
    WarningCatcher(const WarningCatcher &) = delete;
    WarningCatcher &operator=(const WarningCatcher &) = delete;
    QtMessageHandler previous;
};
