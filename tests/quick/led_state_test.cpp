// The QML Led's state: `state: 2` with a `stateMap` gives the mapped look, the property signals
// come once per change, and QML's handlers see the int state.

#include "leditem.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>

using namespace LedControl;

namespace {

std::unique_ptr<QObject> Create(QQmlEngine &engine, const QByteArray &qml)
{
    QQmlComponent component(&engine);
    component.setData("import LedControl\n" + qml, QUrl());
    std::unique_ptr<QObject> object(component.create());
    EXPECT_NE(object, nullptr) << component.errorString().toStdString();
    return object;
}

TEST(LedItemState, QmlStateAndMapGiveTheMappedLook)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral(LED_QML_IMPORT_DIR));
    const auto object = Create(engine, R"(Led {
        id: lamp
        property int seen: -1
        stateMap: ({0: {color: "grey", lit: false}, 2: {color: "#ffbf00"}, 3: {color: "red", blinkInterval: 500}})
        state: 2
        onStateChanged: seen = lamp.state
    })");
    auto *led = qobject_cast<LedItem *>(object.get());
    ASSERT_NE(led, nullptr);
    EXPECT_EQ(led->state(), 2);
    EXPECT_EQ(led->color(), QColor(255, 191, 0));
    EXPECT_TRUE(led->active());
    EXPECT_EQ(led->stateMap().Count(), 3);

    QSignalSpy state(led, &LedItem::stateChanged), active(led, &LedItem::activeChanged),
        color(led, &LedItem::colorChanged), blink(led, &LedItem::blinkIntervalChanged);
    led->setProperty("state", 3);
    led->setState(3);
    EXPECT_EQ(led->color(), QColor(Qt::red));
    EXPECT_EQ(led->blinkInterval(), 500);
    EXPECT_EQ(led->property("seen").toInt(), 3);
    EXPECT_EQ(state.count(), 1);
    EXPECT_EQ(color.count(), 1);
    EXPECT_EQ(blink.count(), 1);
    EXPECT_EQ(active.count(), 0);
    led->setState(0);
    EXPECT_FALSE(led->active());
    EXPECT_EQ(led->blinkInterval(), 0);
    EXPECT_EQ(active.count(), 1);
    EXPECT_EQ(state.count(), 2);
}

TEST(LedItemState, AMapQmlCannotReadIsRefused)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral(LED_QML_IMPORT_DIR));
    const auto object = Create(engine, R"(Led { color: "blue"; stateMap: ({1: {color: "no colour"}}); state: 1 })");
    auto *led = qobject_cast<LedItem *>(object.get());
    ASSERT_NE(led, nullptr);
    EXPECT_TRUE(led->stateMap().IsEmpty());
    EXPECT_EQ(led->color(), QColor(Qt::blue));
    EXPECT_EQ(led->state(), 1);
}

} // namespace
