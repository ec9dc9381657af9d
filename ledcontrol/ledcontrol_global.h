#pragma once

#include <QtGlobal>

// What the widget library exports: the controls; everything else in it stays inside.
#if defined(LEDCONTROL_LIBRARY)
#define LEDCONTROL_EXPORT Q_DECL_EXPORT
#else
#define LEDCONTROL_EXPORT Q_DECL_IMPORT
#endif
