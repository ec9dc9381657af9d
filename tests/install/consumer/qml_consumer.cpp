// A QML program using the installed module and nothing else of the package: a plain
// QGuiApplication loads `import LedControl; Led { }` from the import path the package names,
// shows it, and checks the red lamp is drawn over the blue window.
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <cstdio>
#include <memory>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral(LEDCONTROL_QML_IMPORT_PATH));
    QQmlComponent component(&engine);
    component.setData("import LedControl\nLed { x: 8; y: 8; color: \"red\" }", QUrl());
    std::unique_ptr<QObject> object(component.create());
    auto *led = qobject_cast<QQuickItem *>(object.get());
    if (!led) {
        std::fprintf(stderr, "cannot create a Led: %s\n", qPrintable(component.errorString()));
        return 1;
    }

    QQuickWindow window;
    window.setColor(Qt::blue);
    window.resize(40, 40);
    led->setParentItem(window.contentItem());
    window.show();
    const QImage frame = window.grabWindow();
    const qreal ratio = window.effectiveDevicePixelRatio();
    const QColor centre = frame.pixelColor(QPoint(20, 20) * ratio);
    if (led->width() != 24 || centre.red() < 200 || centre.blue() > 100) {
        std::fprintf(stderr, "unexpected Led: width %g, centre %s\n", led->width(), qPrintable(centre.name()));
        return 1;
    }
    return 0;
}
