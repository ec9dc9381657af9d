#include "ledaccessiblemodel.h"

#include "ledannouncer_p.h"
#include "leddelegate.h"
#include "ledlook.h"
#include "ledrules_p.h"

#include <QAccessible>
#include <QBitArray>
#include <QCoreApplication>
#include <QHash>
#include <QMap>
#include <QPointer>

#include <algorithm>
#include <limits>

namespace LedControl {

namespace {

// The roles whose answer the proxy writes in a lamp column.
const QList<int> kWordRoles{Qt::AccessibleTextRole, Qt::ToolTipRole};

// A row whose state cannot be read (no number): it shows the map's unknown look.
constexpr qint32 kUnreadable = std::numeric_limits<qint32>::min();

// A look that may be a column's normal one: lit, steady and not announced.
bool MayBeNormal(const LedLook &look)
{
    return look.Active() && look.BlinkInterval() == 0 && !look.Announce();
}

} // namespace

class LedAccessibleModelPrivate {
public:
    explicit LedAccessibleModelPrivate(LedAccessibleModel &q)
        : q(q)
    {
    }

    // Every row of `column` may read differently now. Only where the source has the column and
    // rows: a lamp column may be set before the source has it.
    void ColumnWordsChanged(int column) const
    {
        const int rows = q.rowCount();
        if (rows > 0 && column < q.columnCount())
            emit q.dataChanged(q.index(0, column), q.index(rows - 1, column), kWordRoles);
    }

    void AllWordsChanged() const
    {
        for (auto it = delegates.cbegin(); it != delegates.cend(); ++it)
            ColumnWordsChanged(it.key());
    }

    // The delegate's map or roles changed: each of its columns once.
    void DelegateChanged(const LedDelegate *delegate)
    {
        for (auto it = delegates.cbegin(); it != delegates.cend(); ++it) {
            if (it.value() == delegate)
                ColumnWordsChanged(it.key());
        }
        ReadAllStates(true);  // its map may be another: the states are read anew, not said
    }

    // Listens to `delegate` once, however many columns it draws.
    void Watch(LedDelegate *delegate)
    {
        const auto found = watched.constFind(delegate);
        if (found != watched.constEnd() && found->alive)
            return;
        Watched &watch = watched[delegate];
        watch.alive = delegate;
        watch.appearance = QObject::connect(delegate, &LedDelegate::appearanceChanged, &q,
                                            [this, delegate] { DelegateChanged(delegate); });
        watch.destroyed = QObject::connect(delegate, &QObject::destroyed, &q, [this](QObject *gone) { Forget(gone); });
    }

    // Stops listening to `delegate` once no column has it.
    void Unwatch(const LedDelegate *delegate)
    {
        for (const QPointer<LedDelegate> &drawing : std::as_const(delegates)) {
            if (drawing == delegate)
                return;
        }
        const auto found = watched.find(delegate);
        if (found == watched.end())
            return;
        QObject::disconnect(found->appearance);
        QObject::disconnect(found->destroyed);
        watched.erase(found);
    }

    // A delegate is being destroyed (its guards are null already): its columns become plain.
    void Forget(const QObject *gone)
    {
        watched.remove(gone);
        QList<int> plain;
        for (auto it = delegates.cbegin(); it != delegates.cend(); ++it) {
            if (!it.value())
                plain.append(it.key());
        }
        for (int column : std::as_const(plain)) {
            delegates.remove(column);
            ColumnWordsChanged(column);
        }
        ReadAllStates();
    }

    // True when `delegate` draws its lamps from `role`: the proxy then passes it through, so the
    // view's delegate reads the source's value, not words.
    static bool DrawsFrom(const LedDelegate &delegate, int role)
    {
        return role == delegate.ledStateRole() || role == delegate.activeRole() || role == delegate.colorRole();
    }

    // The source changed `roles` of a range: the lamp columns in it may read differently. Qt's
    // identity proxy passes on only the roles the source names.
    void SourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles) const
    {
        if (roles.isEmpty() || !topLeft.isValid())
            return;  // every role changed, ours with them
        for (auto it = delegates.cbegin(); it != delegates.cend(); ++it) {
            const int column = it.key();
            if (column < topLeft.column() || column > bottomRight.column() || !it.value())
                continue;
            const LedDelegate &delegate = *it.value();
            const bool lampData = roles.contains(delegate.ledStateRole()) || roles.contains(delegate.activeRole())
                || roles.contains(Qt::DisplayRole);
            if (lampData) {
                emit q.dataChanged(q.mapFromSource(topLeft.siblingAtColumn(column)),
                                   q.mapFromSource(bottomRight.siblingAtColumn(column)), kWordRoles);
            }
        }
    }

