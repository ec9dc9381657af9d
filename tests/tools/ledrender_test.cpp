// ledrender end to end: the tool runs as its own process, and the PNG it writes (to a file, through
// a link, into a device, pipe or socket, or to standard output) is read back and compared with the
// buffer of an LED configured the same way in this process.

#include "internals.h"
#include "bgraexled.h"
#include "bgrabitmap.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

using namespace LedControl;

namespace {

struct ToolRun {
    int exitCode = -1;
    QByteArray out;
    QString err;
};

// The tool must need no display: it runs with neither a platform choice nor a display.
ToolRun RunProgram(const QString &program, const QStringList &arguments, const QString &workingDirectory = {})
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    process.setProcessEnvironment(env);
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), process.readAllStandardOutput(), QString::fromLocal8Bit(process.readAllStandardError())};
}

ToolRun RunLedrender(const QStringList &arguments, const QString &workingDirectory = {})
{
    return RunProgram(QStringLiteral(LEDRENDER_PATH), arguments, workingDirectory);
}

// The shell's `ulimit -f 1` lets the tool write files of at most one block (512 or 1024 bytes).
ToolRun RunLedrenderWithFileSizeLimit(const QStringList &arguments)
{
    return RunProgram(QStringLiteral("/bin/sh"),
                      QStringList{"-c", "ulimit -f 1 && exec \"$0\" \"$@\"", LEDRENDER_PATH} + arguments);
}

QString Cause(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// A refusal or a failure: status 2, one line on stderr naming the tool and, if given, `cause`,
// and nothing on stdout.
void ExpectOneErrorLine(const ToolRun &run, const QString &cause = {})
{
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.isEmpty()) << run.out.constData();
    const QStringList lines = run.err.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1) << qPrintable(run.err);
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("ledrender: "))) << qPrintable(run.err);
    if (!cause.isEmpty()) {
        EXPECT_TRUE(lines.first().contains(cause)) << qPrintable(cause) << " not in: " << qPrintable(run.err);
    }
}

void ExpectSuccess(const ToolRun &run)
{
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.err);
    EXPECT_TRUE(run.err.isEmpty()) << qPrintable(run.err);
}

