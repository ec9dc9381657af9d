// The lamp in an item view: each cell shows the widget's pixels for its look and device size,
// over the view's own background and selection; blinking cells, and only they, repaint on a
// phase; a hidden view repaints nothing; the looks held follow what the view shows.

#include "internals.h"
#include "status_map.h"
#include "expected_ratio.h"
#include "fake_blink_time.h"
#include "ledaccessiblemodel.h"
#include "leddelegate.h"
#include "leddelegate_p.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace LedControl;

namespace {

// The view's background for a cell, as the delegate draws it under the lamp.
class BackgroundOnly : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Draws the same item the lamp delegate would, but stripped of its content, so that what is
    // left is the style's own background and selection. The pixel test lays a lamp over this to
    // build its expected image.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem background = option;
        // Filling the copy from the index comes first, because it sets the text, icon and feature
        // flags that the next lines take away again.
        initStyleOption(&background, index);
        background.text.clear();
        background.icon = QIcon();
        // Clearing the text and icon alone would leave the flags that make a style reserve room
        // for them or draw a check box.
        background.features &= ~(QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration
                                 | QStyleOptionViewItem::HasCheckIndicator);
        option.widget->style()->drawControl(QStyle::CE_ItemViewItem, &background, painter, option.widget);
    }
};

// Records the region of every paint of a widget.
class PaintSpy : public QObject {
public:
    explicit PaintSpy(QWidget *widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        // Returning false lets the paint go on to the widget; the spy watches without changing
        // what is shown.
        return false;
    }
    // Grows by union until a test resets it. A grab of the watched widget also sends it a paint
    // event, so grabs made while the spy is installed are counted here too.
    QRegion painted;
};

// A table of one status column, a state per row.
struct Table {
    // Row n of the table holds the nth state as an int in the display role, and the delegate turns
    // it into a look through kStatus.
    explicit Table(const QList<int> &states)
    {
        for (int state : states) {
            auto *item = new QStandardItem;
            item->setData(state, Qt::DisplayRole);
            // The model takes ownership of the item, so nothing here deletes it.
            model.appendRow(item);
        }
        delegate.setStateMap(kStatus);
        view.setModel(&model);
        // The view does not take ownership of the model or the delegate. Both are members declared
        // before the view, so the view is destroyed first and never points at a dead one.
        view.setItemDelegateForColumn(0, &delegate);
        view.verticalHeader()->setDefaultSectionSize(26);
        view.horizontalHeader()->setDefaultSectionSize(70);
        view.resize(200, 300);
    }
    // The cell in viewport coordinates and logical pixels; tests multiply it by the device pixel
    // ratio before cutting it out of a grabbed image.
    QRect Cell(int row) const { return view.visualRect(model.index(row, 0)); }

    QStandardItemModel model;
    LedDelegate delegate;
    QTableView view;
};

// Returns the widget's pixels in one fixed format, so that two grabs can be compared with ==. The
// ratio is reset to 1 so that coordinates and painters on the image work in device pixels, with no
// further scaling.
QImage Grab(QWidget *widget)
{
    QImage image = widget->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(1);
    return image;
}

struct PixelCase {
    int state;
    bool selected;
    TbgraLedType shape;
};

// Each case is checked by building the expected picture from two independent sources, a lampless
// view and the widget's own buffer, and comparing it with what the delegate painted.
class DelegatePixels : public testing::TestWithParam<PixelCase> {};

