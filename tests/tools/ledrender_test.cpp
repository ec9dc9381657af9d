// ledrender end to end: the tool runs as its own process, and the PNG it writes is read back
// and compared with the buffer of an LED configured the same way in this process.

#include "bgraexled.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// The tool must need no display: it runs with neither a platform choice nor a display.
ToolRun RunLedrender(const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(LEDRENDER_PATH), arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

struct RenderCase {
    const char *name;
    QStringList arguments; // besides -o
    std::function<void(TbgraLedEx &)> configure;
};

void PrintTo(const RenderCase &c, std::ostream *os) { *os << c.name << ": " << qPrintable(c.arguments.join(u' ')); }

class LedrenderOutput : public testing::TestWithParam<RenderCase> {};

TEST_P(LedrenderOutput, PngEqualsTheControlsBuffer)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString png = dir.filePath(QStringLiteral("lamp.png"));
    const ToolRun run = RunLedrender(GetParam().arguments + QStringList{QStringLiteral("-o"), png});
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
    EXPECT_TRUE(run.err.isEmpty()) << qPrintable(run.err);

    TbgraLedEx led;
    GetParam().configure(led);
    led.RenderControl();
    const TBGRABitmap &buffer = led.Buffer();

    const QImage image = QImage(png).convertToFormat(QImage::Format_RGBA8888);
    ASSERT_FALSE(image.isNull());
    ASSERT_EQ(image.width(), buffer.Width());
    ASSERT_EQ(image.height(), buffer.Height());
    int differing = 0;
    for (int y = 0; y < buffer.Height(); ++y) {
        const uchar *row = image.constScanLine(y);
        for (int x = 0; x < buffer.Width(); ++x) {
            const TBGRAPixel p = buffer.GetPixel(x, y);
            const uchar *q = row + 4 * x;
            if ((q[0] != p.red || q[1] != p.green || q[2] != p.blue || q[3] != p.alpha) && ++differing <= 5)
                ADD_FAILURE() << "(" << x << ", " << y << "): PNG (" << int(q[0]) << ", " << int(q[1]) << ", "
                              << int(q[2]) << ", " << int(q[3]) << "), buffer (" << int(p.red) << ", " << int(p.green)
                              << ", " << int(p.blue) << ", " << int(p.alpha) << ")";
        }
    }
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Configurations, LedrenderOutput,
    testing::Values(
        // No options: the control's own defaults, 24 x 24 round lit lime with glow and highlight.
        RenderCase{"Defaults", {}, [](TbgraLedEx &) {}},
        RenderCase{"DemoBar",
                   {"--size", "88x12", "--type", "square", "--bright", "false", "--color", "clAqua"},
                   [](TbgraLedEx &l) {
                       l.resize(88, 12);
                       l.SetBgraLedType(ledSquare);
                       l.SetBright(false);
                       l.SetColor(clAqua);
                   }},
        RenderCase{"DemoBarUnlit",
                   {"--size", "88x12", "--type", "square", "--bright", "false", "--color", "clAqua", "--active",
                    "false"},
                   [](TbgraLedEx &l) {
                       l.resize(88, 12);
                       l.SetBgraLedType(ledSquare);
                       l.SetBright(false);
                       l.SetColor(clAqua);
                       l.SetActive(false);
                   }},
        // $BBGGRR: $0000FF is red.
        RenderCase{"DollarColourNoHighlight",
                   {"--size", "37x23", "--color", "$0000FF", "--reflection", "false"},
                   [](TbgraLedEx &l) {
                       l.resize(37, 23);
                       l.SetColor(clRed);
                       l.SetReflection(false);
                   }},
        // #RRGGBB is the web's order, so #3C82E6 is the colour value $E6823C.
        RenderCase{"HashColourSquareDebug",
                   {"--size", "25x17", "--color", "#3C82E6", "--type", "square", "--debug", "true"},
                   [](TbgraLedEx &l) {
                       l.resize(25, 17);
                       l.SetColor(0xE6823C);
                       l.SetBgraLedType(ledSquare);
                       l.SetDebug(true);
                   }},
        // 16711680 = $FF0000, clBlue.
        RenderCase{"DecimalColourUnlitRound",
                   {"--size", "30x30", "--color", "16711680", "--active", "false"},
                   [](TbgraLedEx &l) {
                       l.resize(30, 30);
                       l.SetColor(clBlue);
                       l.SetActive(false);
                   }},
        RenderCase{"OnePixel", {"--size", "1x1", "--active", "false"}, [](TbgraLedEx &l) {
                       l.resize(1, 1);
                       l.SetActive(false);
                   }}),
    [](const auto &info) { return std::string(info.param.name); });

