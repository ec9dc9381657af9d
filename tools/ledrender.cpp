// ledrender: renders one LED off-screen and writes its buffer, pixel for pixel, as a PNG.

#include "bgraexled.h"
#include "outputfile.h"

#include <QApplication>
#include <QBuffer>
#include <QCommandLineParser>
#include <QImage>
#include <QWidget>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kUsageError = 2;

// Qt's own notes (the offscreen platform reports a missing XDG_RUNTIME_DIR, for one) would break
// the promise of a single error line on stderr; only critical and fatal messages get through.
QtMessageHandler qtDefaultHandler = nullptr;

void QuietQtMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtCriticalMsg && type != QtFatalMsg)
        return;
    if (qtDefaultHandler)
        qtDefaultHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

[[noreturn]] void Fail(const QString &message)
{
    std::fprintf(stderr, "ledrender: %s\n", qPrintable(message));
    std::exit(kUsageError);
}

bool ParseBool(const QCommandLineParser &parser, const QString &option, bool fallback)
{
    if (!parser.isSet(option))
        return fallback;
    const QString value = parser.value(option).toLower();
    if (value == QLatin1String("true") || value == QLatin1String("1") || value == QLatin1String("yes"))
        return true;
    if (value == QLatin1String("false") || value == QLatin1String("0") || value == QLatin1String("no"))
        return false;
    Fail(QStringLiteral("--%1 must be true or false, not '%2'").arg(option, parser.value(option)));
}

QSize ParseSize(const QString &text)
{
    const QStringList parts = text.toLower().split(u'x');
    bool okWidth = false, okHeight = false;
    const int width = parts.size() == 2 ? parts[0].toInt(&okWidth) : 0;
    const int height = parts.size() == 2 ? parts[1].toInt(&okHeight) : 0;
    if (!okWidth || !okHeight || width < 0 || height < 0 || parts[0].startsWith(u'+')
        || parts[1].startsWith(u'+'))
        Fail(QStringLiteral("--size must be WxH with whole numbers, not '%1'").arg(text));
    // A widget silently clamps larger sizes, which would write a picture of another size.
    if (width > QWIDGETSIZE_MAX || height > QWIDGETSIZE_MAX)
        Fail(QStringLiteral("--size may be at most %1 in each direction, not '%2'").arg(QWIDGETSIZE_MAX).arg(text));
    return QSize(width, height);
}

// libpng prints its errors straight to stderr, past Qt's message handler; while encoding, stderr
// goes to /dev/null so that a failure is reported by our one line alone.
class StderrSilenced
{
public:
    StderrSilenced() : saved_(::dup(STDERR_FILENO))
    {
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0) {
            ::dup2(null, STDERR_FILENO);
            ::close(null);
        }
    }
    ~StderrSilenced()
    {
        if (saved_ >= 0) {
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
        }
    }
    StderrSilenced(const StderrSilenced &) = delete;
    StderrSilenced &operator=(const StderrSilenced &) = delete;

private:
    int saved_;
};

// Encoded in memory, so a failure to encode can leave no partial file. Empty when it failed.
QByteArray EncodePng(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const StderrSilenced quiet;
    if (!image.save(&buffer, "PNG"))
        return {};
    return bytes;
}

} // namespace