    // The states of one lamp column with a state map, one per top-level row of the source, as
    // last read; and the rows whose state changed to an announced one since the loop last turned.
    struct Lamps {
        QList<qint32> states;
        QBitArray pending;
        bool headerDirty = true;  // the header's words may have changed
        QString headerTold;       // the words last signalled, null before the first time
    };

    // The map of `column`'s delegate, empty when it is no lamp column or draws no states.
    LedStateMap MapOf(int column) const
    {
        const LedDelegate *delegate = delegates.value(column);
        return delegate ? delegate->stateMap() : LedStateMap();
    }

    qint32 StateAt(int row, int column, const LedDelegate &delegate) const
    {
        const QAbstractItemModel *source = q.sourceModel();
        int state = 0;
        return LedRules::ReadState(source->index(row, column).data(delegate.ledStateRole()), state) ? state : kUnreadable;
    }

    static LedLook LookOf(const LedStateMap &map, qint32 state)
    {
        return state == kUnreadable ? map.UnknownLook() : map.Look(state);
    }

    // Reads every lamp column's states afresh, saying nothing: the first fill, a reset, a new map.
    // `keepPending`: the rows are the same ones (the delegate changed), so a change waiting to be
    // said still is, if its row's state is still announced when the loop turns.
    void ReadAllStates(bool keepPending = false)
    {
        QMap<int, Lamps> read;
        const QAbstractItemModel *source = q.sourceModel();
        const int rows = source ? source->rowCount() : 0;
        const int columns = source ? source->columnCount() : 0;
        for (auto it = delegates.cbegin(); it != delegates.cend(); ++it) {
            const LedDelegate *delegate = it.value();
            if (!delegate || delegate->stateMap().IsEmpty())
                continue;
            Lamps &lamps = read[it.key()];
            lamps.headerTold = records.value(it.key()).headerTold;
            if (it.key() >= columns)
                continue;
            lamps.states.resize(rows);
            const QBitArray pending = records.value(it.key()).pending;
            lamps.pending = keepPending && pending.size() == rows ? pending : QBitArray(rows);
            for (int row = 0; row < rows; ++row)
                lamps.states[row] = StateAt(row, it.key(), *delegate);
        }
        records = std::move(read);
        TellLater();
    }

    // Rows arrived: read, not said.
    void RowsInserted(const QModelIndex &parent, int first, int last)
    {
        if (parent.isValid())
            return;
        const int count = last - first + 1;
        for (auto it = records.begin(); it != records.end(); ++it) {
            const LedDelegate *delegate = delegates.value(it.key());
            Lamps &lamps = it.value();
            if (!delegate || first > lamps.states.size() || it.key() >= q.sourceModel()->columnCount())
                continue;
            lamps.states.insert(first, count, 0);
            for (int row = first; row <= last; ++row)
                lamps.states[row] = StateAt(row, it.key(), *delegate);
            QBitArray pending(lamps.states.size());
            for (int row = 0; row < lamps.pending.size(); ++row)
                pending.setBit(row < first ? row : row + count, lamps.pending.testBit(row));
            lamps.pending = pending;
            lamps.headerDirty = true;
        }
        TellLater();
    }

    void RowsRemoved(const QModelIndex &parent, int first, int last)
    {
        if (parent.isValid())
            return;
        for (Lamps &lamps : records) {
            if (first >= lamps.states.size())
                continue;
            const int end = qMin(last + 1, int(lamps.states.size()));
            lamps.states.remove(first, end - first);
            QBitArray pending(lamps.states.size());
            for (int row = 0; row < pending.size(); ++row)
                pending.setBit(row, lamps.pending.testBit(row < first ? row : row + end - first));
            lamps.pending = pending;
            lamps.headerDirty = true;
        }
        TellLater();
    }