TEST_P(DelegatePixels, EachCellIsTheWidgetsLookOverTheViewsBackground)
{
    const PixelCase c = GetParam();
    FakeBlinkTime time{0};  // the lit phase of every interval
    // The case's state sits in row 1 between two steady neighbours. Both tables hold the same
    // states, so their cells have the same geometry.
    Table lamps({1, c.state, 1});
    Table background({1, c.state, 1});
    lamps.delegate.setLedType(c.shape);
    // Replaces the delegate that Table installed. The view does not own its delegates, so this one
    // is given the view as parent to be deleted with it.
    background.view.setItemDelegateForColumn(0, new BackgroundOnly(&background.view));
    for (Table *table : {&lamps, &background}) {
        // The selection is made in both views, since the expected background has to carry the same
        // highlight as the cell under the lamp.
        if (c.selected)
            table->view.selectionModel()->select(table->model.index(1, 0), QItemSelectionModel::Select);
        table->view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&table->view));
    }
    const qreal ratio = lamps.view.devicePixelRatioF();
    // Everything below is scaled by this ratio, so a run at an unexpected ratio stops here instead
    // of comparing at the wrong scale.
    ASSERT_EQ(ratio, ExpectedPixelRatio());

    QStyleOptionViewItem option;
    option.rect = lamps.Cell(1);
    option.widget = &lamps.view;
    const QRectF lamp = lamps.delegate.lampRect(option);
    // The lamp's rectangle is in logical pixels and may be fractional; position and size are
    // rounded separately to whole device pixels.
    const QRect device(qRound(lamp.x() * ratio), qRound(lamp.y() * ratio), qRound(lamp.width() * ratio),
                       qRound(lamp.height() * ratio));
    // For a cell 25 high the side is 23, and at a ratio of 2 the lamp must cover 46 by 46 device
    // pixels.
    const int side = option.rect.height() - 2;  // as tall as the row less a pixel each side
    ASSERT_EQ(device.size(), QSize(side, side) * ratio);

    // The widget at the same device size, in the same state.
    TbgraLedEx led;
    // A widget is sized in logical pixels, so the device size is divided by the ratio. The
    // assertion on the buffer size below catches a ratio at which this does not come back to the
    // same device size.
    led.resize(device.size() / ratio);
    led.setStateMap(kStatus);
    led.setLedState(c.state);
    led.setLedType(c.shape);
    // The widget is never shown, so its buffer is rendered by a direct call instead of by a paint
    // event.
    led.RenderControl();
    ASSERT_EQ(led.BufferImage().size(), device.size());

    QImage expected = Grab(background.view.viewport());
    {
        // The enclosing block ends the painter before the image is read, as an image should not be
        // copied while a painter is still active on it.
        QPainter painter(&expected);
        painter.drawImage(device.topLeft(), led.BufferImage().convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    const QImage shown = Grab(lamps.view.viewport());
    // The cell in device pixels, to match the grabs. Its corner is also compared with the corner
    // of the background view's viewport, which lies in row 0; that row is never selected, so the
    // two differ exactly when the case selects row 1.
    const QRect cell(option.rect.topLeft() * ratio, option.rect.size() * ratio);
    EXPECT_EQ(shown.copy(cell), expected.copy(cell));
    // The background really is the selection's where selected: the lamp is not on a blank cell.
    EXPECT_EQ(shown.pixelColor(cell.topLeft() + QPoint(1, 1)) != Grab(background.view.viewport()).pixelColor(QPoint(1, 1)),
              c.selected);
}

// Both shapes appear with and without selection. State 3 is the blinking one, so its case relies
// on the clock standing in the lit phase.
INSTANTIATE_TEST_SUITE_P(StatusLamps, DelegatePixels,
                         testing::Values(PixelCase{0, false, ledRound}, PixelCase{1, false, ledRound},
                                         PixelCase{2, true, ledRound}, PixelCase{3, false, ledSquare},
                                         PixelCase{1, true, ledSquare}, PixelCase{0, true, ledSquare}));

// No state map is set here, so the look is put together from the cell's own roles. Rows 0 and 1
// have a check state and a colour; rows 2 and 3 have only a bool and fall back to the delegate's
// yellow.
TEST(DelegateLit, ComesFromTheCheckStateElseABoolAndTheColourFromItsRole)
{
    QStandardItemModel model(4, 1);
    model.setData(model.index(0, 0), Qt::Checked, Qt::CheckStateRole);
    model.setData(model.index(1, 0), Qt::Unchecked, Qt::CheckStateRole);
    model.setData(model.index(2, 0), true, Qt::DisplayRole);
    model.setData(model.index(3, 0), false, Qt::DisplayRole);
    model.setData(model.index(0, 0), QColor(Qt::red), Qt::UserRole);
    // A colour given by name as a string has to work as well as a QColor: this row must come out
    // blue and unlit.
    model.setData(model.index(1, 0), QStringLiteral("blue"), Qt::UserRole);
    LedDelegate delegate;
    delegate.setColor(Qt::yellow);
    delegate.setColorRole(Qt::UserRole);
    const QList<LedLook> expected{LedLook(QColor(Qt::red), true), LedLook(QColor(Qt::blue), false),
                                  LedLook(QColor(Qt::yellow), true), LedLook(QColor(Qt::yellow), false)};
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(delegate.lookAt(model.index(row, 0)), expected[row]) << "row " << row;
}

// A shown table with a clock the test moves by hand. Blinking cells become known to the delegate
// by being painted, so each test starts after a first real paint.
class DelegateBlink : public testing::Test {
protected:
    void SetUp() override
    {
        table.view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&table.view));
        // Delivers the paints still pending from showing the window, so that a spy installed later
        // sees only what a phase causes.
        QApplication::processEvents();
    }
    // Moves to the next phase of 500 ms and lets the views repaint.
    void NextPhase()
    {
        // Both steps are needed: the tick lets the delegate ask for repaints, and processing
        // events carries them out.
        time.AdvanceAndTick(500);
        QApplication::processEvents();
    }

    // 10'000 is twenty phases of 500, an even number, so the lamps start lit and the first
    // NextPhase puts them out.
    FakeBlinkTime time{10'000};
    Table table{{1, 3, 1, 2, 3, 0, 1}};  // rows 1 and 4 blink
    // Refers into the table's delegate, so it has to be declared after the table: members are
    // initialised in the order they are declared.
    LedDelegatePrivate &inside = LedDelegatePrivate::Get(table.delegate);
};

