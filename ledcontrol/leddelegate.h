#pragma once

/**
 * @file
 * A lamp in any item view's cells: LedControl::LedDelegate.
 */

#include "bgraexled.h"
#include "ledcontrol_global.h"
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
 * - with a state map (setStateMap()), the int in the state role (stateRole(), by default
 *   Qt::DisplayRole) picks the look (colour, lit, blink interval) when the map has it;
 * - otherwise lit comes from litRole() (by default Qt::CheckStateRole: lit unless
 *   Qt::Unchecked; where that role holds nothing, a bool in Qt::DisplayRole), and the colour from
 *   colorRole() when set (a QColor or a colour name) or else color().
 *
 * Shape, glow and highlight are the delegate's. The lamp is a square centred in the cell,
 * as tall as the row (less a one-pixel margin), drawn at the view's device pixels, over the
 * view's own selection and hover backgrounds. Each look is rendered once, shared with every LED
 * that shows it, and held while the views show it. Cells whose look blinks blink in step with
 * every LED (LedBlinkClock); only those cells are repainted on a phase, and a hidden view
 * repaints nothing.
 *
 * @code
 * auto *lamps = new LedControl::LedDelegate(view);
 * lamps->setStateMap(LedControl::LedStateMap::StatusLamps());   // 0 grey ... 3 red blinking
 * view->setItemDelegateForColumn(statusColumn, lamps);
 * @endcode
 */
class LEDCONTROL_EXPORT LedDelegate : public QStyledItemDelegate {
    Q_OBJECT
    /** The role whose value says lit; Qt::CheckStateRole by default. */
    Q_PROPERTY(int litRole READ litRole WRITE setLitRole NOTIFY appearanceChanged)
    /** The role holding the colour, or -1 (the default) for color(). */
    Q_PROPERTY(int colorRole READ colorRole WRITE setColorRole NOTIFY appearanceChanged)
    /** The role holding the state the map picks a look by; Qt::DisplayRole by default. */
    Q_PROPERTY(int stateRole READ stateRole WRITE setStateRole NOTIFY appearanceChanged)
    /** The colour of every lamp while no role or map gives one; lime by default. */
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY appearanceChanged)
    /** The lamps' shape; round by default. */
    Q_PROPERTY(TbgraLedEx::TbgraLedType ledType READ ledType WRITE setLedType NOTIFY appearanceChanged)
    /** A glow around lit lamps; true by default. */
    Q_PROPERTY(bool bright READ isBright WRITE setBright NOTIFY appearanceChanged)
    /** A highlight on the lamps' upper part; true by default. */
    Q_PROPERTY(bool reflection READ hasReflection WRITE setReflection NOTIFY appearanceChanged)

public:
    /** A delegate drawing lit lime round lamps with glow and highlight, lit by Qt::CheckStateRole. */
    explicit LedDelegate(QObject *parent = nullptr);
    ~LedDelegate() override;

    /** The role whose value says lit. */
    int litRole() const;
    /** Sets the role whose value says lit: a Qt::CheckState or a bool. */
    void setLitRole(int role);
    /** The colour role; -1 when color() colours every lamp. */
    int colorRole() const;
    /** Sets the role holding each lamp's colour (a QColor or a name); -1 for color(). */
    void setColorRole(int role);
    /** The role holding the state. */
    int stateRole() const;
    /** Sets the role holding the state (an int) that the state map picks a look by. */
    void setStateRole(int role);
    /** The map of states to looks; empty by default. */
    LedStateMap stateMap() const;
    /**
     * Sets the map of states to looks. A map with a translucent or invalid colour or a negative
     * blink interval is refused with a warning.
     */
    void setStateMap(const LedStateMap &map);
    /** The colour of every lamp while no role or map gives one. */
    QColor color() const;
    /** Sets that colour; an invalid or translucent one is refused with a warning. */
    void setColor(const QColor &color);
    /** The lamps' shape. */
    TbgraLedEx::TbgraLedType ledType() const;
    /** Sets the lamps' shape; neither ledRound nor ledSquare is refused with a warning. */
    void setLedType(TbgraLedEx::TbgraLedType type);
    /** True while lit lamps glow. */
    bool isBright() const;
    /** Switches the glow. */
    void setBright(bool bright);
    /** True while lamps have a highlight. */
    bool hasReflection() const;
    /** Switches the highlight. */
    void setReflection(bool reflection);

    /** The look a cell shows now: the state map's, or lit and colour from the roles. */
    LedLook lookAt(const QModelIndex &index) const;
    /**
     * Where the lamp goes in a cell of `option.rect`, in the view's coordinates: a square as tall
     * as the row less one pixel each side, centred. Its corners fall on device pixels. Useful
     * for hit tests.
     */
    QRectF lampRect(const QStyleOptionViewItem &option) const;

    /** Draws the view's background for the cell (selection, hover, focus) and the lamp over it. */
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    /** A square that fits a lamp as tall as a line of the view's font, with its margin. */
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

Q_SIGNALS:
    /** Once per effective change of anything that changes how the lamps look; views repaint. */
    void appearanceChanged();

private:
    friend class LedDelegatePrivate;
    std::unique_ptr<LedDelegatePrivate> const d;
};

} // namespace LedControl
