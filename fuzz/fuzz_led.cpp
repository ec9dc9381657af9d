// Fuzzes the LED control: an arbitrary sequence of property changes, resizes (0 and 1 pixel
// included, up to Qt's maximum), moves, batch updates in any order, debug on and off,
// reparenting, hostile change handlers and paints, on the offscreen platform.

#include "internals.h"
#include "bgraexled.h"
#include "bgrabitmap.h"
#include "fuzz_application.h"
#include "fuzz_input.h"
#include "ledlookcache_p.h"

#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace LedControl;

namespace {

// Renders this large take long without reaching other code than smaller ones, so the harness
// skips them; sizes past the buffer limit are cheap (nothing is rendered) and stay in.
constexpr qint64 kMaxFuzzPixels = qint64(1) << 18;

void Require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

int Extent(FuzzInput &in)
{
    static constexpr int kExtents[] = {0, 1, 2, 3, 5, 7, 8, 24, 88, 10000, 8000, 65535, QWIDGETSIZE_MAX};
    const std::uint8_t kind = in.Byte();
    if (kind & 1)
        return kExtents[(kind >> 1) % std::size(kExtents)];
    return kind >> 1;  // 0 .. 127
}

bool Renderable(QSize size)
{
    const qint64 pixels = qint64(size.width()) * size.height();
    return pixels <= kMaxFuzzPixels || pixels > TbgraLedEx::MaxBufferPixels;
}

// What an OnChange handler may do to the control that called it.
enum class Handler { None, ForceActive, SetColor, Resize, BeginUpdate, Count };
// What an OnPaint handler may do in the middle of the control's paint.
enum class PaintHandler { None, PaintAgain, Toggle, DeleteLater, Count };

struct Scene {
    QWidget panelA;
    QWidget panelB;
    QPointer<TbgraLedEx> led;
    Handler handler = Handler::None;

    Scene()
    {
        panelA.resize(64, 48);
        panelB.resize(40, 40);
        panelA.setAutoFillBackground(true);
        panelA.show();
    }