TEST_F(DelegateBlink, APhaseRepaintsOnlyTheBlinkingCells)
{
    // Taken before the spy exists, because the grab itself paints the whole viewport and would be
    // recorded.
    const QImage before = Grab(table.view.viewport());
    PaintSpy spy(table.view.viewport());
    NextPhase();
    // The regions must be equal, so a repaint of the whole viewport fails as surely as a missed
    // cell.
    EXPECT_EQ(spy.painted, QRegion(table.Cell(1)) + QRegion(table.Cell(4)));
    // And they changed: the lamp went out.
    const QImage after = Grab(table.view.viewport());
    const qreal ratio = table.view.devicePixelRatioF();
    for (int row = 0; row < 7; ++row) {
        // The grabs are in device pixels, so each row's logical cell is scaled before it is cut
        // out of both images.
        const QRect cell(table.Cell(row).topLeft() * ratio, table.Cell(row).size() * ratio);
        EXPECT_EQ(before.copy(cell) != after.copy(cell), row == 1 || row == 4) << "row " << row;
    }
    // The grab for the second image was recorded by the spy, so its region is thrown away before
    // the next phase.
    spy.painted = QRegion();
    NextPhase();  // and back
    EXPECT_EQ(spy.painted, QRegion(table.Cell(1)) + QRegion(table.Cell(4)));
    // Two phases make a full cycle, so the pixels must be the first ones again. The region is
    // checked before this line because this grab adds to it.
    EXPECT_EQ(Grab(table.view.viewport()), before);
}

TEST_F(DelegateBlink, AHiddenViewRepaintsNothingAndLetsItsLooksGo)
{
    // Two cells blink but at the same interval, so one clock serves both.
    EXPECT_EQ(inside.FollowedIntervals(), 1);
    EXPECT_GT(inside.HeldLooks(), 0);
    table.view.hide();
    // Installed after hiding, so that only paints reaching the hidden viewport are counted.
    PaintSpy spy(table.view.viewport());
    NextPhase();
    EXPECT_EQ(inside.HeldLooks(), 0);  // noticed at the next phase, not from inside a paint
    NextPhase();
    EXPECT_TRUE(spy.painted.isEmpty());
    EXPECT_EQ(inside.FollowedIntervals(), 0);  // nothing shown blinks: no clock followed

    table.view.show();
    // Showing the view paints its cells again, and that paint is what makes the delegate take up
    // the interval once more.
    QApplication::processEvents();
    EXPECT_EQ(inside.FollowedIntervals(), 1);
}

