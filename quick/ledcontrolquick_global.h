#pragma once

#include <QtGlobal>

/// @file
/// Export macros of the QML module's library: the Led item; everything else in it stays inside.

#if defined(LEDCONTROLQUICK_LIBRARY)
#define LEDCONTROLQUICK_EXPORT Q_DECL_EXPORT
#else
#define LEDCONTROLQUICK_EXPORT Q_DECL_IMPORT
#endif

// Internals that the project's own tests reach: exported only from a build made with its tests.
#if defined(LEDCONTROL_AUTOTEST_EXPORTS)
#define LEDCONTROLQUICK_AUTOTEST_EXPORT LEDCONTROLQUICK_EXPORT
#else
#define LEDCONTROLQUICK_AUTOTEST_EXPORT
#endif
