// The QML Led's state: `ledState: 2` with a `stateMap` gives the mapped look, the property
// signals come once per change, and QML's handlers see the int state. Item's own `state` stays
// Item's: QML states and transitions work on a Led. A map QML cannot read is refused whole.

#include "leditem.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>

using namespace LedControl;

namespace {

std::unique_ptr<QObject> Create(QQmlEngine &engine, const QByteArray &qml, QList<QQmlError> *warnings = nullptr)
{
    QQmlComponent component(&engine);
    if (warnings) {
        // This and the connection must be in place before `create()`, which runs
        // `Component.onCompleted` and so may already emit the warnings a test counts.
        engine.setOutputWarningsToStandardError(false);
        QObject::connect(&engine, &QQmlEngine::warnings, &engine,
                         [warnings](const QList<QQmlError> &w) { *warnings += w; });
    }
    component.setData("import QtQuick\nimport LedControl\n" + qml, QUrl(QStringLiteral("file:///led_state_test.qml")));
    std::unique_ptr<QObject> object(component.create());
    EXPECT_NE(object, nullptr) << component.errorString().toStdString();
    return object;
}

TEST(LedItemState, QmlStateAndMapGiveTheMappedLook)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral(LED_QML_IMPORT_DIR));
    // The map is in parentheses because a binding that starts with a bare brace is read as a block
    // of statements. `seen` starts at -1, a state not used here, so a handler that never ran
    // shows.
    const auto object = Create(engine, R"(Led {
        id: lamp
        property int seen: -1
        stateMap: ({0: {color: "grey", active: false}, 2: {color: "#ffbf00"}, 3: {color: "red", blinkInterval: 500, name: "Fault"}})
        ledState: 2
        onLedStateChanged: seen = lamp.ledState
    })");
    auto *led = qobject_cast<LedItem *>(object.get());
    ASSERT_NE(led, nullptr);
    EXPECT_EQ(led->ledState(), 2);
    EXPECT_EQ(led->color(), QColor(255, 191, 0));
    // Entry 2 gives only a colour; an entry without `active` is lit.
    EXPECT_TRUE(led->active());
    EXPECT_EQ(led->stateMap().Count(), 3);
    EXPECT_EQ(led->stateMap().Look(3).Name(), QStringLiteral("Fault"));

    QSignalSpy state(led, &LedItem::ledStateChanged), active(led, &LedItem::activeChanged),
        color(led, &LedItem::colorChanged), blink(led, &LedItem::blinkIntervalChanged);
    // Set first through the meta-object, as QML would, then through the C++ setter with the same
    // value, which must add no signal: hence the counts of 1 below.
    led->setProperty("ledState", 3);
    led->setLedState(3);
    EXPECT_EQ(led->color(), QColor(Qt::red));
    EXPECT_EQ(led->blinkInterval(), 500);
    EXPECT_EQ(led->property("seen").toInt(), 3);
    EXPECT_EQ(state.count(), 1);
    EXPECT_EQ(color.count(), 1);
    EXPECT_EQ(blink.count(), 1);
    EXPECT_EQ(active.count(), 0);
    led->setLedState(0);
    EXPECT_FALSE(led->active());
    // Entry 0 names no interval, so the 500 of state 3 must not linger.
    EXPECT_EQ(led->blinkInterval(), 0);
    EXPECT_EQ(active.count(), 1);
    EXPECT_EQ(state.count(), 2);

    // A state the map lacks: the unknown look, unlit grey, not the previous state's.
    led->setLedState(2);
    led->setLedState(9);
    EXPECT_EQ(led->color(), QColor(128, 128, 128));
    EXPECT_FALSE(led->active());
}

TEST(LedItemState, ItemStatesAndTransitionsStayItems)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral(LED_QML_IMPORT_DIR));
    const auto object = Create(engine, R"(Led {
        color: "lime"
        states: State { name: "alarm"; PropertyChanges { target: lamp; color: "red"; blinkInterval: 500 } }
        transitions: Transition { to: "alarm"; ColorAnimation { duration: 0 } }
        id: lamp
        state: "alarm"
    })");
    auto *led = qobject_cast<LedItem *>(object.get());
    ASSERT_NE(led, nullptr);
    EXPECT_EQ(led->state(), QStringLiteral("alarm"));
    // Read by name as well, since a Led property called `state` would hide Item's from QML while
    // the C++ getter above still gave the string.
    EXPECT_EQ(led->property("state").toString(), QStringLiteral("alarm"));
    EXPECT_EQ(led->color(), QColor(Qt::red));
    EXPECT_EQ(led->blinkInterval(), 500);
    // The empty name is Item's base state. The Transition applies only on the way to `alarm`, so
    // nothing animates here and the old values can be read at once.
    led->setState(QString());
    EXPECT_EQ(led->color(), QColor(Qt::green));
    EXPECT_EQ(led->blinkInterval(), 0);
}

TEST(LedItemState, AMapWithAnythingOffIsRefusedWholeWithFileAndLine)
{
    // Each value is wrong in its own way: a bad colour, a misspelt key, a wrong type, a number out
    // of range. 4294967796 is 2^32 + 500, so cutting it to 32 bits would give a plausible 500.
    for (const QByteArray &bad : {QByteArray("({1: {color: \"no colour\"}})"), QByteArray("({1: {colour: \"red\"}})"),
                                  QByteArray("[1, 2, 3]"), QByteArray("null"), QByteArray("({1: {active: \"no\"}})"),
                                  QByteArray("({1: {blinkInterval: 4294967796}})"), QByteArray("({1: {blinkInterval: NaN}})")}) {
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral(LED_QML_IMPORT_DIR));
        QList<QQmlError> warnings;
        const auto object = Create(engine, "Led { color: \"blue\"; ledState: 1\n stateMap: ({1: {color: \"yellow\"}})\n"
                                           "Component.onCompleted: stateMap = " + bad + " }",
                                   &warnings);
        auto *led = qobject_cast<LedItem *>(object.get());
        ASSERT_NE(led, nullptr);
        EXPECT_EQ(led->stateMap().Count(), 1) << bad.constData();  // the previous map stays
        EXPECT_EQ(led->color(), QColor(Qt::yellow)) << bad.constData();
        ASSERT_EQ(warnings.size(), 1) << bad.constData();
        EXPECT_TRUE(warnings.at(0).description().endsWith(QLatin1String(": map refused"))) << qPrintable(warnings.at(0).toString());
        EXPECT_EQ(warnings.at(0).line(), 3) << qPrintable(warnings.at(0).toString());  // the Led's own line
    }
}

TEST(LedItemState, OnlyAnEmptyMapClears)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral(LED_QML_IMPORT_DIR));
    const auto object = Create(engine, "Led { stateMap: ({1: {color: \"yellow\"}}); Component.onCompleted: stateMap = ({}) }");
    auto *led = qobject_cast<LedItem *>(object.get());
    ASSERT_NE(led, nullptr);
    EXPECT_TRUE(led->stateMap().IsEmpty());
}

} // namespace
