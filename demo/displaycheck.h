#pragma once

#include <functional>
#include <string>

// Whether Qt will find somewhere to show a window on a Unix desktop (X11 or Wayland), judged
// from the environment before QApplication is built: without a display Qt's default platform
// plugin aborts. An explicit QT_QPA_PLATFORM (offscreen, vnc, ...) always counts.
// `getenv` returns the variable's value, or null when it is unset.
inline bool HasDisplay(const std::function<const char *(const char *)> &getenv)
{
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char *value = getenv(name);
        if (value && *value)
            return true;
    }
    return false;
}

// The one line printed instead of starting without a display.
inline std::string NoDisplayMessage(const std::string &program)
{
    return program + ": no display found (DISPLAY and WAYLAND_DISPLAY are unset); "
           "run it under a virtual X server: xvfb-run -a " + program;
}
