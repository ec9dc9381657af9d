// What the window description sets up: geometry, texts, frame and the LED's properties.
#include "internals.h"
#include "shown_form.h"

#include "bgraexled.h"
#include "bgrabitmap.h"
#include "color_print.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Checks the window as the ShownForm fixture presents it: shown, with its pending events handled.
// Components are looked up by object name and compared with the layout table and the form's own
// fields; later tests resize the window and probe which widget lies on top. The fixture builds a
// new form for each test, so a resize in one does not disturb another.
struct Placement {
    const char *name;
    QRect geometry; // relative to the parent's client area
};

// The layout table of the window, at 96 dpi.
const Placement kPlacements[] = {
    {"Panel1", {0, 0, 598, 82}},
    {"Label1", {16, 16, 39, 16}},
    {"Button1", {96, 24, 88, 33}},
    {"bgraLedEx1", {96, 15, 88, 12}},
    {"Edit1", {217, 30, 80, 21}},
};

using FormDescription = ShownForm;

TEST_F(FormDescription, EveryComponentSitsWhereTheLayoutTablePutsIt)
{
    for (const Placement &p : kPlacements) {
        SCOPED_TRACE(p.name);
        // The search is recursive, so it finds the panel as well as the widgets inside it, while
        // geometry() stays relative to the direct parent.
        const QWidget *widget = form.findChild<QWidget *>(p.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), p.geometry);
    }
}

TEST_F(FormDescription, WindowHasItsTitleClientSizeAndPosition)
{
    EXPECT_EQ(form.objectName(), "Form1");
    EXPECT_EQ(form.windowTitle(), "Form1");
    EXPECT_EQ(form.size(), QSize(598, 477));
    // size() leaves out the window frame, but pos() is the corner of the frame.
    EXPECT_EQ(form.pos(), QPoint(300, 257));
}

TEST_F(FormDescription, PublishedFieldsAreTheNamedComponents)
{
    // The lookup matches class as well as name, and comparing pointers demands the very same
    // object.
    EXPECT_EQ(form.bgraLedEx1, form.findChild<TbgraLedEx *>("bgraLedEx1"));
    EXPECT_EQ(form.Button1, form.findChild<QPushButton *>("Button1"));
    EXPECT_EQ(form.Edit1, form.findChild<QLineEdit *>("Edit1"));
    EXPECT_EQ(form.Label1, form.findChild<QLabel *>("Label1"));
    EXPECT_EQ(form.Panel1, form.findChild<QFrame *>("Panel1"));
    const std::initializer_list<QWidget *> panelChildren = {form.Label1, form.Button1, form.bgraLedEx1,
                                                             form.Edit1};
    for (QWidget *child : panelChildren)
        EXPECT_EQ(child->parentWidget(), form.Panel1) << child->objectName().toStdString();
}

TEST_F(FormDescription, TextsAndPanelFrame)
{
    EXPECT_EQ(form.Label1->text(), "Label1");
    EXPECT_EQ(form.Button1->text(), "Button1");
    EXPECT_EQ(form.Edit1->text(), "Edit1");
    EXPECT_EQ(form.Panel1->frameShape(), QFrame::NoFrame);
    // The rectangle is the panel's full 598 x 82, so neither frame nor margins take space from it.
    EXPECT_EQ(form.Panel1->contentsRect(), QRect(0, 0, 598, 82));
}

TEST_F(FormDescription, LedHasTheDescribedProperties)
{
    const TbgraLedEx &led = *form.bgraLedEx1;
    EXPECT_TRUE(led.Active());
    EXPECT_EQ(led.LedType(), ledSquare);
    EXPECT_FALSE(led.Bright());
    EXPECT_TRUE(led.Reflection());
    EXPECT_EQ(led.Color(), TColor(0xFFFF00)); // clAqua, $BBGGRR
    EXPECT_FALSE(led.Debug());
    EXPECT_FALSE(led.ParentColor());
    // Rendered at its final size.
    EXPECT_EQ(BufferOf(led).Width(), 88);
    EXPECT_EQ(BufferOf(led).Height(), 12);
}

TEST_F(FormDescription, PanelStaysOnTopSpanningTheWidthWhenTheWindowResizes)
{
    form.resize(800, 300);
    // Handles pending layout events before the geometry is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(form.Panel1->geometry(), QRect(0, 0, 800, 82));
    EXPECT_EQ(form.bgraLedEx1->geometry(), QRect(96, 15, 88, 12)); // children keep their places
}

// childAt gives the topmost visible child at a point, which reveals the stacking order. LED and
// button both span columns 96 to 183 (96 + 88 - 1); the loop samples both ends and the middle.
TEST_F(FormDescription, ButtonLiesAboveTheLedWhereTheyOverlap)
{
    // Panel rows 24 to 26 hold both the LED's bottom rows and the button's top edge.
    for (int y = 24; y <= 26; ++y)
        for (int x : {96, 140, 183})
            EXPECT_EQ(form.Panel1->childAt(x, y), form.Button1) << x << "," << y;
    // Row 23 is the last one above the button, so the LED is found there.
    EXPECT_EQ(form.Panel1->childAt(140, 23), form.bgraLedEx1);
}

} // namespace
