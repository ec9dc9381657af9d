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
 * @code
 * auto *spoken = new LedControl::LedAccessibleModel(view);
 * spoken->setSourceModel(devices);
 * spoken->setDelegateForColumn(statusColumn, lamps);   // the LedDelegate of that column
 * view->setModel(spoken);
 * view->setItemDelegateForColumn(statusColumn, lamps);
 * @endcode
 */
class LEDCONTROL_EXPORT LedAccessibleModel : public QIdentityProxyModel {
    Q_OBJECT
    /** The word for a lit lamp that no state names; a translated "lit" by default. */
    Q_PROPERTY(QString litText READ litText WRITE setLitText NOTIFY wordsChanged)
    /** The word for an unlit lamp that no state names; a translated "unlit" by default. */
    Q_PROPERTY(QString unlitText READ unlitText WRITE setUnlitText NOTIFY wordsChanged)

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
    /** Sets the source model, whose changes in the lamp columns are then told in words too. */
    void setSourceModel(QAbstractItemModel *sourceModel) override;

Q_SIGNALS:
    /** Once per effective change of litText() or unlitText(). */
    void wordsChanged();

private:
    friend class LedAccessibleModelPrivate;
    std::unique_ptr<LedAccessibleModelPrivate> const d;
};

} // namespace LedControl
