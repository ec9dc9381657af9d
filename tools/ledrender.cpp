// ledrender: renders one LED off-screen and writes its buffer, pixel for pixel, as a PNG.

#include "bgraexled.h"
#include "outputfile.h"

#include <QApplication>
#include <QBuffer>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QImage>
#include <QWidget>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include <fcntl.h>
#include <unistd.h>

using namespace LedControl;

namespace {

constexpr int kUsageError = 2;

// libpng 1.6's default limit on width and height (PNG_USER_WIDTH_MAX, PNG_USER_HEIGHT_MAX), which
// Qt's PNG writer keeps: a longer side fails to encode.
constexpr qint64 kPngMaxSide = 1000000;
// A widget silently clamps a larger size, which would write a picture of another size.
static_assert(kPngMaxSide <= QWIDGETSIZE_MAX);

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

// A whole number; one with too many digits for 64 bits is as much "too large" as any other
// beyond the limits, so it saturates rather than reading as malformed.
bool ParseCount(const QString &text, qint64 &count)
{
    const QString digits = text.trimmed();
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    bool ok = false;
    count = digits.toLongLong(&ok);
    if (!ok)
        count = std::numeric_limits<qint64>::max();
    return true;
}

// Why the output cannot hold a picture of this size, or nothing. `what` names it for the user.
QString SizeRefusal(const QString &what, qint64 width, qint64 height)
{
    if (width < 1 || height < 1)
        return QStringLiteral("%1 is too small: at least 1 pixel in each direction").arg(what);
    if (width > kPngMaxSide || height > kPngMaxSide)
        return QStringLiteral("%1 is too large: at most %2 pixels in each direction (PNG's limit)")
            .arg(what)
            .arg(kPngMaxSide);
    if (width * height > TbgraBaseControlEx::MaxBufferPixels)
        return QStringLiteral("%1 is too large: at most %2 pixels in all (the LED's buffer limit)")
            .arg(what)
            .arg(TbgraBaseControlEx::MaxBufferPixels);
    return {};
}

QSize ParseSize(const QString &text)
{
    const QStringList parts = text.toLower().split(u'x');
    qint64 width = 0, height = 0;
    if (parts.size() != 2 || !ParseCount(parts[0], width) || !ParseCount(parts[1], height))
        Fail(QStringLiteral("--size must be WxH with whole numbers, not '%1'").arg(text));
    if (const QString refusal = SizeRefusal(QStringLiteral("--size ") + text, width, height); !refusal.isEmpty())
        Fail(refusal);
    return QSize(int(width), int(height));
}

// Only PNG is written, so a name must not promise another format; "-" and a name without a
// suffix (a device such as /dev/null) get PNG.
bool NamesPng(const QString &output)
{
    const QString suffix = output == QLatin1String("-") ? QString() : QFileInfo(output).suffix();
    return suffix.isEmpty() || suffix.compare(QLatin1String("png"), Qt::CaseInsensitive) == 0;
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
        "socket is written in place; - is standard output. Only PNG is written: a file name must "
        "end in .png or have no suffix. Sizes are at most %1 in each direction (PNG's limit) and "
        "%2 pixels in all (the LED's buffer limit). Any error is one line on standard error and "
        "exit status 2, with no file written.")
                                          .arg(kPngMaxSide)
                                          .arg(TbgraBaseControlEx::MaxBufferPixels));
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
    if (!NamesPng(output))
        Fail(QStringLiteral("-o %1: only PNG is written, so the name must end in .png or have no suffix").arg(output));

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
    // The buffer has device pixels, more than the size when a scale factor applies.
    if (const QSize pixels = led.BufferSize(); pixels != size) {
        const QString what = QStringLiteral("--size %1 (%2x%3 device pixels)")
                                 .arg(parser.value(QStringLiteral("size")))
                                 .arg(pixels.width())
                                 .arg(pixels.height());
        if (const QString refusal = SizeRefusal(what, pixels.width(), pixels.height()); !refusal.isEmpty())
            Fail(refusal);
    }
    led.RenderControl();

    const QImage image = led.BufferImage();
    if (image.isNull())
        Fail(QStringLiteral("cannot render --size %1: not enough memory").arg(parser.value(QStringLiteral("size"))));

    const QByteArray png = EncodePng(image);
    if (png.isEmpty())
        Fail(QStringLiteral("the PNG could not be encoded"));
    if (const QString error = WriteOutputFile(output, png); !error.isEmpty())
        Fail(output == QLatin1String("-") ? QStringLiteral("cannot write standard output: %1").arg(error)
                                          : QStringLiteral("cannot write '%1': %2").arg(output, error));
    return 0;
}
