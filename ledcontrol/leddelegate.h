#pragma once

/**
 * @file
 * A lamp in any item view's cells: LedControl::LedDelegate.
 */

#include "ledcontrol_global.h"
#include "ledshape.h"
#include "ledstatemap.h"

#include <QColor>
#include <QStyledItemDelegate>

#include <memory>

namespace LedControl {

class LedDelegatePrivate;

/**
 * Draws a lamp in the cells of any item view (QTableView, QTreeView, QListView), from the
 * model's data: no widget per row, and no render per paint.
 *
 * What a cell shows:
 * - with a state map (setStateMap()), the look of the state in ledStateRole() (by default
 *   Qt::DisplayRole): the map's look for it, or the map's unknown look for a state it lacks or a
 *   value that is no whole number within int;
 * - otherwise lit comes from activeRole() (by default Qt::CheckStateRole: lit unless
 *   Qt::Unchecked; where that role holds nothing, a bool in Qt::DisplayRole), and the colour from
 *   colorRole() when set (a QColor or a colour name) or else color().
 *
 * Shape, glow and highlight are the delegate's. The lamp is a square centred in the cell,
 * as tall as the row (less a one-pixel margin), drawn at the view's device pixels, over the
 * view's own selection and hover backgrounds. Each look is rendered once, shared with every LED
 * that shows it; the delegate holds the looks its views show, bounded in bytes by the views'
 * size, and lets the rest go. Cells whose look blinks blink in step with every LED
 * (LedBlinkClock); only those cells are repainted on a phase, and a hidden view repaints nothing.
 *
 * As Qt's own delegates do: a user-checkable lit column toggles on a click on the lamp and on
 * Space, and nowhere else; an editable state column is edited with a combo box of the map's
 * states (their lamps and names); sizeHint() honours Qt::SizeHintRole and the style.
 *
 * @code
 * auto *lamps = new LedControl::LedDelegate(view);
 * lamps->setStateMap(LedControl::LedStateMap::StatusLamps());   // 0 "Off" ... 3 "Fault"
 * view->setItemDelegateForColumn(statusColumn, lamps);
 * @endcode
 */
class LEDCONTROL_EXPORT LedDelegate : public QStyledItemDelegate {
    Q_OBJECT
    /** The role whose value says lit; Qt::CheckStateRole by default. */
    Q_PROPERTY(int activeRole READ activeRole WRITE setActiveRole NOTIFY appearanceChanged)
    /** The role holding the colour, or -1 (the default) for color(). */
    Q_PROPERTY(int colorRole READ colorRole WRITE setColorRole NOTIFY appearanceChanged)
    /** The role holding the LED state the map picks a look by; Qt::DisplayRole by default. */
    Q_PROPERTY(int ledStateRole READ ledStateRole WRITE setLedStateRole NOTIFY appearanceChanged)
    /** The colour of every lamp while no role or map gives one; lime by default. */
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY appearanceChanged)
    /** The lamps' shape; round by default. */
    Q_PROPERTY(LedControl::TbgraLedType ledType READ ledType WRITE setLedType NOTIFY appearanceChanged)
    /** A glow around lit lamps; true by default. */
    Q_PROPERTY(bool bright READ isBright WRITE setBright NOTIFY appearanceChanged)
    /** A highlight on the lamps' upper part; true by default. */
    Q_PROPERTY(bool reflection READ hasReflection WRITE setReflection NOTIFY appearanceChanged)

public:
    /** A delegate drawing lit lime round lamps with glow and highlight, lit by Qt::CheckStateRole. */
    explicit LedDelegate(QObject *parent = nullptr);
    ~LedDelegate() override;

    /** The role whose value says lit. */
    int activeRole() const;
    /** Sets the role whose value says lit: a Qt::CheckState or a bool. */
    void setActiveRole(int role);
    /** The colour role; -1 when color() colours every lamp. */
    int colorRole() const;
    /** Sets the role holding each lamp's colour (a QColor or a name); -1 for color(). */
    void setColorRole(int role);
    /** The role holding the LED state. */
    int ledStateRole() const;
    /** Sets the role holding the LED state (a whole number) that the state map picks a look by. */
    void setLedStateRole(int role);
    /** The map of states to looks; empty by default. */
    LedStateMap stateMap() const;
    /**
     * Sets the map of states to looks; an empty map clears it. A map with a look no lamp can
     * show (LedStateMap::Check) is refused with a warning.
     */
    void setStateMap(const LedStateMap &map);
    /** The colour of every lamp while no role or map gives one. */
    QColor color() const;
    /** Sets that colour; an invalid or translucent one is refused with a warning. */
    void setColor(const QColor &color);
    /** The lamps' shape. */
    TbgraLedType ledType() const;
    /** Sets the lamps' shape; neither ledRound nor ledSquare is refused with a warning. */
    void setLedType(LedControl::TbgraLedType type);
    /** True while lit lamps glow. */
    bool isBright() const;
    /** Switches the glow. */
    void setBright(bool bright);
    /** True while lamps have a highlight. */
    bool hasReflection() const;
    /** Switches the highlight. */
    void setReflection(bool reflection);

    /** The look a cell shows now: the state map's (or its unknown look), or lit and colour from the roles. */
    LedLook lookAt(const QModelIndex &index) const;
    /**
     * Where the lamp goes in a cell of `option.rect`, in the view's coordinates: a square as tall
     * as the row less one pixel each side, centred. Its corners fall on device pixels. Useful
     * for hit tests.
     */
    QRectF lampRect(const QStyleOptionViewItem &option) const;

    /** Draws the view's background for the cell (selection, hover, focus) and the lamp over it. */
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    /**
     * The cell's Qt::SizeHintRole when the model gives one; else what the style makes of a lamp
     * as tall as a line of the view's font (16 pixels at least).
     */
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    /**
     * With a state map, a combo box of its states (their lamps and names); else Qt's own editor.
     * While it is open, the combo box follows the map: it offers the new map's states and keeps
     * the state chosen where the new map has it, else the cell's state, else none.
     */
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    /**
     * Selects the cell's state in the combo box; loaded again while the cell's state is the
     * same (its other data changed), it keeps the user's choice.
     */
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    /**
     * Writes the state chosen into ledStateRole(), as an int; nothing when none is chosen, the
     * map lacks it (or is empty now) or the cell holds it already.
     */
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

Q_SIGNALS:
    /** Once per effective change of anything that changes how the lamps look; views repaint. */
    void appearanceChanged();

protected:
    /**
     * On a user-checkable cell lit by Qt::CheckStateRole: a left click on the lamp, or Space or
     * Select, toggles the check state; clicks elsewhere in the cell toggle nothing.
     */
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    friend class LedDelegatePrivate;
    std::unique_ptr<LedDelegatePrivate> const d;
};

} // namespace LedControl
