// Test entry for suites that must do without widgets: one plain QGuiApplication for the whole
// run, as a QML program has.
#include <QGuiApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
