#pragma once

#include <QtGlobal>

/// @file
/// Export macros of the QML module's library: the Led item; everything else in it stays inside.

#if defined(LEDCONTROLQUICK_LIBRARY)
/** Marks the library's API: exported while building it, imported by its users. */
#define LEDCONTROLQUICK_EXPORT Q_DECL_EXPORT
#else
/** Marks the library\'s API: imported by its users. */
#define LEDCONTROLQUICK_EXPORT Q_DECL_IMPORT
#endif

// Internals that the project's own tests reach: exported only from a build made with its tests.
#if defined(LEDCONTROL_AUTOTEST_EXPORTS)
/** Marks an internal the tests reach; exported only from a build made with them. */
#define LEDCONTROLQUICK_AUTOTEST_EXPORT LEDCONTROLQUICK_EXPORT
#else
/** Marks an internal the tests reach: not exported from a build to be installed. */
#define LEDCONTROLQUICK_AUTOTEST_EXPORT
#endif