// Everything in `dir`, hidden entries and subfolders' contents included, as sorted relative paths:
// a temporary file left behind shows up here.
QStringList Entries(const QTemporaryDir &dir)
{
    QStringList entries;
    QDirIterator it(dir.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << QDir(dir.path()).relativeFilePath(it.next());
    entries.sort();
    return entries;
}

QByteArray Native(const QString &path) { return QFile::encodeName(path); }

// The kind of node at `path` itself (a link is not followed), or 0 when there is none.
mode_t NodeType(const QString &path)
{
    struct stat st;
    return ::lstat(Native(path).constData(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

QByteArray Contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteContents(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Reads until end of file (or until nothing more is ready on a non-blocking descriptor).
QByteArray ReadAll(int fd)
{
    QByteArray bytes;
    char chunk[4096];
    ssize_t n;
    while ((n = ::read(fd, chunk, sizeof(chunk))) > 0)
        bytes.append(chunk, n);
    return bytes;
}

void ExpectImageEqualsBuffer(const QImage &decoded, const TBGRABitmap &buffer)
{
    const QImage image = decoded.convertToFormat(QImage::Format_RGBA8888);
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

// `png` holds the picture of an LED with the tool's defaults.
void ExpectDefaultLedPng(const QByteArray &png)
{
    TbgraLedEx led;
    led.RenderControl();
    ExpectImageEqualsBuffer(QImage::fromData(png, "PNG"), BufferOf(led));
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
    ExpectSuccess(run);
    ASSERT_EQ(run.exitCode, 0);

    TbgraLedEx led;
    GetParam().configure(led);
    led.RenderControl();
    ExpectImageEqualsBuffer(QImage(png), BufferOf(led));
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
                   }},
        // The longest sides PNG allows: a stricter limit in the tool would refuse these.
        RenderCase{"WidestPng", {"--size", "1000000x1"}, [](TbgraLedEx &l) { l.resize(1000000, 1); }},
        RenderCase{"TallestPng", {"--size", "1x1000000"}, [](TbgraLedEx &l) { l.resize(1, 1000000); }}),
    [](const auto &info) { return std::string(info.param.name); });

struct BadInput {
    const char *name;
    QStringList arguments; // "OUT" stands for a file in a fresh, empty folder, "DIR" for the folder
    QString cause = {};    // what the error line must say, where it matters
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

    ExpectOneErrorLine(RunLedrender(arguments), GetParam().cause);
    EXPECT_EQ(Entries(dir), QStringList());
}

const QString kPngLimit = QStringLiteral("at most 1000000 pixels in each direction (PNG's limit)");
const QString kBufferLimit =
    QStringLiteral("at most %1 pixels in all (the LED's buffer limit)").arg(TbgraBaseControlEx::MaxBufferPixels);
const QString kOnlyPng = QStringLiteral("only PNG is written");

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
                    BadInput{"SizeWithoutPixels", {"--size", "0x10", "-o", "OUT"}, "too small"},
                    // Sizes the output can't hold: refused before rendering, naming the limit that applies.
                    BadInput{"SizeBeyondPngWidth", {"--size", "1000001x1", "-o", "OUT"}, kPngLimit},
                    BadInput{"SizeBeyondPngHeightWithinAWidget", {"--size", "1x16777215", "-o", "OUT"}, kPngLimit},
                    BadInput{"SizeBeyondAWidget", {"--size", "1x33554432", "-o", "OUT"}, kPngLimit},
                    BadInput{"SizeBeyondAnInt", {"--size", "99999999999x1", "-o", "OUT"}, kPngLimit},
                    BadInput{"SizeBeyond64Bits", {"--size", "99999999999999999999999x1", "-o", "OUT"}, kPngLimit},
                    // 8283 x 4051 is one pixel more than the buffer holds.
                    BadInput{"SizeJustBeyondTheBuffer", {"--size", "8283x4051", "-o", "OUT"}, kBufferLimit},
                    BadInput{"SizeFarBeyondTheBuffer", {"--size", "100000x100000", "-o", "OUT"}, kBufferLimit},
                    BadInput{"JpegName", {"-o", "DIR/lamp.jpg"}, kOnlyPng},
                    BadInput{"PngThenJpegName", {"-o", "DIR/lamp.png.jpg"}, kOnlyPng},
                    BadInput{"EmptyOutputName", {"-o", ""}},
                    BadInput{"UnknownType", {"--type", "oval", "-o", "OUT"}},
                    BadInput{"NotABoolean", {"--active", "maybe", "-o", "OUT"}},
                    BadInput{"MissingOptionValue", {"-o", "OUT", "--size"}},
                    BadInput{"NoOutput", {"--size", "8x8"}},
                    BadInput{"StrayArgument", {"extra", "-o", "OUT"}},
                    BadInput{"OutputInMissingFolder", {"-o", "DIR/missing/lamp.png"}, Cause(ENOENT)},
                    BadInput{"OutputIsAFolder", {"-o", "DIR"}, Cause(EISDIR)}),
    [](const auto &info) { return std::string(info.param.name); });

// Names the tool accepts: a suffix of .png in any case, or none at all.
class LedrenderPngName : public testing::TestWithParam<const char *> {};

TEST_P(LedrenderPngName, GetsAPng)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = QString::fromUtf8(GetParam());
    ExpectSuccess(RunLedrender({"-o", dir.filePath(name)}));
    EXPECT_EQ(Entries(dir), QStringList{name});
    ExpectDefaultLedPng(Contents(dir.filePath(name)));
}

INSTANTIATE_TEST_SUITE_P(Names, LedrenderPngName, testing::Values("lamp.png", "LAMP.PNG", "lamp", "lamp.tar.png"),
                         [](const auto &info) {
                             QString name = QString::fromUtf8(info.param);
                             return name.replace(u'.', u'_').toStdString();
                         });

