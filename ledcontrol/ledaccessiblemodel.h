#pragma once

/**
 * @file
 * Lamp cells that screen readers read in words: LedControl::LedAccessibleModel.
 */

#include "ledcontrol_global.h"

#include <QIdentityProxyModel>
#include <QString>

#include <memory>

namespace LedControl {

class LedAccessibleModelPrivate;
class LedDelegate;

/**
 * The companion of LedDelegate: a proxy that gives the cells the delegate draws as lamps the
 * words a screen reader says and a tooltip shows, so that no view needs accessibility code of
 * its own.
 *
 * Qt's item views read a cell to assistive technology by its Qt::AccessibleTextRole, and by
 * Qt::DisplayRole when that is empty: a status column would be read as "3", a lit column as
 * nothing. Put this proxy between the model and the view, and tell it which columns a
 * LedDelegate draws: their cells answer Qt::AccessibleTextRole with what the lamp shows, in
 * words:
 * - with the delegate's state map, the state's name ("Fault"; the map's unknown look's name for
 *   a state it lacks);
 * - otherwise, or for a state without a name, litText() or unlitText() ("lit", "unlit").
 *
 * The same words answer Qt::ToolTipRole where the source model gives no tooltip. Where the
 * source model has its own Qt::AccessibleTextRole, that wins. The words are read from the source
 * model; a role the delegate draws its lamps from (its ledStateRole(), activeRole() or
 * colorRole(), even Qt::ToolTipRole) passes through unchanged, so that the view's lamp shows the
 * source's value. Every other role, and every other column, passes through unchanged, and edits
 * go to the source model. When the delegate's state map or roles change, or the source's data in
 * a lamp column does, the words' change is signalled (dataChanged with Qt::AccessibleTextRole
 * and Qt::ToolTipRole): one range per lamp column, its top-level rows, and only for a column the
 * source has. One delegate may draw many columns.
 *
 * A lamp column with a state map also speaks and sums up its states:
 * - When an existing row's state changes, through the source model, to a state whose look is
 *   announced (LedLook::Announce(), "Fault" in LedStateMap::StatusLamps()), a screen reader says
 *   the row's name and the state's ("Compressor: Fault") wherever the focus is, once per change:
 *   the changes of one turn of the event loop are said together when the loop turns, each row
 *   where its state ended (a row flapping in and out of Fault in one turn is said once, or not at
 *   all when it ended elsewhere). The row's name is nameColumn()'s text, or the vertical header's.
 *   Rows that arrive (rows inserted, the first fill) and a model reset or a re-sorting (the
 *   model's layout changed) are not changes: they are read silently. Moving the focus onto a row
 *   says only the cell's words. What is kept is one state (4 bytes) and one bit per top-level row
 *   of each such column, whatever happens to the model.
 * - The column's summary, headerText(), gives the column's title and the number of rows in each
 *   named state that is announced or not normal: "Status: 1 Fault, 1 Warning", or "Status: all normal".
 *   The normal states are normalStates(); when the application names none, the map's lowest
 *   state whose look is lit, steady (no blink) and not announced: with
 *   LedStateMap::StatusLamps(), "Running", so that "Off", "Warning", "Fault" and the map's
 *   unknown look are counted. Maps list their states from the quietest up, as StatusLamps()
 *   does; where that does not fit, set normalStates(). Announced states come first, then the others, the higher states first, the unknown look
 *   last. A change is signalled by headerDataChanged() once per turn of the event loop at most,
 *   and only when the words changed. LedAccessibleTableModel gives the summary to the view's
 *   header, where a screen reader reads it.
 *
 * The announcements are made for the proxy's nearest ancestor that a screen reader knows (one
 * with an accessible interface): the view, when the proxy is made as in the example below; with
 * none, the application.
 *
 * @code
 * auto *spoken = new LedControl::LedAccessibleModel(view);
 * spoken->setSourceModel(devices);
 * spoken->setDelegateForColumn(statusColumn, lamps);   // the LedDelegate of that column
 * view->setModel(spoken);
 * view->setItemDelegateForColumn(statusColumn, lamps);
 * spoken->setNameColumn(deviceColumn);                 // "Compressor: Fault"
 * @endcode
 */
class LEDCONTROL_EXPORT LedAccessibleModel : public QIdentityProxyModel {
    Q_OBJECT
    /** The word for a lit lamp that no state names; a translated "lit" by default. */
    Q_PROPERTY(QString litText READ litText WRITE setLitText NOTIFY wordsChanged)
    /** The word for an unlit lamp that no state names; a translated "unlit" by default. */
    Q_PROPERTY(QString unlitText READ unlitText WRITE setUnlitText NOTIFY wordsChanged)
    /**
     * The column whose text names a row in announcements ("Compressor: Fault"); -1, the default,
     * for the vertical header's text.
     */
    Q_PROPERTY(int nameColumn READ nameColumn WRITE setNameColumn NOTIFY nameColumnChanged)
    /**
     * The states a lamp column's header does not count, unless announced; empty, the default,
     * for the map's lowest state whose look is lit, steady and not announced.
     */
    Q_PROPERTY(QList<int> normalStates READ normalStates WRITE setNormalStates NOTIFY normalStatesChanged)

public:
    /** A proxy with no source model and no lamp column. */
    explicit LedAccessibleModel(QObject *parent = nullptr);
    ~LedAccessibleModel() override;

