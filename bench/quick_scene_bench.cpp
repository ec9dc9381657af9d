// A Qt Quick scene of 10,000 24 x 24 lamps, every one toggled and one frame rendered, against
// what a QML user writes today: Image items switching between two cached pictures, and round
// Rectangle items changing colour. Also a frame with nothing changed, Led against Image. The
// software scene graph renders offscreen, each frame a grab of the whole window.
#include "internals.h"
#include "bench_support.h"
#include "bgrabitmap.h"
#include "leditem.h"
#include "round_robin.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace bench {
namespace {

constexpr int kSceneSide = 24;
constexpr int kSceneColumns = 100;
constexpr int kSceneCount = 10000;

std::unique_ptr<QQuickWindow> MakeWindow()
{
    auto window = std::make_unique<QQuickWindow>();
    window->setColor(QColor(240, 240, 240));
    window->resize(kSceneColumns * kSceneSide, (kSceneCount + kSceneColumns - 1) / kSceneColumns * kSceneSide);
    return window;
}

// Owned and shown by the window's content item.
void Place(QQuickItem *item, QQuickWindow &window, int index)
{
    item->setParent(window.contentItem());
    item->setParentItem(window.contentItem());
    item->setPosition(QPointF(index % kSceneColumns * kSceneSide, index / kSceneColumns * kSceneSide));
    item->setSize(QSizeF(kSceneSide, kSceneSide));
}

// `count` items of a QML snippet in the window, made as QML makes them.
std::vector<QQuickItem *> MakeItems(QQmlEngine &engine, QQuickWindow &window, const QByteArray &qml)
{
    QQmlComponent component(&engine);
    component.setData(qml, QUrl());
    std::vector<QQuickItem *> items;
    for (int i = 0; i < kSceneCount; ++i) {
        auto *item = qobject_cast<QQuickItem *>(component.create());
        if (!item)
            break;
        Place(item, window, i);
        items.push_back(item);
    }
    return items;
}

// The first lamp's centre differs from the window's colour when the frame shows lamps.
bool LampVisible(QQuickWindow &window)
{
    const QImage frame = window.grabWindow();
    return !frame.isNull() && frame.pixelColor(kSceneSide / 2, kSceneSide / 2) != window.color();
}

void QuickSceneFrames(benchmark::State &state)
{
    QTemporaryDir pictures;
    const QSize side(kSceneSide, kSceneSide);
    const QString litFile = pictures.filePath("lit.png");
    const QString unlitFile = pictures.filePath("unlit.png");
    PremultipliedCopy(BufferOf(*MakeLed(side, ledRound, LampState::LitGlow))).save(litFile);
    PremultipliedCopy(BufferOf(*MakeLed(side, ledRound, LampState::Unlit))).save(unlitFile);
    const QUrl lit = QUrl::fromLocalFile(litFile);
    const QUrl unlit = QUrl::fromLocalFile(unlitFile);

    QQmlEngine engine;
    auto ledWindow = MakeWindow();
    std::vector<LedItem *> leds;
    for (int i = 0; i < kSceneCount; ++i) {
        auto *led = new LedItem;
        Place(led, *ledWindow, i);
        leds.push_back(led);
    }
    auto imageWindow = MakeWindow();
    const std::vector<QQuickItem *> images = MakeItems(
        engine, *imageWindow, "import QtQuick\nImage { source: \"" + lit.toEncoded() + "\" }");
    auto rectWindow = MakeWindow();
    const std::vector<QQuickItem *> rects
        = MakeItems(engine, *rectWindow, "import QtQuick\nRectangle { radius: 12; color: \"lime\" }");
    for (QQuickWindow *window : {ledWindow.get(), imageWindow.get(), rectWindow.get()})
        window->show();

    bool imagesLit = true;
    bool rectsLit = true;
    auto ledFrame = [&] {
        for (LedItem *led : leds)
            led->setActive(!led->active());
        ledWindow->grabWindow();
    };
    auto imageFrame = [&] {
        imagesLit = !imagesLit;
        for (QQuickItem *image : images)
            image->setProperty("source", imagesLit ? lit : unlit);
        imageWindow->grabWindow();
    };
    auto rectFrame = [&] {
        rectsLit = !rectsLit;
        for (QQuickItem *rect : rects)
            rect->setProperty("color", rectsLit ? QColor(0, 255, 0) : QColor(0, 100, 0));
        rectWindow->grabWindow();
    };
    auto ledStill = [&] { ledWindow->grabWindow(); };
    auto imageStill = [&] { imageWindow->grabWindow(); };
    for (int warmUp = 0; warmUp < 2; ++warmUp) {
        ledFrame();
        imageFrame();
        rectFrame();
    }
    if (int(images.size()) != kSceneCount || int(rects.size()) != kSceneCount || !LampVisible(*ledWindow)
        || !LampVisible(*imageWindow) || !LampVisible(*rectWindow))
        state.SkipWithError("a scene shows no lamp");

    RoundRobin tasks({{"leds", ledFrame},
                      {"images", imageFrame},
                      {"rects", rectFrame},
                      {"leds_still", ledStill},
                      {"images_still", imageStill}});
    for (auto _ : state)
        tasks.Round();
    tasks.ReportTimes(state);
    tasks.ReportRatio(state, "leds", "images");
    tasks.ReportRatio(state, "leds", "rects");
    tasks.ReportRatio(state, "leds_still", "images_still");
}

} // namespace

void RegisterQuickBenchmarks()
{
    // Before any window: Qt Quick draws with its software renderer, as the tests do.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    benchmark::RegisterBenchmark("QuickScene/10000", QuickSceneFrames)->Unit(benchmark::kMillisecond);
}

} // namespace bench