TEST(LedrenderStandardOutput, DashWritesThePngThereAndNoFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const ToolRun run = RunLedrender({"-o", "-"}, dir.path());
    ExpectSuccess(run);
    EXPECT_EQ(Entries(dir), QStringList());
    ExpectDefaultLedPng(run.out);
}

// An existing regular file gets a whole new file: a hard link to the old one keeps the old bytes,
// which shows the image was never written into the file a reader may hold open.
TEST(LedrenderRegularFile, IsReplacedWholeKeepingItsMode)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString png = dir.filePath(QStringLiteral("lamp.png"));
    const QString old = dir.filePath(QStringLiteral("old.png"));
    ASSERT_TRUE(WriteContents(png, "old bytes"));
    ASSERT_EQ(::chmod(Native(png).constData(), 0640), 0);
    ASSERT_EQ(::link(Native(png).constData(), Native(old).constData()), 0);

    ExpectSuccess(RunLedrender({"-o", png}));

    ExpectDefaultLedPng(Contents(png));
    EXPECT_EQ(Contents(old), QByteArray("old bytes"));
    struct stat st;
    ASSERT_EQ(::stat(Native(png).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(Entries(dir), (QStringList{"lamp.png", "old.png"}));
}

struct LinkCase {
    const char *name;
    const char *target;     // as the link "out.png" holds it, relative to the folder
    bool targetExists;
    QStringList entries;    // the folder afterwards
};

void PrintTo(const LinkCase &c, std::ostream *os) { *os << c.name << ": out.png -> " << c.target; }

class LedrenderSymbolicLink : public testing::TestWithParam<LinkCase> {};

TEST_P(LedrenderSymbolicLink, StaysALinkAndItsTargetGetsThePng)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QString::fromUtf8(GetParam().target));
    const QString link = dir.filePath(QStringLiteral("out.png"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(target).path()));
    if (GetParam().targetExists) {
        ASSERT_TRUE(WriteContents(target, "old bytes"));
    }
    ASSERT_EQ(::symlink(GetParam().target, Native(link).constData()), 0);

    ExpectSuccess(RunLedrender({"-o", link}));

    EXPECT_EQ(NodeType(link), S_IFLNK);
    EXPECT_EQ(QFile::symLinkTarget(link), QFileInfo(target).absoluteFilePath());
    ExpectDefaultLedPng(Contents(target));
    EXPECT_EQ(Entries(dir), GetParam().entries);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LedrenderSymbolicLink,
    testing::Values(LinkCase{"ToAFile", "lamp.png", true, {"lamp.png", "out.png"}},
                    LinkCase{"ToNothingYet", "lamp.png", false, {"lamp.png", "out.png"}},
                    // A relative target is read from the link's folder, not the working one.
                    LinkCase{"IntoASubfolder", "sub/lamp.png", true, {"out.png", "sub", "sub/lamp.png"}}),
    [](const auto &info) { return std::string(info.param.name); });

// Copies of /dev/null (1, 3) and /dev/full (1, 7) made in a test folder, so that a tool replacing
// its output could only ever clobber the copy. False where they can't be made and written
// (mknod needs root; a folder may be on a file system that ignores device nodes).
bool MakeCharDevice(const QString &path, unsigned minor)
{
    if (::getuid() != 0 || ::mknod(Native(path).constData(), S_IFCHR | 0666, makedev(1, minor)) != 0)
        return false;
    const int fd = ::open(Native(path).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

dev_t DeviceNumber(const QString &path)
{
    struct stat st;
    return ::lstat(Native(path).constData(), &st) == 0 ? st.st_rdev : 0;
}

// Devices, pipes and sockets are written in place: each is still there, of its kind, afterwards.
TEST(LedrenderInPlace, DeviceNodeStaysADevice)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString null = dir.filePath(QStringLiteral("null"));
    if (!MakeCharDevice(null, 3))
        GTEST_SKIP() << "cannot make a device node here (needs root and a file system that allows them)";

    ExpectSuccess(RunLedrender({"-o", null}));

    EXPECT_EQ(NodeType(null), S_IFCHR);
    EXPECT_EQ(DeviceNumber(null), makedev(1, 3));
    EXPECT_EQ(Entries(dir), QStringList{"null"});
}

TEST(LedrenderInPlace, NamedPipeStaysAndItsReaderGetsThePng)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(Native(pipe).constData(), 0600), 0);
    // The reader is there first, so the tool's open doesn't wait; the PNG fits in the pipe's
    // buffer, so the tool is done before anything is read. A tool that replaced the pipe leaves
    // this reader with nothing rather than waiting forever.
    const int reader = ::open(Native(pipe).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const ToolRun run = RunLedrender({"-o", pipe});
    const QByteArray received = ReadAll(reader);
    ::close(reader);

    ExpectSuccess(run);
    EXPECT_EQ(NodeType(pipe), S_IFIFO);
    EXPECT_EQ(Entries(dir), QStringList{"pipe"});
    ExpectDefaultLedPng(received);
}