struct BadInput {
    const char *name;
    QStringList arguments; // "OUT" stands for a file in a fresh, empty folder, "DIR" for the folder
};

void PrintTo(const BadInput &c, std::ostream *os) { *os << c.name << ": " << qPrintable(c.arguments.join(u' ')); }

class LedrenderRejects : public testing::TestWithParam<BadInput> {};

// Bad input: exit status 2, one line on stderr naming the tool, and nothing written at all
// (no PNG, and no temporary file left beside it).
TEST_P(LedrenderRejects, WithStatus2OneLineAndNoFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("out.png"));
    QStringList arguments = GetParam().arguments;
    for (QString &a : arguments) {
        a.replace(QStringLiteral("OUT"), out);
        a.replace(QStringLiteral("DIR"), dir.path());
    }

    const ToolRun run = RunLedrender(arguments);
    EXPECT_EQ(run.exitCode, 2);
    const QStringList lines = run.err.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1) << qPrintable(run.err);
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("ledrender: "))) << qPrintable(run.err);
    EXPECT_TRUE(run.out.isEmpty()) << qPrintable(run.out);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty())
        << "files were left in " << qPrintable(dir.path());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LedrenderRejects,
    testing::Values(BadInput{"UnknownOption", {"--colour", "clRed", "-o", "OUT"}},
                    BadInput{"UnknownColourName", {"--color", "clPink", "-o", "OUT"}},
                    BadInput{"ShortHashColour", {"--color", "#12345", "-o", "OUT"}},
                    BadInput{"NotHexDollarColour", {"--color", "$GG0000", "-o", "OUT"}},
                    BadInput{"SizeWithoutHeight", {"--size", "24", "-o", "OUT"}},
                    BadInput{"SizeEmptyHeight", {"--size", "24x", "-o", "OUT"}},
                    BadInput{"SizeNegative", {"--size", "-3x4", "-o", "OUT"}},
                    BadInput{"SizeNotNumbers", {"--size", "axb", "-o", "OUT"}},
                    BadInput{"SizeThreeParts", {"--size", "2x2x2", "-o", "OUT"}},
                    BadInput{"SizeWithoutPixels", {"--size", "0x10", "-o", "OUT"}},
                    BadInput{"SizeBeyondAWidget", {"--size", "16777216x1", "-o", "OUT"}},
                    BadInput{"UnknownType", {"--type", "oval", "-o", "OUT"}},
                    BadInput{"NotABoolean", {"--active", "maybe", "-o", "OUT"}},
                    BadInput{"MissingOptionValue", {"-o", "OUT", "--size"}},
                    BadInput{"NoOutput", {"--size", "8x8"}},
                    BadInput{"StrayArgument", {"extra", "-o", "OUT"}},
                    BadInput{"OutputInMissingFolder", {"-o", "DIR/missing/lamp.png"}},
                    BadInput{"OutputIsAFolder", {"-o", "DIR"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Ledrender, HelpListsTheOptionsAndSucceeds)
{
    const ToolRun run = RunLedrender({QStringLiteral("--help")});
    EXPECT_EQ(run.exitCode, 0);
    for (const char *option : {"--size", "--type", "--active", "--bright", "--reflection", "--debug", "--color", "-o"})
        EXPECT_TRUE(run.out.contains(QLatin1String(option))) << option << " missing from:\n" << qPrintable(run.out);
}

} // namespace
