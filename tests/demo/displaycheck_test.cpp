// Without a display the program says how to run it and stops, before Qt would abort.
#include "displaycheck.h"

#include <QProcess>
#include <QStringList>
#include <QtGlobal>
#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Tests the display check at two levels. The table feeds HasDisplay made-up environments through a
// lookup callback, so the variables of the machine running the test play no part. The second test
// then starts each demo program as a separate process with the display variables removed, and
// checks how it ends and what it writes to both output streams.
struct EnvironmentCase {
    const char *what;
    std::map<std::string, std::string> variables;
    bool hasDisplay;
};

const EnvironmentCase kEnvironments[] = {
    {"nothing set", {}, false},
    {"variables set but empty", {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}}, false},
    {"unrelated variables only", {{"HOME", "/root"}, {"TERM", "xterm"}}, false},
    {"an X display", {{"DISPLAY", ":0"}}, true},
    {"a Wayland display", {{"WAYLAND_DISPLAY", "wayland-0"}}, true},
    {"an explicit Qt platform", {{"QT_QPA_PLATFORM", "offscreen"}}, true},
};

TEST(DisplayCheck, FindsADisplayOnlyWhereQtCanShowAWindow)
{
    for (const EnvironmentCase &c : kEnvironments) {
        // Like getenv, gives null for an unset variable but a pointer to "" for one set to
        // nothing, so the first two rows are different inputs. The pointer refers into c and lives
        // as long as the row.
        const auto lookup = [&](const char *name) -> const char * {
            const auto it = c.variables.find(name);
            return it == c.variables.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(HasDisplay(lookup), c.hasDisplay) << c.what;
    }
}

TEST(DisplayCheck, ProgramsWithoutADisplayPrintOneLineAndFail)
{
#if !defined(Q_OS_UNIX) || defined(Q_OS_DARWIN) || defined(Q_OS_ANDROID)
    GTEST_SKIP() << "only X11 and Wayland desktops need a display variable";
#endif
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    const QStringList programs = QString::fromUtf8(DEMO_PROGRAMS).split(u'|', Qt::SkipEmptyParts);
    // An empty list would let the loop below pass without running a program.
    ASSERT_FALSE(programs.isEmpty());
    for (const QString &program : programs) {
        SCOPED_TRACE(program.toStdString());
        QProcess demo;
        demo.setProcessEnvironment(environment);
        demo.start(program, {});
        // A program that opened its window would keep running; the limit of 30 seconds turns that
        // into a failure.
        ASSERT_TRUE(demo.waitForFinished(30000)) << "the program neither stopped nor failed";

        EXPECT_EQ(demo.exitStatus(), QProcess::NormalExit); // not a crash or an abort
        EXPECT_NE(demo.exitCode(), 0);
        EXPECT_TRUE(demo.readAllStandardOutput().isEmpty());
        const QString message = QString::fromLocal8Bit(demo.readAllStandardError());
        EXPECT_EQ(message.count('\n'), 1) << message.toStdString();
        EXPECT_TRUE(message.endsWith('\n'));
        EXPECT_TRUE(message.contains("no display")) << message.toStdString();
        EXPECT_TRUE(message.contains("xvfb-run -a " + program)) << message.toStdString();
    }
}

} // namespace