    // The source's data changed: each row whose state changed is kept, and marked to be said
    // when its new state is announced.
    void StatesChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
    {
        if (!topLeft.isValid() || topLeft.parent().isValid())
            return;
        bool changed = false;
        for (auto it = records.begin(); it != records.end(); ++it) {
            const int column = it.key();
            const LedDelegate *delegate = delegates.value(column);
            if (!delegate || column < topLeft.column() || column > bottomRight.column())
                continue;
            Lamps &lamps = it.value();
            const LedStateMap map = delegate->stateMap();
            const int last = qMin(bottomRight.row(), int(lamps.states.size()) - 1);
            for (int row = topLeft.row(); row <= last; ++row) {
                const qint32 state = StateAt(row, column, *delegate);
                if (state == lamps.states[row])
                    continue;
                lamps.states[row] = state;
                lamps.headerDirty = changed = true;
                if (QAccessible::isActive() && LookOf(map, state).Announce())
                    lamps.pending.setBit(row);
            }
        }
        if (changed)
            TellLater();
    }

    void TellLater()
    {
        if (std::exchange(tellQueued, true))
            return;
        // Queued on the proxy: a proxy deleted first takes the call with it.
        QMetaObject::invokeMethod(&q, [this] { Tell(); }, Qt::QueuedConnection);
    }

    // The loop turned: says the rows that changed to an announced state, where they ended, in
    // one announcement, and signals the headers whose words changed.
    void Tell()
    {
        tellQueued = false;
        QStringList said;
        for (auto it = records.begin(); it != records.end(); ++it) {
            Lamps &lamps = it.value();
            const LedStateMap map = MapOf(it.key());
            if (lamps.pending.count(true) > 0) {
                for (int row = 0; row < lamps.pending.size(); ++row) {
                    if (!lamps.pending.testBit(row))
                        continue;
                    const LedLook look = LookOf(map, lamps.states[row]);
                    if (look.Announce())
                        said << AnnouncementText(RowName(row), look.Name());
                }
                lamps.pending.fill(false);
            }
            if (std::exchange(lamps.headerDirty, false) && it.key() < q.columnCount()) {
                const QString words = q.headerText(it.key());
                if (words != lamps.headerTold || lamps.headerTold.isNull()) {
                    lamps.headerTold = words.isNull() ? QStringLiteral("") : words;
                    emit q.headerDataChanged(Qt::Horizontal, it.key(), it.key());
                }
            }
        }
        if (said.isEmpty() || !QAccessible::isActive())
            return;
        QString text = said.first();
        for (qsizetype i = 1; i < said.size(); ++i) {
            //: Between two rows' announcements said together: "Pump 1: Fault; Compressor: Fault".
            text = QCoreApplication::translate("LedControl", "%1; %2").arg(text, said[i]);
        }
        announcer.Announce(AnnouncementSource(), text);
    }

    // The row as a listener knows it: its text in the name column, or its vertical header's.
    QString RowName(int row) const
    {
        QString name;
        if (nameColumn >= 0) {
            const QModelIndex cell = q.index(row, nameColumn);
            name = cell.data(Qt::AccessibleTextRole).toString();
            if (name.isEmpty())
                name = cell.data(Qt::DisplayRole).toString();
        } else {
            name = q.headerData(row, Qt::Vertical, Qt::AccessibleTextRole).toString();
            if (name.isEmpty())
                name = q.headerData(row, Qt::Vertical, Qt::DisplayRole).toString();
        }
        return name;
    }

    // What the announcement is made for: the nearest ancestor with an accessible interface (the
    // view the proxy was made for), else the application.
    QObject *AnnouncementSource() const
    {
        for (QObject *up = q.parent(); up; up = up->parent()) {
            if (QAccessible::queryAccessibleInterface(up))
                return up;
        }
        return QCoreApplication::instance();
    }

