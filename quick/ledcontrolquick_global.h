#pragma once

#include <QtGlobal>

// What the QML module's library exports: the Led item; everything else in it stays inside.
#if defined(LEDCONTROLQUICK_LIBRARY)
#define LEDCONTROLQUICK_EXPORT Q_DECL_EXPORT
#else
#define LEDCONTROLQUICK_EXPORT Q_DECL_IMPORT
#endif
