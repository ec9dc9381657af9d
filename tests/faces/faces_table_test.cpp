// One table of behaviours (cases.json) fed to the widget and to the QML Led: the same stored
// values, the same refusals in the same words, the same pixels. The Python face runs the same
// table in tests/python/test_faces.py.
#include "bgraexled.h"
#include "caught_warnings.h"
#include "clock_hooks.h"
#include "leddelegate.h"
#include "ledicon.h"
#include "leditem.h"
#include "quick_scene.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace {

QJsonObject Table()
{
    QFile file(QStringLiteral(LED_FACES_TABLE));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// A value as the table writes it: a colour is a QColor (QColor's names, "#aarrggbb" for a
// translucent one, "" for an invalid one); a map or list is what a script would give.
QVariant Written(const QString &property, const QJsonValue &value)
{
    if (property == QLatin1String("color"))
        return value.toString().isEmpty() ? QColor() : QColor(value.toString());
    return value.toVariant();
}

// A stored value as the table writes it, for comparison; a map by its states.
QJsonValue Stored(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QColor>())
        return value.value<QColor>().name();
    if (value.metaType() == QMetaType::fromType<bool>())
        return value.toBool();
    if (value.metaType() == QMetaType::fromType<QVariantMap>())
        return QStringList(value.toMap().keys()).join(QLatin1Char(','));
    return value.toInt();
}

// The lamp's device pixels over the scene's background, as a window shows them.
QImage OverBackground(const QImage &straight)
{
    QImage shown(straight.size(), QImage::Format_ARGB32_Premultiplied);
    shown.fill(kSceneBackground);
    QPainter(&shown).drawImage(0, 0, straight);
    return shown.convertToFormat(QImage::Format_ARGB32);
}