    // "Status: 1 Fault, 1 Warning": the column's title, and its rows in each named state that
    // is announced or not normal.
    QString Summary(int column, const QString &title) const
    {
        const auto found = records.constFind(column);
        if (found == records.cend())
            return title;
        const LedStateMap map = MapOf(column);
        const QList<int> mapped = map.States();  // in ascending order
        // The application's normal states, or the map's first that may be normal.
        QList<int> normal = normalStates;
        if (normal.isEmpty()) {
            const auto first = std::find_if(mapped.cbegin(), mapped.cend(),
                                            [&map](int state) { return MayBeNormal(map.Look(state)); });
            if (first != mapped.cend())
                normal.append(*first);
        }
        struct Count {
            QString name;
            bool announced;
            int rank;  // the state's place in the map; the unknown look's is -1
            int rows;
        };
        QList<Count> counts;
        QHash<QString, qsizetype> byName;
        for (const qint32 state : found->states) {
            const bool known = state != kUnreadable && map.Contains(state);
            const LedLook look = known ? map.Look(state) : map.UnknownLook();
            if (look.Name().isEmpty() || (!look.Announce() && state != kUnreadable && normal.contains(state)))
                continue;
            const auto at = byName.constFind(look.Name());
            if (at != byName.cend()) {
                ++counts[*at].rows;
                continue;
            }
            byName.insert(look.Name(), counts.size());
            counts.append({look.Name(), look.Announce(), known ? int(mapped.indexOf(state)) : -1, 1});
        }
        if (found->states.isEmpty())
            return title;
        QString words;
        if (counts.isEmpty()) {
            //: A lamp column's header when no row needs attention: "Status: all normal".
            words = QCoreApplication::translate("LedControl", "all normal");
        } else {
            std::stable_sort(counts.begin(), counts.end(), [](const Count &a, const Count &b) {
                return a.announced != b.announced ? a.announced : a.rank > b.rank;
            });
            QStringList parts;
            for (const Count &count : std::as_const(counts)) {
                //: How many rows of a lamp column are in one state: "2 Fault". %1 is the state's name.
                parts << QCoreApplication::translate("LedControl", "%n %1", nullptr, count.rows).arg(count.name);
            }
            //: Between the counts in a lamp column's header: "1 Fault, 2 Warning".
            words = parts.join(QCoreApplication::translate("LedControl", ", "));
        }
        if (title.isEmpty())
            return words;
        //: A lamp column's header as a screen reader reads it: "Status: 1 Fault, 1 Warning".
        return QCoreApplication::translate("LedControl", "%1: %2", "header").arg(title, words);
    }

    struct Watched {
        QPointer<LedDelegate> alive;  // an address reused after a destruction unheard is no match
        QMetaObject::Connection appearance;
        QMetaObject::Connection destroyed;
    };

    LedAccessibleModel &q;
    QMap<int, QPointer<LedDelegate>> delegates;
    QHash<const QObject *, Watched> watched;  // one entry per delegate, not per column
    //: What a screen reader says of a lit lamp in a table cell, whose state has no name.
    QString litText = QCoreApplication::translate("LedControl", "lit");
    //: What a screen reader says of an unlit lamp in a table cell, whose state has no name.
    QString unlitText = QCoreApplication::translate("LedControl", "unlit");
    QMetaObject::Connection sourceData;
    QList<QMetaObject::Connection> sourceStates;
    QMap<int, Lamps> records;  // by column: the lamp columns with a state map
    int nameColumn = -1;
    QList<int> normalStates;
    bool tellQueued = false;
    Announcer announcer;
};

LedAccessibleModel::LedAccessibleModel(QObject *parent)
    : QIdentityProxyModel(parent)
    , d(std::make_unique<LedAccessibleModelPrivate>(*this))
{
}

LedAccessibleModel::~LedAccessibleModel()
{
    // Delegates may outlive the words they were watched for.
    for (const auto &watch : std::as_const(d->watched)) {
        disconnect(watch.appearance);
        disconnect(watch.destroyed);
    }
}

void LedAccessibleModel::setDelegateForColumn(int column, LedDelegate *delegate)
{
    if (column < 0) {
        qWarning("LedAccessibleModel: column %d is no column: refused", column);
        return;
    }
    const LedDelegate *old = d->delegates.value(column);
    if (old == delegate)
        return;
    if (delegate) {
        d->delegates.insert(column, delegate);
        d->Watch(delegate);
    } else {
        d->delegates.remove(column);
    }
    if (old)
        d->Unwatch(old);
    d->ColumnWordsChanged(column);
    d->ReadAllStates();
}

LedDelegate *LedAccessibleModel::delegateForColumn(int column) const
{
    return d->delegates.value(column);
}

QString LedAccessibleModel::litText() const
{
    return d->litText;
}

void LedAccessibleModel::setLitText(const QString &text)
{
    if (text.isEmpty()) {
        qWarning("LedAccessibleModel: an empty word for a lit lamp: refused");
        return;
    }
    if (text == d->litText)
        return;
    d->litText = text;
    d->AllWordsChanged();
    emit wordsChanged();
}

QString LedAccessibleModel::unlitText() const
{
    return d->unlitText;
}

void LedAccessibleModel::setUnlitText(const QString &text)
{
    if (text.isEmpty()) {
        qWarning("LedAccessibleModel: an empty word for an unlit lamp: refused");
        return;
    }
    if (text == d->unlitText)
        return;
    d->unlitText = text;
    d->AllWordsChanged();
    emit wordsChanged();
}

