#pragma once

// The device pixel ratio a suite's environment asks Qt for: QT_SCALE_FACTOR, else 1. One test
// program runs at ratio 1 and once more with QT_SCALE_FACTOR=2; each run checks that Qt gave it
// the ratio it asked for before comparing pixels.

#include <QtGlobal>

inline int ExpectedPixelRatio()
{
    bool ok = false;
    const int factor = qEnvironmentVariableIntValue("QT_SCALE_FACTOR", &ok);
    return ok && factor > 0 ? factor : 1;
}
