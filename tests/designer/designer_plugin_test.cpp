// The Designer plugin as Qt loads it: its metadata and widget description, and the form
// Designer saved, built at run time by QUiLoader (through the plugin) and at compile time by
// uic (through bgraexled.h).

#include "internals.h"
#include "designer_test_paths.h"

#include "bgraexled.h"
#include "bgrabitmap.h"
#include "color_print.h"
#include "ui_documented_form.h"
#include "ui_ledform.h"

#include <QBuffer>
#include <QFile>
#include <QJsonObject>
#include <QPluginLoader>
#include <QCheckBox>
#include <QUiLoader>
#include <QXmlStreamReader>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using namespace LedControl;

namespace {

QDesignerCustomWidgetInterface *LoadPlugin()
{
    QPluginLoader loader(kPluginFile);
    return qobject_cast<QDesignerCustomWidgetInterface *>(loader.instance());
}

QByteArray ReadFile(const char *path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The LED element of the .ui example in a Markdown file.
QByteArray DocumentedLed(const char *markdown)
{
    const QByteArray text = ReadFile(markdown);
    const qsizetype from = text.indexOf("<widget class=\"TbgraLedEx\"");
    const QByteArray end = "</widget>";
    const qsizetype to = from < 0 ? -1 : text.indexOf(end, from);
    return to < 0 ? QByteArray() : text.mid(from, to + end.size() - from);
}

// A .ui file with `led`, the XML of one TbgraLedEx, on a plain form.
QByteArray FormAround(const QByteArray &led)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui version=\"4.0\"><class>Form</class>"
           "<widget class=\"QWidget\" name=\"Form\">" + led + "</widget><customwidgets><customwidget>"
           "<class>TbgraLedEx</class><extends>QWidget</extends><header>bgraexled.h</header>"
           "</customwidget></customwidgets></ui>\n";
}

// The values written for the property LedType in `xml`, in order.
QStringList LedTypeValues(const QByteArray &xml)
{
    QStringList values;
    QXmlStreamReader reader(xml);
    bool inLedType = false;
    while (reader.readNext() != QXmlStreamReader::Invalid && !reader.atEnd()) {
        if (!reader.isStartElement())
            continue;
        if (reader.name() == QLatin1String("property"))
            inLedType = reader.attributes().value("name") == QLatin1String("LedType");
        else if (inLedType && reader.name() == QLatin1String("enum"))
            values << reader.readElementText().trimmed();
    }
    return values;
}

// `xml` built by QUiLoader through the plugin just built; null, with Qt's words, when it fails.
std::unique_ptr<QWidget> LoadForm(QByteArray xml, QString *error)
{
    QUiLoader loader;
    loader.clearPluginPaths();
    loader.addPluginPath(kPluginDir);
    QBuffer buffer(&xml);
    buffer.open(QIODevice::ReadOnly);
    std::unique_ptr<QWidget> form(loader.load(&buffer));
    *error = loader.errorString();
    return form;
}

TEST(DesignerPluginTest, FileIsADesignerWidgetPlugin)
{
    QPluginLoader loader(kPluginFile);
    ASSERT_TRUE(loader.load()) << qPrintable(loader.errorString());
    EXPECT_EQ(loader.metaData().value("IID").toString(), QDesignerCustomWidgetInterface_iid);
    EXPECT_NE(qobject_cast<QDesignerCustomWidgetInterface *>(loader.instance()), nullptr);
}

TEST(DesignerPluginTest, DescribesTheLedForTheWidgetBox)
{
    QDesignerCustomWidgetInterface *plugin = LoadPlugin();
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->name(), "TbgraLedEx");
    EXPECT_EQ(plugin->group(), "Indicators");
    EXPECT_EQ(plugin->includeFile(), "bgraexled.h");
    EXPECT_FALSE(plugin->isContainer());
    EXPECT_FALSE(plugin->toolTip().isEmpty());
}

TEST(DesignerPluginTest, IconIsTheLedsOwnRender)
{
    QDesignerCustomWidgetInterface *plugin = LoadPlugin();
    ASSERT_NE(plugin, nullptr);
    const QImage icon = plugin->icon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_RGBA8888);
    ASSERT_EQ(icon.size(), QSize(32, 32));

    TbgraLedEx led;  // lit, round, lime, glowing: the defaults
    led.resize(32, 32);
    led.RenderControl();
    for (const QPoint p : {QPoint(16, 16), QPoint(8, 20), QPoint(0, 0), QPoint(31, 16)}) {
        SCOPED_TRACE(testing::Message() << p.x() << ", " << p.y());
        const TBGRAPixel expected = BufferOf(led).GetPixel(p.x(), p.y());
        const QRgb actual = icon.pixel(p);
        EXPECT_NEAR(qAlpha(actual), expected.alpha, 1);
        if (expected.alpha > 128) {
            EXPECT_NEAR(qRed(actual), expected.red, 2);
            EXPECT_NEAR(qGreen(actual), expected.green, 2);
            EXPECT_NEAR(qBlue(actual), expected.blue, 2);
        }
    }
}

// Left on, ParentColor would give a dropped LED the form's grey.
TEST(DesignerPluginTest, DomXmlGivesA24By24LedWithParentColorOff)
{
    QDesignerCustomWidgetInterface *plugin = LoadPlugin();
    ASSERT_NE(plugin, nullptr);
    QUiLoader loader;
    loader.clearPluginPaths();
    loader.addPluginPath(kPluginDir);
    QByteArray xml = plugin->domXml().toUtf8();
    QBuffer buffer(&xml);
    std::unique_ptr<QWidget> widget(loader.load(&buffer));
    auto *led = qobject_cast<TbgraLedEx *>(widget.get());
    ASSERT_NE(led, nullptr) << qPrintable(loader.errorString());
    EXPECT_EQ(led->size(), QSize(24, 24));
    EXPECT_FALSE(led->ParentColor());
    EXPECT_EQ(led->Color(), clLime);
}

