// The Led type from QML, in a program that never made a QApplication: a file using every
// property loads without a single warning, QML sees every signal, and the lamp is drawn.

// A QGuiApplication program: QtTest's mouse helpers must not take the application for a
// QApplication, which they do when the widgets module is linked (as it is, through ledcontrol).
#undef QT_WIDGETS_LIB
#include "quick_scene.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickView>
#include <gtest/gtest.h>

#include <memory>

namespace {

QStringList &Messages()
{
    static QStringList messages;
    return messages;
}

void Collect(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        Messages().append(message);
}

class LedQml : public testing::Test {
protected:
    void SetUp() override
    {
        Messages().clear();
        previous_ = qInstallMessageHandler(&Collect);
        view_.engine()->addImportPath(QStringLiteral(LED_QML_IMPORT_DIR));
        view_.setColor(kSceneBackground);
        view_.setSource(QUrl::fromLocalFile(QStringLiteral(LED_TEST_QML_DIR "/every_property.qml")));
    }
    void TearDown() override { qInstallMessageHandler(previous_); }

    QQuickView view_;
    QtMessageHandler previous_ = nullptr;
};

TEST_F(LedQml, EveryPropertyLoadsWithoutWarnings)
{
    ASSERT_EQ(view_.status(), QQuickView::Ready) << Messages().join('\n').toStdString();
    auto *led = view_.rootObject()->findChild<LedItem *>("led");
    ASSERT_NE(led, nullptr);
    EXPECT_FALSE(led->active());
    EXPECT_EQ(led->ledType(), LedControl::Square);
    EXPECT_FALSE(led->bright());
    EXPECT_FALSE(led->reflection());
    EXPECT_EQ(led->color(), QColor(0, 255, 255));
    EXPECT_EQ(led->blinkInterval(), 500);
    EXPECT_EQ(led->unlitBrightness(), 40);
    EXPECT_TRUE(led->readableUnlit());
    view_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view_));
    view_.grabWindow();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join('\n').toStdString();
}

TEST_F(LedQml, QmlHandlersSeeEverySignal)
{
    auto *led = view_.rootObject()->findChild<LedItem *>("led");
    ASSERT_NE(led, nullptr);
    led->setActive(true);
    led->setLedType(LedControl::Round);
    led->setBright(true);
    led->setReflection(true);
    led->setColor(Qt::red);
    led->setBlinkInterval(0);
    led->setUnlitBrightness(20);
    led->setReadableUnlit(false);
    EXPECT_EQ(led->property("changes").toInt(), 8);
    view_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view_));
    QTest::mouseClick(&view_, Qt::LeftButton, {}, QPoint(50, 15));
    EXPECT_EQ(led->property("clicks").toInt(), 1);
}

// No QApplication, no widget: the lamp is drawn all the same (a widget would abort here).
TEST_F(LedQml, DrawsInAPlainGuiApplication)
{
    ASSERT_FALSE(QCoreApplication::instance()->inherits("QApplication"));
    view_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view_));
    const QImage grab = view_.grabWindow().convertToFormat(QImage::Format_ARGB32);
    const qreal ratio = view_.effectiveDevicePixelRatio();
    // The unlit aqua bar's middle, and a spot beside it.
    EXPECT_NE(QColor(grab.pixel(QPoint(54, 16) * ratio)), kSceneBackground);
    EXPECT_EQ(QColor(grab.pixel(QPoint(150, 16) * ratio)), kSceneBackground);
}

// Screen readers see a check box named "LED" unless QML names it, checked while lit, read-only
// unless QML handles its clicks or lets it take the focus, described as a lamp in words; nothing
// but `import LedControl` is needed.
TEST(LedQmlAccessibility, IsACheckBoxDescribedInWords)
{
    struct Case {
        const char *qml;
        const char *name;
        const char *description;
        bool interactive;
    };
    const Case cases[] = {
        {"Led { }", "LED", "green round lamp", false},
        {"Led { onClicked: toggle() }", "LED", "green round lamp", true},
        {"Led { activeFocusOnTab: true }", "LED", "green round lamp", true},
        {"Led { Accessible.name: 'Alarm'; color: 'red'; ledType: Led.Square; blinkInterval: 400 }", "Alarm",
         "red square lamp, blinking", false},
        {"Led { Accessible.description: 'Mains power'; color: 'aqua' }", "LED", "Mains power", false},
    };
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral(LED_QML_IMPORT_DIR));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.qml);
        QQmlComponent component(&engine);
        component.setData(QByteArray("import LedControl\n") + c.qml, QUrl());
        const std::unique_ptr<QObject> object(component.create());
        auto *led = qobject_cast<LedItem *>(object.get());
        ASSERT_NE(led, nullptr) << component.errorString().toStdString();
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(led);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->role(), QAccessible::CheckBox);
        EXPECT_EQ(face->text(QAccessible::Name), c.name);
        for (bool active : {true, false}) {
            led->setActive(active);
            EXPECT_TRUE(face->state().checkable);
            EXPECT_EQ(bool(face->state().checked), active);
            EXPECT_EQ(bool(face->state().readOnly), !c.interactive);
            EXPECT_EQ(bool(face->state().focusable), c.interactive);
            // "blinking" only while it blinks: lit.
            QString description = QString::fromUtf8(c.description);
            if (!active)
                description.remove(QStringLiteral(", blinking"));
            EXPECT_EQ(face->text(QAccessible::Description), description);
        }
        ASSERT_NE(face->actionInterface(), nullptr);
        EXPECT_EQ(face->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()),
                  c.interactive);
    }
}

