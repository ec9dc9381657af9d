// The demonstration program: one window whose button switches an LED on and off.
#include "displaycheck.h"
#include "ledicon.h"
#include "unit1.h"

#include <QApplication>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    // Qt's X11/Wayland plugins abort without a display; say what to do instead.
    if (!HasDisplay([](const char *name) { return std::getenv(name); })) {
        std::fprintf(stderr, "%s\n", NoDisplayMessage(argc > 0 ? argv[0] : "demo").c_str());
        return EXIT_FAILURE;
    }
#endif

    QApplication app(argc, argv);
    QApplication::setWindowIcon(LedIcon());

    TForm1 form1;
    form1.show();
    return app.exec();
}
