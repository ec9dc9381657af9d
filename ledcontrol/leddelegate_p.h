#pragma once

// The delegate's inside: the looks it holds for its views and the blinking cells it repaints.
// The library's own code and the tests reach it here.

#include "leddelegate.h"

#include "ledlookimage.h"

#include <QHash>
#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QRegion>

#include <list>
#include <map>
#include <memory>
#include <vector>

class QAbstractItemView;
class QComboBox;

namespace LedControl {

class LEDCONTROL_AUTOTEST_EXPORT LedDelegatePrivate {
public:
    explicit LedDelegatePrivate(LedDelegate &q)
        : q(q)
    {
    }

    static LedDelegatePrivate &Get(LedDelegate &delegate) { return *delegate.d; }

    // Bytes held beyond the looks of what the views show, so that scrolling back finds the
    // looks just left: 1 MiB, sixty-four 64 x 64 lamps.
    static constexpr qint64 SpareBytes = qint64(1) << 20;
    // What a held look costs per pixel: the look store keeps its straight pixels and the
    // premultiplied image drawn, 4 bytes each.
    static constexpr qint64 BytesPerLookPixel = 8;

    // What a held look is told apart by; shape, glow and highlight are the delegate's, and a
    // change of them lets every look go.
    struct Key {
        QSize size;
        QRgb rgb = 0;
        bool lit = false;
        bool operator==(const Key &other) const
        {
            return size == other.size && rgb == other.rgb && lit == other.lit;
        }
    };

    // A view the delegate painted in, and the lamps painted blinking in it since the last phase
    // of their interval. Cells are kept as the view's rectangles, not as model indexes, so that
    // they are bounded by the viewport whatever the model does (resets, removals, a new model).
    struct View {
        QPointer<QAbstractItemView> view;
        QPointer<QWidget> viewport;
        std::map<int, QRegion> blinking;  // interval -> cells painted blinking at it
    };

    // The look for `key`, held while the budget allows; most recently used first.
    QImage Image(const Key &key);
    // The record of `view`, made the first time it paints.
    View &ViewOf(const QAbstractItemView *view);
    // Records a cell painted blinking at `intervalMs` and follows that interval's clock.
    void RecordBlinking(View &view, const QRect &cell, int intervalMs);
    // A phase of `intervalMs`: repaints the shown cells that blink at it, or stops following.
    void Phase(int intervalMs);
    // Forgets views that are gone or hidden and lets go of looks past the budget.
    void Prune();
    // The bytes the held looks may take: what the shown viewports can show at once (or the two
    // looks painted last, where lamps are larger than the view), plus SpareBytes; nothing while
    // no view is shown.
    qint64 Budget() const;
    // The look changed for every cell: let every look go and repaint the views.
    void AppearanceChanged();
    // The user toggled the checkable lamp at `index` in `view`: its checked-state change to a
    // screen reader.
    static void CheckedChanged(const QWidget *view, const QModelIndex &index);

    // A combo box of states the delegate made, while it is open: the cell it edits and the
    // cell's value when it was last loaded, so that a reload for another reason (the map, the
    // words of a proxy) keeps the user's choice.
    struct StateEditor {
        QPointer<QComboBox> box;
        QPersistentModelIndex cell;
        QVariant loaded;
        bool isLoaded = false;
    };
    // The record of `editor` when it is one of the delegate's combo boxes of states, else null.
    StateEditor *StateEditorOf(const QWidget *editor);
    // The combo box of states `editor` is: the delegate's own (`record`), or, while there is a
    // map, one a subclass made; null for any other editor.
    QComboBox *StatesIn(QWidget *editor, const StateEditor *record) const;
    // Fills `box` with the map's states, their lamps and names.
    void FillStates(QComboBox &box) const;
    // The map or the looks changed: each open combo box offers the new states and keeps the
    // user's choice where the map still has it, else the cell's state, else none.
    void RefreshStateEditors();

    // Looks held, and their bytes (for the tests and benchmarks).
    int HeldLooks() const { return int(held.size()); }
    qint64 HeldBytes() const { return heldBytes; }
    // Intervals the delegate follows the blink clock for.
    int FollowedIntervals() const { return int(beats.size()); }
    // Rectangles recorded for blinking cells over all views.
    int BlinkingRects() const;

    LedDelegate &q;
    int activeRole = Qt::CheckStateRole;
    int colorRole = -1;
    int ledStateRole = Qt::DisplayRole;
    LedStateMap stateMap;
    QColor color = QColor(0, 255, 0);
    TbgraLedType shape = ledRound;
    bool bright = true;
    bool reflection = true;

    struct Held {
        Key key;
        LedLookImage look;
        qint64 bytes = 0;
    };
    std::list<Held> held;  // most recently used first
    QHash<Key, std::list<Held>::iterator> heldByKey;
    qint64 heldBytes = 0;
    std::vector<View> views;
    std::map<int, std::unique_ptr<QObject>> beats;  // the clock's receiver per interval followed
    std::vector<StateEditor> stateEditors;
};

inline size_t qHash(const LedDelegatePrivate::Key &key, size_t seed = 0)
{
    return qHashMulti(seed, key.size.width(), key.size.height(), key.rgb, key.lit);
}

} // namespace LedControl