TEST_F(LedQml, AnAccessibleNameFromQmlWinsAndItsClickHandlerMakesItInteractive)
{
    auto *led = view_.rootObject()->findChild<LedItem *>("led");
    ASSERT_NE(led, nullptr);
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(led);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->text(QAccessible::Name), "Power");
    EXPECT_EQ(face->role(), QAccessible::CheckBox);
    EXPECT_FALSE(face->state().checked);
    EXPECT_FALSE(face->state().readOnly);
    EXPECT_EQ(face->text(QAccessible::Description), "cyan square lamp");  // unlit: not blinking
    // Pressing is a click: QML's handler runs.
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(led->property("clicks").toInt(), 1);
}

} // namespace

// A clickable Led is a control of the keyboard, as a check box is: Tab reaches it (and an Led
// the application lets take the focus), Tab passes by a plain lamp and one the application kept
// out of the chain, Space clicks the one with the focus, and screen readers hear it focused.
TEST(LedQmlKeyboard, TabReachesClickableLedsAndSpaceClicksThem)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral(LED_QML_IMPORT_DIR));
    QQuickWindow window;
    window.resize(200, 60);
    QQmlComponent component(&engine);
    component.setData(R"(
import QtQuick
import LedControl
Row {
    Led { objectName: "switch"; property int clicks: 0; onClicked: { clicks++; toggle() } }
    Led { objectName: "plain" }
    Led { objectName: "focusable"; activeFocusOnTab: true }
    Led { objectName: "kept"; onClicked: toggle(); Component.onCompleted: activeFocusOnTab = false }
}
)", QUrl());
    std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem *>(component.create()));
    ASSERT_NE(root, nullptr) << component.errorString().toStdString();
    root->setParentItem(window.contentItem());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto *clickable = root->findChild<LedItem *>("switch");
    auto *focusable = root->findChild<LedItem *>("focusable");
    auto *kept = root->findChild<LedItem *>("kept");
    ASSERT_TRUE(clickable && focusable && kept);
    EXPECT_TRUE(clickable->activeFocusOnTab());
    EXPECT_FALSE(kept->activeFocusOnTab());
    EXPECT_FALSE(root->findChild<LedItem *>("plain")->activeFocusOnTab());

    QStringList visited;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(&window, Qt::Key_Tab);
        visited << (window.activeFocusItem() ? window.activeFocusItem()->objectName() : QStringLiteral("<none>"));
    }
    EXPECT_EQ(visited, QStringList({"switch", "focusable", "switch", "focusable"}));

    QTest::keyClick(&window, Qt::Key_Tab);
    ASSERT_EQ(window.activeFocusItem(), clickable);
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(clickable);
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(face->state().focusable);
    EXPECT_TRUE(face->state().focused);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(focusable)->state().focused);

    QTest::keyClick(&window, Qt::Key_Space);
    EXPECT_EQ(clickable->property("clicks").toInt(), 1);
    EXPECT_FALSE(clickable->active());
    // The widget's click keys: Return, Enter and Select too, but not with a modifier.
    QTest::keyClick(&window, Qt::Key_Return);
    QTest::keyClick(&window, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(&window, Qt::Key_Select);
    QTest::keyClick(&window, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(clickable->property("clicks").toInt(), 4);
    QTest::keyClick(&window, Qt::Key_Tab);
    QTest::keyClick(&window, Qt::Key_Space);  // a lamp that only takes the focus has no click
    EXPECT_TRUE(focusable->active());
}
