#pragma once

#include "ledcontrolcore_global.h"

/// @file
/// The library's own translations: what it says to a user (an unnamed LED's accessible name, the
/// lamp in words a screen reader reads) in the user's language.

namespace LedControl {

/**
 * Turns the library's translations on or off for this program. On by default.
 *
 * While on, the core library installs a QTranslator of its own when the application object
 * (QCoreApplication, QGuiApplication or QApplication) is constructed, or at once when the library
 * is loaded into a program whose application object exists already, for the first language in
 * QLocale().uiLanguages() that it has a translation for (German and French so far; English, the
 * language the library is written in, stops the search). QLocale() follows the user's locale
 * unless the program sets another with QLocale::setDefault() before constructing the
 * application. The translations are compiled into the library, as the Qt resources
 * `:/ledcontrol/translations/ledcontrol_<language>.qm`, so no file is looked up on disk.
 *
 * Call it with false before constructing the application object to keep the library's words in
 * English, or to install those .qm files (or translations of your own for the contexts
 * "LedControl" and "LampWords") yourself. Called with false later, it removes the translator it
 * installed, and Qt sends QEvent::LanguageChange; with true, it installs one again for the
 * QLocale() of that moment. Safe from any thread: called from another thread than the
 * application object's, the translator is installed or removed in the application's thread when
 * its event loop turns, the last call winning; TranslationsEnabled() follows at once.
 */
LEDCONTROLCORE_EXPORT void SetTranslationsEnabled(bool enabled);

/** Whether the library installs its translations: see SetTranslationsEnabled(). */
LEDCONTROLCORE_EXPORT bool TranslationsEnabled();

} // namespace LedControl