TEST(LedrenderInPlace, SocketStaysAndItsPeerGetsThePng)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString socketPath = dir.filePath(QStringLiteral("socket"));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = Native(socketPath);
    ASSERT_LT(size_t(native.size()), sizeof(address.sun_path));
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    // Not blocking: after the run, a connection is either waiting to be accepted or was never made.
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr *>(&address), sizeof(address)), 0);
    ASSERT_EQ(::listen(listener, 1), 0);

    const ToolRun run = RunLedrender({"-o", socketPath});
    const int peer = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    const QByteArray received = peer >= 0 ? ReadAll(peer) : QByteArray();
    if (peer >= 0)
        ::close(peer);
    ::close(listener);

    ExpectSuccess(run);
    EXPECT_GE(peer, 0) << "the tool never connected";
    EXPECT_EQ(NodeType(socketPath), S_IFSOCK);
    EXPECT_EQ(Entries(dir), QStringList{"socket"});
    ExpectDefaultLedPng(received);
}

TEST(LedrenderFailure, FullDeviceNamesNoSpaceAndStaysADevice)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString full = dir.filePath(QStringLiteral("full"));
    if (!MakeCharDevice(full, 7))
        GTEST_SKIP() << "cannot make a device node here (needs root and a file system that allows them)";

    ExpectOneErrorLine(RunLedrender({"-o", full}), Cause(ENOSPC));

    EXPECT_EQ(NodeType(full), S_IFCHR);
    EXPECT_EQ(Entries(dir), QStringList{"full"});
}

// A file-size limit hit half way: one line naming the cause, no partial file or temporary file,
// and a file that was there before is left as it was.
class LedrenderFileSizeLimit : public testing::TestWithParam<bool> {};

TEST_P(LedrenderFileSizeLimit, OneLineNamingTheCauseAndNothingLeft)
{
    const bool fileExisted = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString png = dir.filePath(QStringLiteral("lamp.png"));
    if (fileExisted) {
        ASSERT_TRUE(WriteContents(png, "old bytes"));
    }

    // A 200 x 200 lamp's PNG is several kilobytes, well over one block.
    ExpectOneErrorLine(RunLedrenderWithFileSizeLimit({"--size", "200x200", "-o", png}), Cause(EFBIG));

    EXPECT_EQ(Entries(dir), fileExisted ? QStringList{"lamp.png"} : QStringList());
    if (fileExisted) {
        EXPECT_EQ(Contents(png), QByteArray("old bytes"));
    }
}

INSTANTIATE_TEST_SUITE_P(Target, LedrenderFileSizeLimit, testing::Bool(),
                         [](const auto &info) { return info.param ? "FileExisted" : "NewFile"; });

TEST(Ledrender, HelpListsTheOptionsAndSucceeds)
{
    const ToolRun run = RunLedrender({QStringLiteral("--help")});
    EXPECT_EQ(run.exitCode, 0);
    for (const char *option : {"--size", "--type", "--active", "--bright", "--reflection", "--debug", "--color", "-o"})
        EXPECT_TRUE(run.out.contains(option)) << option << " missing from:\n" << run.out.constData();
}

} // namespace
