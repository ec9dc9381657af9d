// An unlit lamp on light and dark windows: readableUnlit keeps every unlit lamp at 3:1 contrast
// (WCAG 2) against the window of Fusion's light palette and of a dark one; unlitBrightness sets
// how much of its colour an unlit lamp shows; the defaults keep today's pixels.

#include "bgraexled.h"
#include "bgraexutils_p.h"
#include "unlitbody_p.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <gtest/gtest.h>

#include <iostream>
#include <memory>

using namespace LedControl;

namespace {

QPalette LightFusion()
{
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return fusion->standardPalette();
}

// The dark palette applications give Fusion (Qt ships none): a window of #353535.
QPalette DarkFusion()
{
    QPalette dark = LightFusion();
    dark.setColor(QPalette::Window, QColor(53, 53, 53));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(35, 35, 35));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, QColor(53, 53, 53));
    dark.setColor(QPalette::ButtonText, Qt::white);
    return dark;
}

// Every hue a lamp is named by, the status lamps' colours among them.
const QColor kLampColours[] = {
    QColor(255, 0, 0),   QColor(0, 255, 0),     QColor(0, 0, 255),   QColor(255, 191, 0), QColor(128, 128, 128),
    QColor(255, 255, 0), QColor(0, 255, 255),   QColor(255, 0, 255), QColor(30, 144, 255), QColor(255, 165, 0),
    QColor(255, 255, 255), QColor(0, 0, 0),     QColor(128, 0, 128), QColor(165, 42, 42),
};

// The unlit lamp as the window shows it: its buffer over the window colour.
QImage Shown(TbgraLedEx &led)
{
    led.RenderControl();
    QImage shown(led.BufferImage().size(), QImage::Format_ARGB32_Premultiplied);
    shown.fill(led.palette().color(QPalette::Window));
    QPainter(&shown).drawImage(0, 0, led.BufferImage());
    return shown.convertToFormat(QImage::Format_RGB32);
}

// The body's colour: its centre, below where the highlight fades out.
QRgb Body(const QImage &shown)
{
    return shown.pixel(shown.width() / 2, shown.height() / 2);
}

struct Lamp {
    explicit Lamp(const QPalette &palette, const QColor &colour, QSize size = QSize(24, 24))
    {
        led.setPalette(palette);
        led.resize(size);
        led.setColor(colour);
        led.setActive(false);
    }
    TbgraLedEx led;
};

struct PaletteCase {
    const char *name;
    QPalette (*palette)();
};

class UnlitContrast : public testing::TestWithParam<PaletteCase> {};

TEST_P(UnlitContrast, ReadableUnlitLampsKeepThreeToOneAgainstTheWindow)
{
    const QPalette palette = GetParam().palette();
    const QRgb window = palette.color(QPalette::Window).rgb();
    double lowest = 21, lowestBefore = 21;
    for (const QColor &colour : kLampColours) {
        for (const QSize size : {QSize(24, 24), QSize(88, 12), QSize(32, 32)}) {
            Lamp lamp(palette, colour, size);
            const double before = ContrastRatio(Body(Shown(lamp.led)), window);
            lamp.led.setReadableUnlit(true);
            const double after = ContrastRatio(Body(Shown(lamp.led)), window);
            EXPECT_GE(after, 3.0) << qPrintable(colour.name()) << " " << size.width() << "x" << size.height();
            if (before >= 3.0) {  // a lamp that reads already is left as it is
                EXPECT_DOUBLE_EQ(after, before) << qPrintable(colour.name());
            }
            lowest = std::min(lowest, after);
            lowestBefore = std::min(lowestBefore, before);
        }
    }
    std::cout << GetParam().name << " window " << qPrintable(QColor(window).name()) << ": lowest unlit contrast "
              << lowestBefore << ":1 by default, " << lowest << ":1 readable\n";
}

INSTANTIATE_TEST_SUITE_P(FusionPalettes, UnlitContrast,
                         testing::Values(PaletteCase{"light", LightFusion}, PaletteCase{"dark", DarkFusion}),
                         [](const auto &info) { return std::string(info.param.name); });

// Without readableUnlit, today's dark lamps lose against a dark window: what the setting is for.
TEST(UnlitContrastDefault, TodaysUnlitLampsFadeIntoADarkWindow)
{
    for (const QColor &colour : {QColor(255, 0, 0), QColor(0, 0, 255), QColor(128, 128, 128)}) {
        Lamp lamp(DarkFusion(), colour);
        EXPECT_LT(ContrastRatio(Body(Shown(lamp.led)), DarkFusion().color(QPalette::Window).rgb()), 3.0)
            << qPrintable(colour.name());
    }
}

