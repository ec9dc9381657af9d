// ledrender: renders one LED off-screen and writes its buffer, pixel for pixel, as a PNG.

#include "bgraexled.h"
#include "bitmapimage.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QImage>
#include <QSaveFile>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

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

// Writes through a temporary file renamed into place only when complete; on failure returns why
// and leaves nothing behind (the temporary file goes with `file` before the caller exits).
QString WritePng(const QImage &image, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (!image.save(&file, "PNG"))
        return file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("the PNG could not be encoded");
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace

int main(int argc, char *argv[])
{
    // No display needed: render on Qt's offscreen platform unless the caller chose another.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qtDefaultHandler = qInstallMessageHandler(QuietQtMessages);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ledrender"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Renders an LED indicator off-screen and writes its buffer as an 8-bit RGBA PNG with "
        "straight alpha. Defaults are the control's own: 24x24, round, lit, bright, highlight, clLime."));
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
        {{QStringLiteral("o"), QStringLiteral("output")}, QStringLiteral("PNG file to write."),
         QStringLiteral("FILE.png")},
    });
    if (!parser.parse(QApplication::arguments()))
        Fail(parser.errorText());
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);
    if (!parser.positionalArguments().isEmpty())
        Fail(QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()));
    if (!parser.isSet(QStringLiteral("output")))
        Fail(QStringLiteral("no output file given (-o FILE.png)"));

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
    const QImage image = BitmapImageView(buffer);

    const QString output = parser.value(QStringLiteral("output"));
    const QString error = WritePng(image, output);
    if (!error.isEmpty())
        Fail(QStringLiteral("cannot write '%1': %2").arg(output, error));
    return 0;
}
