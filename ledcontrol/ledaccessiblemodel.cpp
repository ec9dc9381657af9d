#include "ledaccessiblemodel.h"

#include "leddelegate.h"
#include "ledlook.h"

#include <QCoreApplication>
#include <QHash>
#include <QMap>
#include <QPointer>

namespace LedControl {

namespace {

// The roles whose answer the proxy writes in a lamp column.
const QList<int> kWordRoles{Qt::AccessibleTextRole, Qt::ToolTipRole};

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
    void DelegateChanged(const LedDelegate *delegate) const
    {
        for (auto it = delegates.cbegin(); it != delegates.cend(); ++it) {
            if (it.value() == delegate)
                ColumnWordsChanged(it.key());
        }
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

void LedAccessibleModel::setSourceModel(QAbstractItemModel *sourceModel)
{
    disconnect(d->sourceData);
    QIdentityProxyModel::setSourceModel(sourceModel);
    if (sourceModel) {
        d->sourceData = connect(sourceModel, &QAbstractItemModel::dataChanged, this,
                                [this](const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                       const QList<int> &roles) { d->SourceDataChanged(topLeft, bottomRight, roles); });
    }
}

} // namespace LedControl
