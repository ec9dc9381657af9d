#include "ledaccessiblemodel.h"

#include "leddelegate.h"
#include "ledlook.h"

#include <QCoreApplication>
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

    // Every row of `column` may read differently now.
    void ColumnWordsChanged(int column) const
    {
        const int rows = q.rowCount();
        if (rows > 0)
            emit q.dataChanged(q.index(0, column), q.index(rows - 1, column), kWordRoles);
    }

    void AllWordsChanged() const
    {
        for (auto it = delegates.cbegin(); it != delegates.cend(); ++it)
            ColumnWordsChanged(it.key());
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

    LedAccessibleModel &q;
    QMap<int, QPointer<LedDelegate>> delegates;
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

LedAccessibleModel::~LedAccessibleModel() = default;

void LedAccessibleModel::setDelegateForColumn(int column, LedDelegate *delegate)
{
    if (column < 0) {
        qWarning("LedAccessibleModel: column %d is no column: refused", column);
        return;
    }
    if (d->delegates.value(column) == delegate)
        return;
    if (LedDelegate *old = d->delegates.value(column))
        disconnect(old, nullptr, this, nullptr);
    if (delegate) {
        d->delegates.insert(column, delegate);
        // The map or the roles changed: every cell of its columns may read differently.
        connect(delegate, &LedDelegate::appearanceChanged, this, [this, delegate] {
            for (auto it = d->delegates.cbegin(); it != d->delegates.cend(); ++it) {
                if (it.value() == delegate)
                    d->ColumnWordsChanged(it.key());
            }
        });
    } else {
        d->delegates.remove(column);
    }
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
    // The delegate reads the source as the view's cell would show it, through this proxy's
    // other roles, which are the source's.
    const LedLook look = delegate->lookAt(index);
    if (!look.Name().isEmpty())
        return look.Name();
    return look.Active() ? d->litText : d->unlitText;
}

QVariant LedAccessibleModel::data(const QModelIndex &index, int role) const
{
    const QVariant own = QIdentityProxyModel::data(index, role);
    if ((role != Qt::AccessibleTextRole && role != Qt::ToolTipRole) || !d->delegates.value(index.column()))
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
