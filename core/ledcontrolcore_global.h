#pragma once

#include <QtGlobal>

/// @file
/// Export macros of the core library (the colour type, the LED model, the control buffer and the
/// blink clock). Everything the library does not declare in an installed header stays inside.

#if defined(LEDCONTROLCORE_LIBRARY)
/** Marks the library's API: exported while building it, imported by its users. */
#define LEDCONTROLCORE_EXPORT Q_DECL_EXPORT
#else
/** Marks the library\'s API: imported by its users. */
#define LEDCONTROLCORE_EXPORT Q_DECL_IMPORT
#endif

// Internals that the project's own tests reach: exported only from a build made with its tests,
// never from one made to be installed.
#if defined(LEDCONTROL_AUTOTEST_EXPORTS)
/** Marks an internal the tests reach; exported only from a build made with them. */
#define LEDCONTROLCORE_AUTOTEST_EXPORT LEDCONTROLCORE_EXPORT
#else
/** Marks an internal the tests reach: not exported from a build to be installed. */
#define LEDCONTROLCORE_AUTOTEST_EXPORT
#endif
