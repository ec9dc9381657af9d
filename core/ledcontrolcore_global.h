#pragma once

#include <QtGlobal>

// What the core library (the colour type, the look, its rendering and store, the blink clock)
// exports: everything else in it stays inside.
#if defined(LEDCONTROLCORE_LIBRARY)
#define LEDCONTROLCORE_EXPORT Q_DECL_EXPORT
#else
#define LEDCONTROLCORE_EXPORT Q_DECL_IMPORT
#endif
