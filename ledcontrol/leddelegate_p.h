#pragma once

// The delegate's inside: the looks it holds per view and the blinking cells it repaints. The
// library's own code and the tests reach it here.

#include "leddelegate.h"

#include "ledlookimage.h"
#include "ledmodel.h"

#include <QHash>
#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>

#include <map>
#include <memory>

class QAbstractItemView;

namespace LedControl {

class LEDCONTROL_AUTOTEST_EXPORT LedDelegatePrivate : public QObject {
public:
    explicit LedDelegatePrivate(LedDelegate &q)
        : q(q)
    {
    }

    static LedDelegatePrivate &Get(LedDelegate &delegate) { return *delegate.d; }

    // What a look held for a view is told apart by; shape, glow and highlight are the
    // delegate's, and a change of them lets every look go.
    struct Key {
        QSize size;
        QRgb rgb = 0;
        bool lit = false;
        bool operator==(const Key &other) const
        {
            return size == other.size && rgb == other.rgb && lit == other.lit;
        }
    };
    using Looks = QHash<Key, LedLookImage>;

    // One view's share: the looks painted since its last full repaint and those of the one
    // before (so a repaint that shows them again finds them), and the blinking cells painted
    // since the last phase of their interval.
    struct View {
        QPointer<QAbstractItemView> view;
        Looks current;
        Looks previous;
        QHash<QPersistentModelIndex, int> blinking;  // cell -> blink interval
    };

    // The look for `key`, held for `view`.
    QImage Image(View &view, const Key &key);
    // The view's share, set up (event filter, destruction) the first time.
    View &ViewOf(const QAbstractItemView *view);
    // Follows the blink clock for `intervalMs` while a cell painted with it may show.
    void FollowInterval(int intervalMs);
    // A phase of `intervalMs`: repaints the shown cells that blink at it, or stops following.
    void Phase(int intervalMs);
    // The look changed for every cell: let every look go and repaint the views.
    void AppearanceChanged();
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Looks held over all views (for the tests).
    int HeldLooks() const;
    // Intervals the delegate follows the blink clock for (for the tests).
    int FollowedIntervals() const { return int(beats.size()); }

    LedDelegate &q;
    int litRole = Qt::CheckStateRole;
    int colorRole = -1;
    int stateRole = Qt::DisplayRole;
    LedStateMap stateMap;
    QColor color = QColor(0, 255, 0);
    LedModel::Shape shape = LedModel::Shape::Round;
    bool glow = true;
    bool highlight = true;
    std::map<const QObject *, View> views;          // by viewport
    std::map<int, std::unique_ptr<QObject>> beats;  // the clock's receiver per interval followed
};

inline size_t qHash(const LedDelegatePrivate::Key &key, size_t seed = 0)
{
    return qHashMulti(seed, key.size.width(), key.size.height(), key.rgb, key.lit);
}

} // namespace LedControl
