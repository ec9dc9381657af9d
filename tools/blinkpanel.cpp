// blinkpanel: a row of six LEDs in six colours on a dark panel. Four start blinking at 400 ms,
// each at another moment, and blink in step from then on; one stays lit, one unlit.
//
//   blinkpanel                       # shows the panel until closed
//   blinkpanel --frames DIR          # also saves the panel every 100 ms as DIR/frame-NNN.png,
//                                    # 36 frames, then quits (docs/make-blink-gif.sh)
#include "bgraexled.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QPalette>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

constexpr int kBlinkMs = 400;
constexpr int kFrameMs = 100;
constexpr int kFrames = 36;

struct Lamp {
    TColor color;
    int startsBlinkingAtMs;  // -1: steady
    bool lit;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Six LEDs, four of them blinking in step.");
    parser.addHelpOption();
    parser.addOption({"frames", "Save frames into <dir>, then quit.", "dir"});
    parser.process(app);

    QWidget panel;
    panel.setWindowTitle("Blinking in step");
    QPalette palette = panel.palette();
    palette.setColor(QPalette::Window, QColor(48, 48, 52));
    panel.setPalette(palette);
    panel.setAutoFillBackground(true);
    panel.resize(6 * 32 + 8, 40);

    const Lamp lamps[] = {
        {clRed, 0, true},     {clYellow, 250, true}, {clLime, -1, true},
        {clAqua, 900, true},  {clBlue, -1, false},   {clFuchsia, 1500, true},
    };
    int slot = 0;
    for (const Lamp &lamp : lamps) {
        auto *led = new TbgraLedEx(&panel);
        led->setGeometry(8 + slot++ * 32, 8, 24, 24);
        led->SetColor(lamp.color);
        led->SetActive(lamp.lit);
        if (lamp.startsBlinkingAtMs >= 0)
            QTimer::singleShot(lamp.startsBlinkingAtMs, led, [led] { led->SetBlinkInterval(kBlinkMs); });
    }
    panel.show();

    const QString dir = parser.value("frames");
    if (!dir.isEmpty()) {
        if (!QDir().mkpath(dir)) {
            std::fprintf(stderr, "blinkpanel: cannot create '%s'\n", qPrintable(dir));
            return 2;
        }
        auto *frames = new QTimer(&panel);
        int frame = 0;
        QObject::connect(frames, &QTimer::timeout, &panel, [&] {
            panel.grab().save(QDir(dir).filePath(QString("frame-%1.png").arg(frame, 3, 10, QChar('0'))));
            if (++frame == kFrames)
                app.quit();
        });
        frames->start(kFrameMs);
    }
    return app.exec();
}