// Both ways of building a form from the .ui file give the LED the file's values.
TEST(DesignerFormFileTest, BuildsTheLedWithTheSavedProperties)
{
    struct Builder {
        const char *name;
        std::function<QWidget *()> build;
    };
    const Builder builders[] = {
        {"QUiLoader", [] {
             QUiLoader loader;
             loader.clearPluginPaths();  // only the plugin just built, not an installed one
             loader.addPluginPath(kPluginDir);
             EXPECT_TRUE(loader.availableWidgets().contains("TbgraLedEx"));
             QFile file(kFormFile);
             EXPECT_TRUE(file.open(QIODevice::ReadOnly));
             return loader.load(&file);
         }},
        {"uic", [] {
             auto *form = new QWidget;
             Ui::LedForm ui;
             ui.setupUi(form);
             return form;
         }},
    };
    for (const Builder &b : builders) {
        SCOPED_TRACE(b.name);
        std::unique_ptr<QWidget> form(b.build());
        ASSERT_NE(form, nullptr);
        auto *led = qobject_cast<TbgraLedEx *>(form->findChild<QWidget *>("led"));
        ASSERT_NE(led, nullptr);
        EXPECT_FALSE(led->Active());
        EXPECT_EQ(led->LedType(), ledSquare);
        EXPECT_FALSE(led->Bright());
        EXPECT_TRUE(led->Reflection());  // not in the file: the default
        EXPECT_EQ(led->Color(), TColor(16776960));
        EXPECT_EQ(led->Color(), clAqua);
        EXPECT_FALSE(led->ParentColor());
        EXPECT_EQ(led->BlinkInterval(), 0);  // not in the file: steady
        EXPECT_EQ(led->geometry(), QRect(20, 20, 48, 48));
        EXPECT_FALSE(led->IsDesignMode());  // a running program shows no outline

        // A colour picked with Designer's colour editor, and a check box wired to a slot.
        auto *led2 = qobject_cast<TbgraLedEx *>(form->findChild<QWidget *>("led2"));
        auto *lit = form->findChild<QCheckBox *>("lit");
        ASSERT_NE(led2, nullptr);
        ASSERT_NE(lit, nullptr);
        EXPECT_EQ(led2->LedType(), ledSquare);  // as Designer 6.4 spells it; led as 6.8 does
        EXPECT_EQ(led2->Color(), RGBToColor(255, 128, 0));
        EXPECT_EQ(led2->BlinkInterval(), 500);
        EXPECT_TRUE(led2->Active());
        lit->setChecked(false);
        EXPECT_FALSE(led2->Active()) << "toggled(bool) reaches setActive(bool)";
        lit->setChecked(true);
        EXPECT_TRUE(led2->Active());
    }
}

// The shape a form gives its LED, as each place that writes one spells it: the documentation
// (README.md, docs/designer.md), tests/designer/documented_form.ui, the form Qt Designer saved
// (ledform.ui) and the bare value name. Qt 6.8's QUiLoader reads an enumeration value only with
// no scope or with the enumeration's own (LedControl::, LedControl::TbgraLedType::); another one
// leaves the lamp round.
TEST(DesignerFormFileTest, EveryWrittenSpellingOfSquareLoadsSquare)
{
    const std::vector<std::pair<const char *, QByteArray>> forms = {
        {"README.md", FormAround(DocumentedLed(kReadme))},
        {"docs/designer.md", FormAround(DocumentedLed(kDesignerDoc))},
        {"documented_form.ui", ReadFile(kDocumentedForm)},
        {"ledform.ui, as Qt Designer saved it", ReadFile(kFormFile)},
        {"no scope", FormAround("<widget class=\"TbgraLedEx\" name=\"led\"><property name=\"LedType\">"
                                "<enum>ledSquare</enum></property></widget>")},
    };
    for (const auto &[what, xml] : forms) {
        SCOPED_TRACE(what);
        const QStringList shapes = LedTypeValues(xml);
        ASSERT_FALSE(shapes.isEmpty()) << "no LedType in the form";
        QString error;
        std::unique_ptr<QWidget> form = LoadForm(xml, &error);
        ASSERT_NE(form, nullptr) << qPrintable(error);
        const QList<TbgraLedEx *> leds = form->findChildren<TbgraLedEx *>();
        const auto square = std::count_if(leds.begin(), leds.end(),
                                          [](TbgraLedEx *led) { return led->LedType() == ledSquare; });
        const auto written = std::count_if(shapes.begin(), shapes.end(),
                                           [](const QString &v) { return v.endsWith("Square"); });
        EXPECT_GT(written, 0);
        EXPECT_EQ(square, written) << qPrintable(shapes.join(' '));
    }
}

// The documentation spells the shape as the form uic builds below does.
TEST(DesignerFormFileTest, DocumentationSpellsTheShapeAsTheCheckedForm)
{
    const QStringList checked = LedTypeValues(ReadFile(kDocumentedForm));
    ASSERT_EQ(checked.size(), 1);
    EXPECT_EQ(LedTypeValues(DocumentedLed(kReadme)), checked);
    EXPECT_EQ(LedTypeValues(DocumentedLed(kDesignerDoc)), checked);
}

TEST(DesignerFormFileTest, DocumentedFormBuiltByUicIsSquare)
{
    QWidget form;
    Ui::DocumentedForm ui;
    ui.setupUi(&form);
    EXPECT_EQ(ui.bgraLedEx1->LedType(), ledSquare);
    EXPECT_EQ(ui.bgraLedEx1->Color(), clAqua);
}

} // namespace
