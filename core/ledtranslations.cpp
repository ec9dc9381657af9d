#include "ledtranslations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPointer>
#include <QThread>
#include <QTranslator>

#include <atomic>
#include <memory>

namespace LedControl {

namespace {

// Read at start-up, perhaps before the program's main thread has set it, hence atomic.
std::atomic<bool> enabled{true};
// The translator installed; a child of the application object, so it goes with it.
QPointer<QTranslator> installed;

// Application thread only: `installed` and the application's translators live there.
void InstallTranslator()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || installed)
        return;
    auto translator = std::make_unique<QTranslator>(app);
    for (const QString &name : QLocale().uiLanguages()) {
        const QLocale language(name);
        // The source language: a user who puts English before German wants the words as written.
        if (language.language() == QLocale::English)
            return;
        if (translator->load(language, QStringLiteral("ledcontrol"), QStringLiteral("_"),
                             QStringLiteral(":/ledcontrol/translations"))) {
            QCoreApplication::installTranslator(translator.get());
            installed = translator.release();
            return;
        }
    }
}

void RemoveTranslator()
{
    if (!installed)
        return;
    QCoreApplication::removeTranslator(installed);
    delete installed.data();
}

// Application thread only: follows `enabled` as it is now, so that queued calls end where the
// last SetTranslationsEnabled() did.
void FollowEnabled()
{
    if (enabled)
        InstallTranslator();
    else
        RemoveTranslator();
}

// Run by every application object as it is constructed (or at once, in the loading thread, if one
// exists when the library is loaded), so that a program gets the user's language without a call
// of its own.
void InstallTranslatorAtStart()
{
    if (!enabled)
        return;
    QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) {
        // Loaded by another thread (a QML engine's type loader loads the module's plugin, and the
        // core with it): the translator is the application thread's, installed from its loop.
        QMetaObject::invokeMethod(app, [] {
            if (enabled)
                InstallTranslator();
        }, Qt::QueuedConnection);
        return;
    }
    InstallTranslator();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallTranslatorAtStart)

void SetTranslationsEnabled(bool on)
{
    enabled = on;
    QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) {
        // Another thread: the translator is changed in the application's, from its loop.
        QMetaObject::invokeMethod(app, &FollowEnabled, Qt::QueuedConnection);
        return;
    }
    FollowEnabled();
}

bool TranslationsEnabled()
{
    return enabled;
}

} // namespace LedControl