    /**
     * Makes `column` a lamp column drawn by `delegate`: its cells are read by what the
     * delegate's lamp shows. Null makes it a plain column again. The proxy does not own the
     * delegate, and forgets it when it is destroyed. A column the source lacks yet is kept, and
     * read in words once the source has it. A negative column is refused with a warning.
     */
    void setDelegateForColumn(int column, LedDelegate *delegate);
    /** The delegate of `column`, or null when it is no lamp column. */
    LedDelegate *delegateForColumn(int column) const;

    /** The word for a lit lamp that no state names. */
    QString litText() const;
    /** Sets the word for a lit lamp (give it translated); an empty one is refused with a warning. */
    void setLitText(const QString &text);
    /** The word for an unlit lamp that no state names. */
    QString unlitText() const;
    /** Sets the word for an unlit lamp (give it translated); an empty one is refused with a warning. */
    void setUnlitText(const QString &text);

    /** The column whose text names a row in announcements; -1 for the vertical header. */
    int nameColumn() const;
    /**
     * Names rows in announcements by the text of `column` (its Qt::AccessibleTextRole, else its
     * Qt::DisplayRole); -1 for the vertical header's text. Below -1 is refused with a warning.
     */
    void setNameColumn(int column);

    /** The states a lamp column's header does not count; empty for the map's first normal one. */
    QList<int> normalStates() const;
    /**
     * Sets the states a lamp column's header does not count (an announced state is counted
     * still); empty for the map's lowest state whose look is lit, steady and not announced.
     */
    void setNormalStates(const QList<int> &states);

    /**
     * What the lamp at `index` (an index of this proxy) shows, in words: its state's name, or
     * litText() or unlitText(). Empty outside a lamp column.
     */
    QString lampText(const QModelIndex &index) const;

    /**
     * In a lamp column, Qt::AccessibleTextRole and (where the source has none) Qt::ToolTipRole in
     * words, unless the delegate draws from that role; else the source's data.
     */
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    /**
     * What the header of `column` tells a screen reader: for a lamp column with a state map, its
     * title (the source's accessible header text, else its display text) and the counts of its
     * rows in states that are announced or not normal ("Status: 1 Fault, 1 Warning"); else the
     * source's accessible header text.
     */
    QString headerText(int column) const;
    /** Sets the source model, whose changes in the lamp columns are then told in words too. */
    void setSourceModel(QAbstractItemModel *sourceModel) override;

Q_SIGNALS:
    /** Once per effective change of litText() or unlitText(). */
    void wordsChanged();
    /** Once per effective change of nameColumn(). */
    void nameColumnChanged();
    /** Once per effective change of normalStates(). */
    void normalStatesChanged();

private:
    friend class LedAccessibleModelPrivate;
    std::unique_ptr<LedAccessibleModelPrivate> const d;
};

/**
 * A LedAccessibleModel whose lamp columns' headers sum up their rows to a screen reader: the
 * header cell of a lamp column with a state map is read as headerText() ("Status: 1 Fault, 1
 * Warning"), so that one stop on the header answers "is anything wrong?". Qt's table header cells
 * are named by headerData() with Qt::AccessibleTextRole, which this model answers; every other
 * header role and section is the source's. Use it in place of LedAccessibleModel for a table.
 *
 * @code
 * auto *spoken = new LedControl::LedAccessibleTableModel(view);
 * spoken->setSourceModel(devices);
 * spoken->setDelegateForColumn(statusColumn, lamps);
 * spoken->setNameColumn(deviceColumn);
 * view->setModel(spoken);
 * @endcode
 */
class LEDCONTROL_EXPORT LedAccessibleTableModel : public LedAccessibleModel {
    Q_OBJECT

public:
    /** A proxy with no source model and no lamp column. */
    explicit LedAccessibleTableModel(QObject *parent = nullptr);
    ~LedAccessibleTableModel() override;

    /**
     * For a lamp column with a state map, Qt::AccessibleTextRole of the horizontal header is
     * headerText(); else the source's header data.
     */
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
};

} // namespace LedControl