TEST(FacesTable, EveryFaceStoresRefusesAndDrawsAlike)
{
    const QJsonObject table = Table();
    const QJsonArray cases = table.value(QStringLiteral("cases")).toArray();
    ASSERT_GT(cases.size(), 0) << "no table at " << LED_FACES_TABLE;
    const QJsonObject widgetNames = table.value(QStringLiteral("properties")).toObject().value(QStringLiteral("widget")).toObject();
    const QJsonObject itemNames = table.value(QStringLiteral("properties")).toObject().value(QStringLiteral("item")).toObject();
    // A blinking lamp shows the phase of one time, on every face.
    LedControl::ClockHooks().SetTimeSource([] { return qint64(0); });
    const QtMessageHandler previous = qInstallMessageHandler(KeepWarnings);

    for (const QJsonValue &entry : cases) {
        const QJsonObject c = entry.toObject();
        const QString property = c.value(QStringLiteral("property")).toString();
        SCOPED_TRACE(c.value(QStringLiteral("name")).toString().toStdString());
        const QByteArray widgetName = widgetNames.value(property).toString().toLatin1();
        const QByteArray itemName = itemNames.value(property).toString().toLatin1();
        const bool refused = c.contains(QStringLiteral("refused"));

        TbgraLedEx widget;
        QuickScene scene(QSize(40, 40));
        LedItem *item = scene.AddLed(QRectF(8, 8, 24, 24));
        // The setup, in the table's order (a map before a state).
        const QJsonObject setup = c.value(QStringLiteral("setup")).toObject();
        for (const QString &key : {QStringLiteral("color"), QStringLiteral("stateMap"), QStringLiteral("ledState")}) {
            if (!setup.contains(key))
                continue;
            widget.setProperty(widgetNames.value(key).toString().toLatin1(), Written(key, setup.value(key)));
            item->setProperty(itemNames.value(key).toString().toLatin1(), Written(key, setup.value(key)));
        }
        const QVariant before = widget.property(widgetName);

        const QVariant written = Written(property, c.value(QStringLiteral("value")));
        Warnings().clear();
        widget.setProperty(widgetName, written);
        const QStringList widgetWarnings = Warnings();
        Warnings().clear();
        item->setProperty(itemName, written);
        const QStringList itemWarnings = Warnings();

        const QJsonValue expected = refused ? Stored(before) : c.value(QStringLiteral("stored"));
        EXPECT_EQ(Stored(widget.property(widgetName)), expected) << "widget";
        EXPECT_EQ(Stored(item->property(itemName)), expected) << "item";
        for (const QStringList &warnings : {widgetWarnings, itemWarnings}) {
            ASSERT_EQ(warnings.size(), refused ? 1 : 0) << warnings.join('\n').toStdString();
            if (refused) {
                EXPECT_TRUE(warnings.front().contains(c.value(QStringLiteral("refused")).toString()))
                    << warnings.front().toStdString();
            }
        }
        // Each face's reasons read the same, whatever the channel adds around them.
        if (refused) {
            EXPECT_TRUE(itemWarnings.front().endsWith(widgetWarnings.front().section(QStringLiteral(": "), 1)));
        }

        // What the lamp shows after it, on both faces.
        const QJsonObject shows = c.value(QStringLiteral("shows")).toObject();
        for (auto it = shows.begin(); it != shows.end(); ++it) {
            EXPECT_EQ(Stored(widget.property(widgetNames.value(it.key()).toString().toLatin1())), it.value())
                << "widget shows " << it.key().toStdString();
            EXPECT_EQ(Stored(item->property(itemNames.value(it.key()).toString().toLatin1())), it.value())
                << "item shows " << it.key().toStdString();
        }

        // The delegate and the icon take colours and shapes with the same rules and words (their
        // other values are covered by the delegate's and the icon's own tests).
        if (setup.isEmpty() && (property == QLatin1String("color") || property == QLatin1String("shape"))) {
            LedControl::LedDelegate delegate;
            Warnings().clear();
            QIcon icon;
            if (property == QLatin1String("color")) {
                delegate.setProperty("color", written);
                const QStringList delegateWarnings = Warnings();
                Warnings().clear();
                icon = LedControl::LedIcon(written.value<QColor>());
                for (const QStringList &warnings : {delegateWarnings, Warnings()}) {
                    ASSERT_EQ(warnings.size(), refused ? 1 : 0) << warnings.join('\n').toStdString();
                    if (refused) {
                        EXPECT_TRUE(warnings.front().contains(widgetWarnings.front().section(QStringLiteral(": "), 1)))
                            << warnings.front().toStdString();
                    }
                }
                if (!refused) {
                    EXPECT_EQ(Stored(delegate.color()), c.value(QStringLiteral("stored"))) << "delegate";
                }
            } else {
                delegate.setLedType(LedControl::TbgraLedType(written.toInt()));
                const QStringList delegateWarnings = Warnings();
                Warnings().clear();
                icon = LedControl::LedIcon(LedControl::LedLook(), LedControl::TbgraLedType(written.toInt()));
                for (const QStringList &warnings : {delegateWarnings, Warnings()}) {
                    ASSERT_EQ(warnings.size(), refused ? 1 : 0) << warnings.join('\n').toStdString();
                    if (refused) {
                        EXPECT_TRUE(warnings.front().contains(widgetWarnings.front().section(QStringLiteral(": "), 1)));
                    }
                }
            }
            EXPECT_EQ(icon.isNull(), refused) << "icon";
            if (!refused) {
                // The icon draws the widget's look at the widget's size.
                widget.RenderControl();
                QImage lamp = icon.pixmap(QSize(24, 24), 1.0).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
                QImage shown = widget.BufferImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
                EXPECT_EQ(lamp, shown) << "icon pixels";
            }
        }

        widget.RenderControl();
        ASSERT_TRUE(scene.Show());
        EXPECT_EQ(scene.Grab().copy(8, 8, 24, 24), OverBackground(widget.BufferImage())) << "pixels";
    }
    qInstallMessageHandler(previous);
    LedControl::ClockHooks().SetTimeSource({});
}

} // namespace