    void NewLed(FuzzInput &in)
    {
        delete led;
        led = new TbgraLedEx(&panelA);
        handler = Handler(in.Byte() % int(Handler::Count));
        const int size = in.Byte() % 40;
        const TColor color = TColor::FromValue(in.Raw<quint32>());
        QObject::connect(led, &TbgraLedEx::OnChange, led, [this, size, color](TbgraLedEx *sender) {
            switch (handler) {
            case Handler::ForceActive: sender->SetActive(true); break;
            case Handler::SetColor: sender->SetColor(color); break;
            case Handler::Resize: sender->resize(size, size); break;
            case Handler::BeginUpdate: sender->BeginUpdate(); break;
            default: break;
            }
        });
        const auto paintHandler = PaintHandler(in.Byte() % int(PaintHandler::Count));
        // The connection ends with the control, so `self` is alive whenever the handler runs.
        QObject::connect(led, &TbgraBaseControlEx::OnPaint, led, [paintHandler, self = led.data()](QPainter *) {
            // The nested paint of PaintAgain must not start a third.
            static int depth = 0;
            if (depth > 0)
                return;
            ++depth;
            switch (paintHandler) {
            case PaintHandler::PaintAgain: {
                // Into a small image: grab() of a huge control would allocate its whole size.
                QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
                self->render(&image, QPoint(), QRegion(0, 0, 16, 16));
                break;
            }
            case PaintHandler::Toggle: self->toggle(); break;
            case PaintHandler::DeleteLater: self->deleteLater(); break;
            default: break;
            }
            --depth;
        });
        led->show();
    }
};

void CheckBuffer(const TbgraLedEx &led)
{
    const QSize size = led.BufferSize();
    const TBGRABitmap &buffer = BufferOf(led);
    if (size.isEmpty() || qint64(size.width()) * size.height() > TbgraLedEx::MaxBufferPixels)
        Require(buffer.Empty(), "an empty or oversized control renders an empty buffer");
    else
        Require(buffer.Width() == size.width() && buffer.Height() == size.height(),
                "a render sizes the buffer to the control");
}

void Step(FuzzInput &in, Scene &scene)
{
    TbgraLedEx &led = *scene.led;
    const std::uint8_t op = in.Byte();
    switch (op % 20) {
    case 0: {
        const bool v = in.Bool();
        led.SetActive(v);
        Require(led.Active() == v || scene.handler == Handler::ForceActive, "Active reads back");
        break;
    }
    case 1: led.SetBright(in.Bool()); break;
    case 2: led.SetReflection(in.Bool()); break;
    case 3: led.SetBgraLedType(in.Bool() ? ledSquare : ledRound); break;
    case 4: {
        const TColor c = TColor::FromValue(in.Raw<quint32>());
        const bool change = c != led.Color();
        led.SetColor(c);
        const bool handlerColours = scene.handler == Handler::SetColor;
        Require(led.Color() == c || handlerColours, "Color reads back");
        Require(!change || !led.ParentColor() || handlerColours, "an explicit new colour ends ParentColor");
        break;
    }
    case 5: led.SetDebug(in.Bool()); break;
    case 6: led.SetParentColor(in.Bool()); break;
    case 7: {
        const QSize size(Extent(in), Extent(in));
        if (Renderable(size))
            led.resize(size);
        break;
    }
    case 8: led.move(in.Int() % 100000, in.Int() % 100000); break;
    case 9: led.BeginUpdate(); break;
    case 10: led.EndUpdate(); break;
    case 11:
        if (Renderable(led.BufferSize())) {
            led.Redraw();
            CheckBuffer(led);
        }
        break;
    case 12: {
        // Paint the whole panel (the control composited onto it), or the control alone.
        if (in.Bool()) {
            QImage image = scene.panelA.grab().toImage();
            Require(!image.isNull(), "the panel can be grabbed");
        } else {
            QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            led.render(&image, QPoint(), QRegion(0, 0, 32, 32));
        }
        break;
    }
    case 13: {
        QWidget &to = in.Bool() ? scene.panelB : scene.panelA;
        led.setParent(&to);
        led.show();
        break;
    }
    case 14: {
        // A palette change that a ParentColor control follows.
        QPalette p = scene.panelA.palette();
        p.setColor(QPalette::Window, QColor::fromRgb(in.Raw<QRgb>()));
        scene.panelA.setPalette(p);
        break;
    }
    case 15:
        // Deferred deletes (a handler's deleteLater) and posted paints happen here.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        break;
    case 16: led.setVisible(!led.isVisible()); break;
    case 17: {
        // A Qt colour by name: taken when opaque, refused (nothing changes) otherwise.
        const QColor c = QColor::fromRgba(in.Raw<QRgb>());
        const TColor before = led.Color();
        const bool taken = led.setProperty("Color", c);
        Require(taken == (c.alpha() == 255), "only an opaque colour is taken");
        Require(taken || led.Color() == before || scene.handler == Handler::SetColor, "a refused colour changes nothing");
        break;
    }
    case 18: {
        // Any number as the shape by name: only the enumeration's values are taken.
        const int shape = in.Int();
        led.setProperty("LedType", shape);
        Require(led.LedType() == ledRound || led.LedType() == ledSquare, "the shape stays one of its values");
        break;
    }
    default:
        scene.NewLed(in);
        break;
    }
    if (!scene.led)
        scene.NewLed(in);
    Require(scene.led->UpdateCount() >= 0, "the update count never goes negative");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Quiet: Qt reports a nested paint as a recursive repaint, once per input.
    StartQuietApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput in(data, size);
    Scene scene;
    scene.NewLed(in);
    for (int steps = 0; steps < 40 && !in.Done(); ++steps)
        Step(in, scene);
    // Deferred deletes and posted paints of this input are handled before the next one, and
    // the shared store of rendered looks is emptied, so every input starts from the same state
    // and a finding replays on its own.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    LedLookCache::Instance().Clear();
    return 0;
}