TEST_F(DelegateBlink, NoCellBlinkingMeansNoClockFollowed)
{
    // Moves the two blinking rows to state 2, which is steady, so that no cell of the table blinks
    // any longer.
    for (int row : {1, 4})
        table.model.setData(table.model.index(row, 0), 2, Qt::DisplayRole);
    QApplication::processEvents();
    NextPhase();  // repaints the cells painted blinking before the change
    // The first phase still acts on what was painted earlier; by the second nothing painted
    // blinks, so only then is the count of intervals read.
    NextPhase();
    EXPECT_EQ(inside.FollowedIntervals(), 0);
}

TEST(DelegateState, AStateTheMapLacksOrNoStateAtAllShowsTheUnknownLook)
{
    QStandardItemModel model(6, 1);
    // Row 0 is the control. The others are a number the map lacks, a value that would turn into 1
    // if cut to 32 bits, a text that is no number, an empty cell, and a fraction that would pass
    // for a mapped state if converted to int.
    const QList<QVariant> cells{1, 99, (qint64(1) << 32) + 1, QStringLiteral("running"), QVariant(), 2.5};
    for (int row = 0; row < cells.size(); ++row)
        model.setData(model.index(row, 0), cells[row], Qt::DisplayRole);
    LedDelegate delegate;
    delegate.setStateMap(kStatus);
    EXPECT_EQ(delegate.lookAt(model.index(0, 0)), kStatus.Look(1));
    for (int row = 1; row < cells.size(); ++row)
        EXPECT_EQ(delegate.lookAt(model.index(row, 0)), kStatus.UnknownLook()) << "row " << row;
}

// A user-checkable lit column, as a check box would be: the lamp and Space toggle, nothing else.
TEST(DelegateCheck, TheLampAndSpaceToggleTheCellsEdgeDoesNot)
{
    QStandardItemModel model(2, 1);
    for (int row = 0; row < 2; ++row) {
        model.setItem(row, 0, new QStandardItem);
        // Checkable here means checkable by the user; the delegate is given no state map, so the
        // lamp shows the check state.
        model.item(row)->setCheckable(true);
        model.item(row)->setCheckState(Qt::Unchecked);
    }
    LedDelegate delegate;
    QTableView view;
    view.setModel(&model);
    view.setItemDelegateForColumn(0, &delegate);
    view.horizontalHeader()->setDefaultSectionSize(120);
    view.verticalHeader()->setDefaultSectionSize(24);
    view.resize(200, 120);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Reads the state afresh at each call. The steps below build on one another: each expected
    // value starts from what the previous click or key left.
    const auto checked = [&] { return model.item(0)->checkState(); };
    const QRect cell = view.visualRect(model.index(0, 0));
    QStyleOptionViewItem option;
    option.rect = cell;
    option.widget = &view;
    // The click target comes from the delegate's own geometry, so the test does not depend on
    // where in the cell the lamp is placed.
    const QPoint lamp = delegate.lampRect(option).center().toPoint();

    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 3, cell.center().y()));
    EXPECT_EQ(checked(), Qt::Unchecked) << "the cell's left edge, where Qt draws a check box";
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, lamp);
    EXPECT_EQ(checked(), Qt::Checked) << "the lamp";
    // The cell is already checked, so a toggle by the right button would show up as Unchecked.
    QTest::mouseClick(view.viewport(), Qt::RightButton, {}, lamp);
    EXPECT_EQ(checked(), Qt::Checked) << "the right button";
    // A key goes to the current cell, unlike a click, which goes to the cell under it. Row 0 is
    // made current here instead of relying on the clicks before.
    view.setCurrentIndex(model.index(0, 0));
    QTest::keyClick(view.viewport(), Qt::Key_Space);
    EXPECT_EQ(checked(), Qt::Unchecked) << "Space";

    // A cell the user may not check toggles on nothing.
    model.item(1)->setCheckable(false);
    // The cell still has a check state to show, so only the missing user-checkable flag can be
    // what stops the toggle.
    model.item(1)->setData(Qt::Unchecked, Qt::CheckStateRole);
    const QRect other = view.visualRect(model.index(1, 0));
    option.rect = other;
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, delegate.lampRect(option).center().toPoint());
    EXPECT_EQ(model.item(1)->checkState(), Qt::Unchecked);
}

