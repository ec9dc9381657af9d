#pragma once

#include <QtGlobal>

/// @file
/// Export macros of the widget library: the controls; everything else in it stays inside.

#if defined(LEDCONTROL_LIBRARY)
/** Marks the library's API: exported while building it, imported by its users. */
#define LEDCONTROL_EXPORT Q_DECL_EXPORT
#else
/** Marks the library\'s API: imported by its users. */
#define LEDCONTROL_EXPORT Q_DECL_IMPORT
#endif

// Internals that the project's own tests reach: exported only from a build made with its tests.
#if defined(LEDCONTROL_AUTOTEST_EXPORTS)
/** Marks an internal the tests reach; exported only from a build made with them. */
#define LEDCONTROL_AUTOTEST_EXPORT LEDCONTROL_EXPORT
#else
/** Marks an internal the tests reach: not exported from a build to be installed. */
#define LEDCONTROL_AUTOTEST_EXPORT
#endif