int LedAccessibleModel::nameColumn() const
{
    return d->nameColumn;
}

void LedAccessibleModel::setNameColumn(int column)
{
    if (column < -1) {
        qWarning("LedAccessibleModel: column %d names no row: refused", column);
        return;
    }
    if (column == d->nameColumn)
        return;
    d->nameColumn = column;
    emit nameColumnChanged();
}

QList<int> LedAccessibleModel::normalStates() const
{
    return d->normalStates;
}

void LedAccessibleModel::setNormalStates(const QList<int> &states)
{
    if (states == d->normalStates)
        return;
    d->normalStates = states;
    for (auto it = d->records.begin(); it != d->records.end(); ++it)
        it->headerDirty = true;
    d->TellLater();
    emit normalStatesChanged();
}

QString LedAccessibleModel::lampText(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this)
        return {};
    const LedDelegate *delegate = d->delegates.value(index.column());
    if (!delegate)
        return {};
    // From the source, not through this proxy: a delegate reading a word role would otherwise
    // ask this proxy again, without end.
    const LedLook look = delegate->lookAt(mapToSource(index));
    if (!look.Name().isEmpty())
        return look.Name();
    return look.Active() ? d->litText : d->unlitText;
}

QVariant LedAccessibleModel::data(const QModelIndex &index, int role) const
{
    const QVariant own = QIdentityProxyModel::data(index, role);
    if (role != Qt::AccessibleTextRole && role != Qt::ToolTipRole)
        return own;
    const LedDelegate *delegate = d->delegates.value(index.column());
    if (!delegate || LedAccessibleModelPrivate::DrawsFrom(*delegate, role))
        return own;
    // The application's own words win.
    if (role == Qt::AccessibleTextRole ? !own.toString().isEmpty() : own.isValid())
        return own;
    return lampText(index);
}

QString LedAccessibleModel::headerText(int column) const
{
    // The application's title, in its accessible words where it gives them.
    QString title = QIdentityProxyModel::headerData(column, Qt::Horizontal, Qt::AccessibleTextRole).toString();
    if (!d->records.contains(column))
        return title;
    if (title.isEmpty())
        title = QIdentityProxyModel::headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    return d->Summary(column, title);
}

void LedAccessibleModel::setSourceModel(QAbstractItemModel *sourceModel)
{
    disconnect(d->sourceData);
    for (const QMetaObject::Connection &connection : std::as_const(d->sourceStates))
        disconnect(connection);
    d->sourceStates.clear();
    QIdentityProxyModel::setSourceModel(sourceModel);
    if (sourceModel) {
        d->sourceData = connect(sourceModel, &QAbstractItemModel::dataChanged, this,
                                [this](const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                       const QList<int> &roles) {
                                    d->SourceDataChanged(topLeft, bottomRight, roles);
                                    d->StatesChanged(topLeft, bottomRight);
                                });
        // What is not a change of a row's state: read silently.
        const auto readAll = [this] { d->ReadAllStates(); };
        d->sourceStates = {
            connect(sourceModel, &QAbstractItemModel::rowsInserted, this,
                    [this](const QModelIndex &parent, int first, int last) { d->RowsInserted(parent, first, last); }),
            connect(sourceModel, &QAbstractItemModel::rowsRemoved, this,
                    [this](const QModelIndex &parent, int first, int last) { d->RowsRemoved(parent, first, last); }),
            connect(sourceModel, &QAbstractItemModel::modelReset, this, readAll),
            connect(sourceModel, &QAbstractItemModel::layoutChanged, this, readAll),
            connect(sourceModel, &QAbstractItemModel::rowsMoved, this, readAll),
            connect(sourceModel, &QAbstractItemModel::columnsInserted, this, readAll),
            connect(sourceModel, &QAbstractItemModel::columnsRemoved, this, readAll),
            connect(sourceModel, &QAbstractItemModel::columnsMoved, this, readAll),
            connect(sourceModel, &QObject::destroyed, this, [this] { d->records.clear(); }),
        };
    }
    d->ReadAllStates();
}

LedAccessibleTableModel::LedAccessibleTableModel(QObject *parent)
    : LedAccessibleModel(parent)
{
}

LedAccessibleTableModel::~LedAccessibleTableModel() = default;

QVariant LedAccessibleTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::AccessibleTextRole && delegateForColumn(section)
        && !delegateForColumn(section)->stateMap().IsEmpty())
        return headerText(section);
    return LedAccessibleModel::headerData(section, orientation, role);
}

} // namespace LedControl