TEST(DelegateEditor, AStateColumnEditsWithTheMapsStatesNeverABareNumber)
{
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), 1, Qt::DisplayRole);
    LedDelegate delegate;
    delegate.setStateMap(kStatus);
    QWidget parent;
    QStyleOptionViewItem option;
    // The editor has a parent and is also held by a unique_ptr. It is declared after the parent,
    // so it is deleted first and takes itself off the parent's list of children; the other way
    // round it would be deleted twice.
    std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, option, model.index(0, 0)));
    auto *states = qobject_cast<QComboBox *>(editor.get());
    ASSERT_NE(states, nullptr);
    ASSERT_EQ(states->count(), kStatus.Count());
    // The combo box lists the states in the map's own order, with the state number as item data
    // and the look's name as text.
    for (int i = 0; i < states->count(); ++i) {
        EXPECT_EQ(states->itemData(i).toInt(), kStatus.States().at(i));
        EXPECT_EQ(states->itemText(i), kStatus.Look(kStatus.States().at(i)).Name());
        EXPECT_FALSE(states->itemIcon(i).isNull());
    }
    delegate.setEditorData(editor.get(), model.index(0, 0));
    EXPECT_EQ(states->currentData().toInt(), 1);
    // Looked up by data because a state's number need not be its position in the list.
    states->setCurrentIndex(states->findData(3));
    delegate.setModelData(editor.get(), &model, model.index(0, 0));
    EXPECT_EQ(model.data(model.index(0, 0)).toInt(), 3);
}

// A state cell edited in a view, through the accessible proxy as an application would show it:
// the user picks Fault in the combo box of a cell at Running, then the map changes.
struct EditCase {
    // Printed in failure messages and, with its punctuation replaced, used as the suffix of the
    // test's name.
    const char *name;
    LedStateMap map;     // the map set while the editor is open
    int shown;           // the state selected after it, -1 for none
    int written;         // the cell's state after Return
};

// GoogleTest finds this by its name and parameter type; without it a failing case would be printed
// as raw bytes.
void PrintTo(const EditCase &c, std::ostream *out)
{
    *out << c.name;
}

// The map is taken by value, so kStatus itself stays as it is for the other cases. The same holds
// for Without.
LedStateMap With(LedStateMap map, int state, const LedLook &look)
{
    map.Insert(state, look);
    return map;
}

LedLook Named(const QColor &color, const QString &name)
{
    LedLook look(color);
    look.SetName(name);
    return look;
}

LedStateMap Without(LedStateMap map, const QList<int> &states)
{
    for (int state : states)
        map.Remove(state);
    return map;
}

class DelegateEditing : public testing::TestWithParam<EditCase> {};

// The choice of Fault stays uncommitted while the map changes under the open editor. What the
// editor then selects, and what Return writes, must follow from the new map.
TEST_P(DelegateEditing, TheEditorKeepsTheUsersChoiceAndWritesOnlyAMappedState)
{
    const EditCase c = GetParam();
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), 1);  // Running
    LedDelegate delegate;
    delegate.setStateMap(kStatus);
    LedAccessibleModel spoken;
    // The view edits the proxy while the checks read the source model, so a written state has to
    // pass through the proxy to count. Indexes given to the view must therefore come from the
    // proxy.
    spoken.setSourceModel(&model);
    spoken.setDelegateForColumn(0, &delegate);
    QTableView view;
    view.setModel(&spoken);
    view.setItemDelegateForColumn(0, &delegate);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.edit(spoken.index(0, 0));
    auto *states = qobject_cast<QComboBox *>(view.indexWidget(spoken.index(0, 0)));
    ASSERT_NE(states, nullptr);
    states->setCurrentIndex(states->findData(3));  // the user's choice: Fault

    delegate.setStateMap(c.map);
    EXPECT_EQ(states->count(), c.map.Count()) << c.name << ": the editor offers the new map's states";
    // With nothing selected the current data is invalid and would convert to 0, which is itself a
    // state, so the missing selection is turned into -1 first.
    EXPECT_EQ(states->currentIndex() < 0 ? -1 : states->currentData().toInt(), c.shown) << c.name;

    QTest::keyClick(states, Qt::Key_Return);
    QApplication::processEvents();  // Qt's delegate commits on Return through a queued call
    EXPECT_EQ(view.indexWidget(spoken.index(0, 0)), nullptr) << c.name << ": Return closes the editor";
    const QVariant cell = model.data(model.index(0, 0));
    // Checked apart from the value, because a text such as 3 or an emptied cell could otherwise
    // slip through the conversion to int.
    EXPECT_EQ(cell.metaType().id(), QMetaType::Int) << c.name << ": " << qPrintable(cell.toString());
    EXPECT_EQ(cell.toInt(), c.written) << c.name;
}