int main(int argc, char *argv[])
{
    // A write past `ulimit -f` or into a pipe nobody reads then fails with EFBIG or EPIPE, which
    // is reported, instead of killing the process without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
    // No display needed: render on Qt's offscreen platform unless the caller chose another.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qtDefaultHandler = qInstallMessageHandler(QuietQtMessages);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ledrender"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Renders an LED indicator off-screen and writes its buffer as an 8-bit RGBA PNG with "
        "straight alpha. Defaults are the control's own: 24x24, round, lit, bright, highlight, clLime.\n"
        "A regular file (or a link to one) is replaced only by a complete image; a device, pipe or "
        "socket is written in place; - is standard output. Any error is one line on "
        "standard error and exit status 2, with no file written."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("size"), QStringLiteral("Control size, e.g. 24x24."), QStringLiteral("WxH"),
         QStringLiteral("24x24")},
        {QStringLiteral("type"), QStringLiteral("Lamp shape: round or square."), QStringLiteral("round|square"),
         QStringLiteral("round")},
        {QStringLiteral("active"), QStringLiteral("Lit (true) or unlit (false)."), QStringLiteral("true|false")},
        {QStringLiteral("bright"), QStringLiteral("Glow around a lit lamp."), QStringLiteral("true|false")},
        {QStringLiteral("reflection"), QStringLiteral("Highlight on the lamp."), QStringLiteral("true|false")},
        {QStringLiteral("color"),
         QStringLiteral("Lamp colour: a name (clLime, clAqua, clRed, clBtnFace, ...), $BBGGRR, #RRGGBB "
                        "or a decimal colour value."),
         QStringLiteral("COLOUR"), QStringLiteral("clLime")},
        {QStringLiteral("debug"), QStringLiteral("Draw the debug marks."), QStringLiteral("true|false")},
        {{QStringLiteral("o"), QStringLiteral("output")},
         QStringLiteral("PNG file to write, or - for standard output."), QStringLiteral("FILE.png")},
    });
    if (!parser.parse(QApplication::arguments()))
        Fail(parser.errorText());
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);
    if (!parser.positionalArguments().isEmpty())
        Fail(QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()));
    const QString output = parser.value(QStringLiteral("output"));
    if (output.isEmpty())
        Fail(QStringLiteral("no output file given (-o FILE.png, or -o - for standard output)"));

    // Every option is checked before anything is drawn, so bad input costs no rendering.
    const QSize size = ParseSize(parser.value(QStringLiteral("size")));
    const QString type = parser.value(QStringLiteral("type")).toLower();
    if (type != QLatin1String("round") && type != QLatin1String("square"))
        Fail(QStringLiteral("--type must be round or square, not '%1'").arg(parser.value(QStringLiteral("type"))));
    TColor color = clLime;
    if (!StringToColor(parser.value(QStringLiteral("color")), color))
        Fail(QStringLiteral("unknown colour '%1'").arg(parser.value(QStringLiteral("color"))));

    TbgraLedEx led;
    const bool active = ParseBool(parser, QStringLiteral("active"), led.Active());
    const bool bright = ParseBool(parser, QStringLiteral("bright"), led.Bright());
    const bool reflection = ParseBool(parser, QStringLiteral("reflection"), led.Reflection());
    const bool debug = ParseBool(parser, QStringLiteral("debug"), led.Debug());

    // The setters render at the default size; the size comes last so that only the final
    // render below pays for a large one (a hidden widget's resize renders nothing).
    led.SetActive(active);
    led.SetBright(bright);
    led.SetReflection(reflection);
    led.SetBgraLedType(type == QLatin1String("square") ? ledSquare : ledRound);
    led.SetColor(color);
    led.SetDebug(debug);
    led.resize(size);
    led.RenderControl();

    const TBGRABitmap &buffer = led.Buffer();
    if (buffer.Empty())
        Fail(QStringLiteral("the size %1x%2 gives no picture: no pixels, or too many to hold in memory")
                 .arg(size.width())
                 .arg(size.height()));
    const QImage image(reinterpret_cast<const uchar *>(buffer.Data()), buffer.Width(), buffer.Height(),
                       buffer.Width() * int(sizeof(TBGRAPixel)), QImage::Format_RGBA8888);

    const QByteArray png = EncodePng(image);
    if (png.isEmpty())
        Fail(QStringLiteral("the PNG could not be encoded"));
    if (const QString error = WriteOutputFile(output, png); !error.isEmpty())
        Fail(output == QLatin1String("-") ? QStringLiteral("cannot write standard output: %1").arg(error)
                                          : QStringLiteral("cannot write '%1': %2").arg(output, error));
    return 0;
}
