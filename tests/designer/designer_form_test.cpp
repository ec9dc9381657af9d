// The plugin inside Qt Designer's own form editor (the library Designer is built from, run
// without its main window): the LED is offered in the widget box, shows the dashed outline on
// the form being edited but not in the preview, and its properties are editable.

#include "designer_test_paths.h"

#include "bgraexled.h"
#include "color_print.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMetaProperty>
#include <QUiLoader>
#include <QXmlStreamReader>
#include <QtDesigner/QDesignerComponents>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowCursorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerFormWindowManagerInterface>
#include <QtDesigner/QDesignerIntegration>
#include <QtDesigner/QDesignerPropertySheetExtension>
#include <QtDesigner/QDesignerWidgetDataBaseInterface>
#include <QtDesigner/QExtensionManager>

#include <gtest/gtest.h>

#include <memory>

using namespace LedControl;

namespace {

bool IsBlack(QRgb p)
{
    return qAlpha(p) > 200 && qRed(p) < 40 && qGreen(p) < 40 && qBlue(p) < 40;
}

// Black pixels along one edge of `rect` in `image`, and how many of the edge's pixels they are.
struct EdgeInk {
    int black = 0;
    int length = 0;
};

EdgeInk InkAlong(const QImage &image, QPoint from, QPoint step, int length)
{
    EdgeInk ink;
    ink.length = length;
    for (int i = 0; i < length; ++i)
        ink.black += IsBlack(image.pixel(from + step * i)) ? 1 : 0;
    return ink;
}

// The four edges of `rect`: top, bottom, left, right.
std::vector<EdgeInk> EdgesOf(const QImage &image, QRect rect)
{
    return {InkAlong(image, rect.topLeft(), {1, 0}, rect.width()),
            InkAlong(image, rect.bottomLeft(), {1, 0}, rect.width()),
            InkAlong(image, rect.topLeft(), {0, 1}, rect.height()),
            InkAlong(image, rect.topRight(), {0, 1}, rect.height())};
}

// One Designer core for the whole suite, with the form file open in a form window. Designer's
// windows are never shown: its components expect a main window for that.
class DesignerFormTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Designer looks for widget plugins in <library path>/designer.
        QCoreApplication::addLibraryPath(QDir(kPluginDir).absoluteFilePath(".."));
        QDesignerComponents::initializeResources();
        core = QDesignerComponents::createFormEditor(nullptr);
        QDesignerComponents::initializePlugins(core);
        core->setWidgetBox(QDesignerComponents::createWidgetBox(core, nullptr));
        core->setPropertyEditor(QDesignerComponents::createPropertyEditor(core, nullptr));
        new QDesignerIntegration(core, core);

        form = core->formWindowManager()->createFormWindow(nullptr);
        QFile file(kFormFile);
        if (file.open(QIODevice::ReadOnly))
            form->setContents(&file);
        core->formWindowManager()->setActiveFormWindow(form);
    }

    static TbgraLedEx *Led()
    {
        return form->mainContainer() ? form->mainContainer()->findChild<TbgraLedEx *>("led") : nullptr;
    }

    static inline QDesignerFormEditorInterface *core = nullptr;
    static inline QDesignerFormWindowInterface *form = nullptr;
};

TEST_F(DesignerFormTest, WidgetBoxOffersTheLed)
{
    QDesignerWidgetDataBaseInterface *db = core->widgetDataBase();
    const int index = db->indexOfClassName("TbgraLedEx");
    ASSERT_GE(index, 0);
    QDesignerWidgetDataBaseItemInterface *item = db->item(index);
    EXPECT_TRUE(item->isCustom());
    EXPECT_EQ(item->group(), "Indicators");
    EXPECT_EQ(item->includeFile(), "bgraexled.h");
    EXPECT_FALSE(item->icon().isNull());
}

TEST_F(DesignerFormTest, LedOnTheFormShowsADashedOutline)
{
    TbgraLedEx *led = Led();
    ASSERT_NE(led, nullptr);
    EXPECT_TRUE(led->IsDesignMode());
    // Unlit, without glow: nothing but the outline is drawn on the LED's border.
    const QImage look = led->grab().toImage();
    for (const EdgeInk &edge : EdgesOf(look, look.rect())) {
        EXPECT_GT(edge.black, edge.length / 3);  // drawn along the whole edge...
        EXPECT_LT(edge.black, edge.length - 4);  // ...with gaps
    }
}

TEST_F(DesignerFormTest, PreviewShowsTheLedWithoutOutline)
{
    ASSERT_NE(Led(), nullptr);
    const QImage preview = core->formWindowManager()->createPreviewPixmap().toImage();
    ASSERT_FALSE(preview.isNull());
    for (const EdgeInk &edge : EdgesOf(preview, QRect(20, 20, 48, 48)))
        EXPECT_EQ(edge.black, 0);
}

