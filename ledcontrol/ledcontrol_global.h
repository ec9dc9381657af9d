#pragma once

#include <QtGlobal>

/// @file
/// Export macros of the widget library: the controls; everything else in it stays inside.

#if defined(LEDCONTROL_LIBRARY)
#define LEDCONTROL_EXPORT Q_DECL_EXPORT
#else
#define LEDCONTROL_EXPORT Q_DECL_IMPORT
#endif

// Internals that the project's own tests reach: exported only from a build made with its tests.
#if defined(LEDCONTROL_AUTOTEST_EXPORTS)
#define LEDCONTROL_AUTOTEST_EXPORT LEDCONTROL_EXPORT
#else
#define LEDCONTROL_AUTOTEST_EXPORT
#endif