// A choice that is still in the new map stands, so 3 is shown and written. With 3 removed the
// editor goes back to the cell's own state, 1. With both removed, or the map empty, nothing can be
// selected and the cell keeps its 1.
INSTANTIATE_TEST_SUITE_P(
    MapChanges, DelegateEditing,
    testing::Values(EditCase{"a state added", With(kStatus, 4, LedLook(Qt::blue)), 3, 3},
                    EditCase{"renamed", With(kStatus, 3, Named(Qt::red, QStringLiteral("Trip"))), 3, 3},
                    EditCase{"the choice gone", Without(kStatus, {3}), 1, 1},
                    EditCase{"the choice and the cell's state gone", Without(kStatus, {1, 3}), -1, 1},
                    EditCase{"cleared", LedStateMap(), -1, 1}),
    [](const testing::TestParamInfo<EditCase> &info) {
        std::string name = info.param.name;
        // Test names may hold only letters, digits and underscores, so "a state added" becomes
        // a_state_added. The cast matters because isalnum is undefined for a negative char.
        std::replace_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(uchar(ch)); }, '_');
        return name;
    });

// Qt's rule stays: a new state written into the cell by someone else shows in the open editor.
TEST(DelegateEditor, FollowsTheCellWhenItsStateChangesWhileOpen)
{
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), 1);
    LedDelegate delegate;
    delegate.setStateMap(kStatus);
    QTableView view;
    view.setModel(&model);
    view.setItemDelegateForColumn(0, &delegate);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.edit(model.index(0, 0));
    auto *states = qobject_cast<QComboBox *>(view.indexWidget(model.index(0, 0)));
    ASSERT_NE(states, nullptr);
    states->setCurrentIndex(states->findData(3));
    // The user's 3 was never committed, and this change to the cell replaces it in the editor:
    // unlike a change of map, new data in the cell wins over the open choice.
    model.setData(model.index(0, 0), 2);
    EXPECT_EQ(states->currentData().toInt(), 2);
}

TEST(DelegateSize, HonoursTheSizeHintRoleAndFitsTheLamp)
{
    QStandardItemModel model(2, 1);
    model.setData(model.index(0, 0), QSize(40, 30), Qt::SizeHintRole);
    LedDelegate delegate;
    QTableView view;
    QStyleOptionViewItem option;
    // Takes the view's font into the option, which the fitted size is measured from.
    option.initFrom(&view);
    option.widget = &view;
    EXPECT_EQ(delegate.sizeHint(option, model.index(0, 0)), QSize(40, 30));
    const QSize fitted = delegate.sizeHint(option, model.index(1, 0));
    // The lamp is at least 16 high and grows with the font. The cell needs one pixel more on each
    // side, so a font 20 high asks for at least 22 by 22.
    const int side = qMax(16, option.fontMetrics.height());
    EXPECT_GE(fitted.height(), side + 2);
    EXPECT_GE(fitted.width(), side + 2);
}