TEST_F(DesignerFormTest, PropertyEditorListsTheLedProperties)
{
    TbgraLedEx *led = Led();
    ASSERT_NE(led, nullptr);
    auto *sheet = qt_extension<QDesignerPropertySheetExtension *>(core->extensionManager(), led);
    ASSERT_NE(sheet, nullptr);
    for (const char *name : {"Active", "LedType", "Bright", "Reflection", "color", "Debug", "BlinkInterval"}) {
        SCOPED_TRACE(name);
        const int index = sheet->indexOf(name);
        ASSERT_GE(index, 0);
        EXPECT_TRUE(sheet->isVisible(index));
        EXPECT_FALSE(sheet->isAttribute(index));
    }
    // The lamp colour is a QColor to Designer, edited with Qt's colour dialog.
    EXPECT_EQ(sheet->property(sheet->indexOf("color")).metaType(), QMetaType::fromType<QColor>());
    // The shape is offered as a drop-down of its values.
    const QMetaProperty shape = led->metaObject()->property(led->metaObject()->indexOfProperty("LedType"));
    ASSERT_TRUE(shape.isEnumType());
    EXPECT_STREQ(shape.enumerator().key(0), "ledRound");
    EXPECT_STREQ(shape.enumerator().key(1), "ledSquare");
}

TEST_F(DesignerFormTest, EditingPropertiesChangesTheLed)
{
    TbgraLedEx *led = Led();
    ASSERT_NE(led, nullptr);
    form->clearSelection(false);
    form->selectWidget(led, true);
    struct Edit {
        const char *property;
        QVariant value;
    };
    const Edit edits[] = {
        {"Active", true},
        {"Bright", true},
        {"Reflection", false},
        {"Debug", true},
        {"BlinkInterval", 750},
        {"color", QColor(Qt::red)},
    };
    for (const Edit &e : edits) {
        SCOPED_TRACE(e.property);
        form->cursor()->setProperty(e.property, e.value);
        EXPECT_EQ(led->property(e.property), e.value);
    }
    EXPECT_EQ(led->Color(), clRed);
}

// What Designer saves, QUiLoader builds again (uic reads the same file: designer_plugin_tests).
TEST_F(DesignerFormTest, PickedColourIsSavedAndReadBack)
{
    TbgraLedEx *led = Led();
    ASSERT_NE(led, nullptr);
    form->clearSelection(false);
    form->selectWidget(led, true);
    form->cursor()->setProperty("color", QColor(0x12, 0x34, 0x56));
    const QString saved = form->contents();
    EXPECT_TRUE(saved.contains(QLatin1String("<property name=\"color\"")));

    QUiLoader loader;
    loader.clearPluginPaths();
    loader.addPluginPath(kPluginDir);
    QByteArray bytes = saved.toUtf8();
    QBuffer buffer(&bytes);
    std::unique_ptr<QWidget> built(loader.load(&buffer));
    ASSERT_NE(built, nullptr);
    auto *copy = built->findChild<TbgraLedEx *>("led");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Color(), RGBToColor(0x12, 0x34, 0x56));
}

// The value LedType has in each <property name="LedType"> of `xml` (of the widget `widget`, or of
// any).
QStringList LedTypeValues(const QByteArray &xml, const QString &widget = {})
{
    QStringList values;
    QXmlStreamReader reader(xml);
    QString current;
    bool inLedType = false;
    while (reader.readNext() != QXmlStreamReader::Invalid && !reader.atEnd()) {
        if (!reader.isStartElement())
            continue;
        if (reader.name() == QLatin1String("widget"))
            current = reader.attributes().value("name").toString();
        else if (reader.name() == QLatin1String("property"))
            inLedType = (widget.isEmpty() || current == widget)
                && reader.attributes().value("name") == QLatin1String("LedType");
        else if (inLedType && reader.name() == QLatin1String("enum"))
            values << reader.readElementText().trimmed();
    }
    return values;
}

QByteArray ReadFile(const char *path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The square shape as Designer saves it reads back square through QUiLoader, and is spelled as
// one of the forms uic builds in designer_plugin_tests is (ledform.ui, documented_form.ui), so
// uic is tried on it too. Designer 6.4 writes LedControl::Square, 6.8
// LedControl::TbgraLedType::Square.
TEST_F(DesignerFormTest, SavedSquareShapeIsReadBackSquare)
{
    TbgraLedEx *led = Led();
    ASSERT_NE(led, nullptr);
    form->clearSelection(false);
    form->selectWidget(led, true);
    form->cursor()->setProperty("LedType", QVariant::fromValue(ledRound));
    form->cursor()->setProperty("LedType", QVariant::fromValue(ledSquare));
    ASSERT_EQ(led->LedType(), ledSquare);
    const QByteArray saved = form->contents().toUtf8();

    const QStringList written = LedTypeValues(saved, "led");
    ASSERT_EQ(written.size(), 1) << saved.constData();
    const QStringList builtByUic = LedTypeValues(ReadFile(kFormFile)) + LedTypeValues(ReadFile(kDocumentedForm));
    EXPECT_TRUE(builtByUic.contains(written.first()))
        << "Designer wrote " << qPrintable(written.first()) << "; the uic-built forms spell it "
        << qPrintable(builtByUic.join(", "));

    QUiLoader loader;
    loader.clearPluginPaths();
    loader.addPluginPath(kPluginDir);
    QByteArray bytes = saved;
    QBuffer buffer(&bytes);
    std::unique_ptr<QWidget> built(loader.load(&buffer));
    ASSERT_NE(built, nullptr) << qPrintable(loader.errorString());
    auto *copy = built->findChild<TbgraLedEx *>("led");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->LedType(), ledSquare);
}

} // namespace