TEST(UnlitBrightness, IsTheShareOfTheColourTheBodyShowsAndTheDefaultIsTodays)
{
    const QColor colour(200, 100, 50);
    Lamp lamp(LightFusion(), colour);
    EXPECT_EQ(lamp.led.unlitBrightness(), 20);
    EXPECT_FALSE(lamp.led.readableUnlit());
    const QImage byDefault = Shown(lamp.led);
    // Today's unlit body: the colour darkened by 80 percent.
    const TBGRAPixel today = Darken(TBGRAPixel{200, 100, 50, 255}, 80);
    EXPECT_EQ(Body(byDefault), qRgb(today.red, today.green, today.blue));

    struct Case {
        int percent;
        QRgb body;
    } const cases[] = {{0, qRgb(0, 0, 0)}, {60, qRgb(120, 60, 30)}, {100, qRgb(200, 100, 50)}, {20, Body(byDefault)}};
    for (const Case &c : cases) {
        lamp.led.setUnlitBrightness(c.percent);
        EXPECT_EQ(lamp.led.unlitBrightness(), c.percent);
        EXPECT_EQ(Body(Shown(lamp.led)), c.body) << c.percent;
    }
    EXPECT_EQ(Shown(lamp.led), byDefault) << "back at 20, today's pixels";

    // A lit lamp does not show its unlit brightness.
    lamp.led.setActive(true);
    const QImage lit = Shown(lamp.led);
    lamp.led.setUnlitBrightness(90);
    EXPECT_EQ(Shown(lamp.led), lit);
}

TEST(UnlitBody, BrightnessPastTheColourMixesInWhiteAndReadableFindsTheNearest)
{
    const TBGRAPixel blue{0, 0, 255, 255};
    EXPECT_EQ(UnlitBodyColor(blue, 100).blue, 255);
    const TBGRAPixel half = UnlitBodyColor(blue, 150);
    EXPECT_EQ((int(half.red) << 16) | (half.green << 8) | half.blue, (128 << 16) | (128 << 8) | 255);
    const TBGRAPixel white = UnlitBodyColor(blue, 200);
    EXPECT_EQ(white.red + white.green + white.blue, 3 * 255);

    const QRgb darkWindow = qRgb(53, 53, 53), lightWindow = qRgb(239, 239, 239);
    for (const QRgb window : {darkWindow, lightWindow}) {
        for (const QColor &colour : kLampColours) {
            const TBGRAPixel c{quint8(colour.red()), quint8(colour.green()), quint8(colour.blue()), 255};
            const int level = ReadableUnlitBrightness(c, 20, window);
            const auto contrast = [&](int l) {
                const TBGRAPixel body = UnlitBodyColor(c, l);
                return ContrastRatio(qRgb(body.red, body.green, body.blue), window);
            };
            EXPECT_GE(contrast(level), 3.0) << qPrintable(colour.name());
            // The nearest such brightness: one step nearer to 20 no longer reads.
            if (level != 20) {
                EXPECT_LT(contrast(level > 20 ? level - 1 : level + 1), 3.0) << qPrintable(colour.name());
            }
        }
    }
    EXPECT_NEAR(ContrastRatio(qRgb(0, 0, 0), qRgb(255, 255, 255)), 21.0, 1e-9);
}

TEST(UnlitBrightness, RefusesWhatIsNoPercentageOnce)
{
    Lamp lamp(LightFusion(), Qt::red);
    lamp.led.setUnlitBrightness(40);
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &m) {
        if (type == QtWarningMsg)
            warnings.append(m);
    });
    int changes = 0;
    QObject::connect(&lamp.led, &TbgraLedEx::unlitBrightnessChanged, [&changes] { ++changes; });
    for (int refused : {-1, 101, 1000})
        lamp.led.setUnlitBrightness(refused);
    lamp.led.setUnlitBrightness(40);
    qInstallMessageHandler(previous);
    EXPECT_EQ(lamp.led.unlitBrightness(), 40);
    EXPECT_EQ(changes, 0);
    ASSERT_EQ(warnings.size(), 3);
    EXPECT_TRUE(warnings.at(1).contains(QLatin1String("101 is not an unlit brightness"))) << qPrintable(warnings.at(1));
}

} // namespace