// What the delegate keeps follows what its views show, whatever the model or the scrolling does.
TEST_F(DelegateBlink, ResetsAndRemovalsLeaveNoBlinkingCellsBehind)
{
    for (int round = 0; round < 300; ++round) {
        table.model.setData(table.model.index(round % 7, 0), 3);  // a new blinking cell now and then
        if (round % 3 == 0)
            table.model.insertRow(0, new QStandardItem(QStringLiteral("3")));
        else if (round % 3 == 1)
            table.model.removeRow(0);
        else {
            // A reset: the model is replaced by one just like it.
            QStandardItemModel *fresh = new QStandardItemModel(&table.view);
            for (int row = 0; row < 7; ++row)
                fresh->appendRow(new QStandardItem(QString::number(row % 4)));
            // Fetched before setModel, which replaces the view's model without deleting it.
            QAbstractItemModel *old = table.view.model();
            table.view.setModel(fresh);
            // The first model replaced is a member of the table and must not be deleted; the later
            // ones were made by this loop and are freed once the view has let go of them.
            if (old != &table.model)
                delete old;
        }
        // Paints at once, without the event loop, so the delegate meets the new state of the view
        // in every round.
        table.view.viewport()->repaint();
    }
    // Never more than the visible cells, however many cells came and went.
    const int visibleCells = table.view.viewport()->height() / 26 + 2;
    // The bound allows for a row cut off at the top and another at the bottom: a viewport 270 high
    // gives 270 / 26 = 10, plus 2, so 12.
    EXPECT_LE(inside.BlinkingRects(), visibleCells);
    EXPECT_LE(inside.HeldBytes(), inside.Budget());
}

TEST(DelegateLooks, PixelScrollingManyColoursHoldsNoMoreThanTheViewShows)
{
    QStandardItemModel model(300, 1);
    for (int row = 0; row < 300; ++row) {
        model.setData(model.index(row, 0), true);
        // Steps the hue by a little more than 1 per row, from 0 to 357 at row 299, so no two rows
        // share a colour and no look can be reused for another row.
        model.setData(model.index(row, 0), QColor::fromHsv(row * 359 / 300, 255, 255), Qt::UserRole);
    }
    LedDelegate delegate;
    delegate.setColorRole(Qt::UserRole);
    QTableView view;
    view.setModel(&model);
    view.setItemDelegateForColumn(0, &delegate);
    // Makes the scroll bar count pixels instead of rows, which the steps of 37 below depend on.
    view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view.verticalHeader()->setDefaultSectionSize(200);
    view.horizontalHeader()->setDefaultSectionSize(200);
    view.resize(260, 300);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    LedDelegatePrivate &inside = LedDelegatePrivate::Get(delegate);
    qint64 most = 0;
    for (int step = 0; step < 400; ++step) {
        // 37 and 200 have no common factor, so the 400 steps cut the rows at every possible
        // offset. The last step, 14763, is still well inside the 60000 pixels of rows.
        view.verticalScrollBar()->setValue(step * 37);
        view.viewport()->repaint();
        // The peak is kept, since a surplus held for a moment during scrolling would not show in
        // the final figure.
        most = qMax(most, inside.HeldBytes());
    }
    const QSize viewport = view.viewport()->size() * view.devicePixelRatioF();
    // Widened to 64 bits before multiplying, so that a large viewport cannot overflow an int.
    const qint64 shown = qint64(viewport.width()) * viewport.height() * LedDelegatePrivate::BytesPerLookPixel;
    // What the view shows at once, or two whole lamps where they only partly fit in it.
    const qreal ratio = view.devicePixelRatioF();
    const qint64 lampSide = qint64(200 * ratio - 2 * ratio);
    const qint64 twoLamps = 2 * lampSide * lampSide * LedDelegatePrivate::BytesPerLookPixel;
    // At a ratio of 1 two lamps are 2 * 198 * 198 = 78408 pixels, more than the 78000 of the whole
    // 260 by 300 window, so here the two lamps set the limit.
    EXPECT_LE(most, qMax(shown, twoLamps) + LedDelegatePrivate::SpareBytes);
    // Without this a delegate that held nothing at all would pass the limit above.
    EXPECT_GT(inside.HeldLooks(), 0);
}

} // namespace
