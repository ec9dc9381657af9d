#include "leddelegate_p.h"

#include "ledblinkclock.h"
#include "ledicon.h"
#include "ledrules_p.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>

#include <cmath>

namespace LedControl {

namespace {

// The lamp's square in device pixels for a cell of `deviceCell`: as tall as the cell less a
// margin of `margin` device pixels each side, centred, on whole device pixels.
QRect DeviceLamp(const QRectF &deviceCell, qreal margin)
{
    const int side = qMax(0, int(std::floor(qMin(deviceCell.width(), deviceCell.height()) - 2 * margin + 1e-6)));
    const int x = qRound(deviceCell.x() + (deviceCell.width() - side) / 2);
    const int y = qRound(deviceCell.y() + (deviceCell.height() - side) / 2);
    return QRect(x, y, side, side);
}

// Past this many rectangles a view's blinking cells are kept as their bounding rectangle: a
// phase then repaints a little more, and the record stays small whatever the view shows.
constexpr int MaxBlinkingRects = 64;

QStyle *StyleOf(const QWidget *widget)
{
    return widget ? widget->style() : QApplication::style();
}

} // namespace

LedDelegate::LedDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
    , d(std::make_unique<LedDelegatePrivate>(*this))
{
}

LedDelegate::~LedDelegate() = default;

int LedDelegate::activeRole() const
{
    return d->activeRole;
}

void LedDelegate::setActiveRole(int role)
{
    if (std::exchange(d->activeRole, role) != role)
        d->AppearanceChanged();
}

int LedDelegate::colorRole() const
{
    return d->colorRole;
}

void LedDelegate::setColorRole(int role)
{
    if (std::exchange(d->colorRole, role) != role)
        d->AppearanceChanged();
}

int LedDelegate::ledStateRole() const
{
    return d->ledStateRole;
}

void LedDelegate::setLedStateRole(int role)
{
    if (std::exchange(d->ledStateRole, role) != role)
        d->AppearanceChanged();
}

LedStateMap LedDelegate::stateMap() const
{
    return d->stateMap;
}

void LedDelegate::setStateMap(const LedStateMap &map)
{
    if (const QString problem = map.Check(); !problem.isEmpty()) {
        qWarning("LedDelegate: %s: map refused", qPrintable(problem));
        return;
    }
    if (map == d->stateMap)
        return;
    d->stateMap = map;
    d->AppearanceChanged();
}

QColor LedDelegate::color() const
{
    return d->color;
}

void LedDelegate::setColor(const QColor &color)
{
    if (const QString problem = LedRules::ColorProblem(color); !problem.isEmpty()) {
        qWarning("LedDelegate: %s: refused", qPrintable(problem));
        return;
    }
    if (std::exchange(d->color, color) != color)
        d->AppearanceChanged();
}

TbgraLedType LedDelegate::ledType() const
{
    return d->shape;
}

void LedDelegate::setLedType(TbgraLedType type)
{
    if (const QString problem = LedRules::ShapeProblem(type); !problem.isEmpty()) {
        qWarning("LedDelegate: %s: refused", qPrintable(problem));
        return;
    }
    if (std::exchange(d->shape, type) != type)
        d->AppearanceChanged();
}

bool LedDelegate::isBright() const
{
    return d->bright;
}

void LedDelegate::setBright(bool bright)
{
    if (std::exchange(d->bright, bright) != bright)
        d->AppearanceChanged();
}

bool LedDelegate::hasReflection() const
{
    return d->reflection;
}

void LedDelegate::setReflection(bool reflection)
{
    if (std::exchange(d->reflection, reflection) != reflection)
        d->AppearanceChanged();
}

LedLook LedDelegate::lookAt(const QModelIndex &index) const
{
    if (!d->stateMap.IsEmpty()) {
        int state = 0;
        return LedRules::ReadState(index.data(d->ledStateRole), state) ? d->stateMap.Look(state)
                                                                        : d->stateMap.UnknownLook();
    }
    LedLook look(d->color);
    if (d->colorRole >= 0) {
        const QVariant value = index.data(d->colorRole);
        const QColor colour = value.metaType().id() == QMetaType::QColor ? value.value<QColor>()
                                                                          : QColor::fromString(value.toString());
        // A colour the lamp cannot show (none, translucent) leaves the delegate's.
        if (LedRules::ColorProblem(colour).isEmpty())
            look.SetColor(colour);
    }
    QVariant lit = index.data(d->activeRole);
    if (!lit.isValid() && d->activeRole == Qt::CheckStateRole)
        lit = index.data(Qt::DisplayRole);
    look.SetActive(lit.metaType().id() == QMetaType::Bool || d->activeRole != Qt::CheckStateRole
                       ? lit.toBool()
                       : lit.toInt() != Qt::Unchecked);
    return look;
}

QRectF LedDelegate::lampRect(const QStyleOptionViewItem &option) const
{
    const qreal ratio = option.widget ? option.widget->devicePixelRatioF() : 1.0;
    const QRectF cell(option.rect.x() * ratio, option.rect.y() * ratio, option.rect.width() * ratio,
                      option.rect.height() * ratio);
    const QRect lamp = DeviceLamp(cell, ratio);
    return QRectF(lamp.x() / ratio, lamp.y() / ratio, lamp.width() / ratio, lamp.height() / ratio);
}

void LedDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The view's own background for the cell (selection, hover, focus, a background role),
    // without its text, icon or check box.
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    background.text.clear();
    background.icon = QIcon();
    background.features &= ~(QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration
                             | QStyleOptionViewItem::HasCheckIndicator);
    const QWidget *widget = option.widget;
    StyleOf(widget)->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);

    const LedLook look = lookAt(index);
    const bool blinks = look.Active() && look.BlinkInterval() > 0;

    // The cell in device pixels; the lamp goes on whole device pixels so it is drawn 1:1.
    const QTransform toDevice = painter->deviceTransform();
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    if (toDevice.type() > QTransform::TxScale)
        return;  // a rotated or sheared painter: no crisp lamp to draw
    const QRectF deviceCell = toDevice.mapRect(QRectF(option.rect));
    const QRect lamp = DeviceLamp(deviceCell, qAbs(toDevice.m11()) > 0 ? ratio : 1.0);
    if (lamp.isEmpty())
        return;

    QImage image;
    if (const auto *view = qobject_cast<const QAbstractItemView *>(widget)) {
        // Bookkeeping only, as a cache: the views shown, their looks, and which cells blink.
        LedDelegatePrivate::View &record = d->ViewOf(view);
        image = d->Image({lamp.size(), look.Color().rgb(), look.ShownLit()});
        if (blinks)
            d->RecordBlinking(record, option.rect, look.BlinkInterval());
    } else {
        // Painted outside a view (a QListWidget's drag pixmap, a test): held for this paint only.
        image = LedLookImage::Get(lamp.size(), d->shape, look, d->bright, d->reflection).Image();
    }
    const QRectF target = toDevice.inverted().mapRect(QRectF(lamp));
    painter->drawImage(target, image, QRectF(image.rect()));
}

QSize LedDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QVariant hint = index.data(Qt::SizeHintRole);
    if (hint.isValid())
        return hint.toSize();
    QStyleOptionViewItem lamp = option;
    initStyleOption(&lamp, index);
    lamp.text.clear();
    lamp.features = QStyleOptionViewItem::HasDecoration;
    const int side = qMax(16, option.fontMetrics.height());
    lamp.decorationSize = QSize(side, side);
    const QSize styled = StyleOf(option.widget)->sizeFromContents(QStyle::CT_ItemViewItem, &lamp, QSize(), option.widget);
    // The lamp is as tall as the row less a pixel each side: at least that much room.
    return styled.expandedTo(QSize(side + 2, side + 2));
}

QWidget *LedDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (d->stateMap.IsEmpty())
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto *states = new QComboBox(parent);
    states->setFrame(false);
    d->FillStates(*states);
    d->stateEditors.push_back({states, index, {}, false});
    return states;
}

void LedDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    LedDelegatePrivate::StateEditor *record = d->StateEditorOf(editor);
    QComboBox *states = d->StatesIn(editor, record);
    if (!states) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    const QVariant value = index.data(d->ledStateRole);
    if (record) {
        // Views load an open editor again on any change of its cell's data, the words of an
        // accessible proxy included: only a new state replaces what the user chose.
        if (record->isLoaded && value == record->loaded)
            return;
        record->loaded = value;
        record->isLoaded = true;
    }
    int state = 0;
    states->setCurrentIndex(LedRules::ReadState(value, state) ? states->findData(state) : -1);
}

void LedDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    const QComboBox *states = d->StatesIn(editor, d->StateEditorOf(editor));
    if (!states) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    // Only a state the map has, as its number (an int); never the combo box's text.
    int chosen = 0;
    if (states->currentIndex() < 0 || !LedRules::ReadState(states->currentData(), chosen)
        || !d->stateMap.Contains(chosen))
        return;
    int current = 0;
    if (LedRules::ReadState(index.data(d->ledStateRole), current) && current == chosen)
        return;  // unchanged: the cell keeps its value as the model holds it
    model->setData(index, chosen, d->ledStateRole);
}

bool LedDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                              const QModelIndex &index)
{
    // Only a lit column a user may check toggles; everything else is the view's.
    if (!model || !d->stateMap.IsEmpty() || d->activeRole != Qt::CheckStateRole
        || !(index.flags() & Qt::ItemIsUserCheckable) || !(index.flags() & Qt::ItemIsEnabled))
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton || !lampRect(option).contains(mouse->position()))
            return false;
        // As a check box: the release toggles; the press and a double-click are taken, so that
        // a double-click on the lamp toggles twice rather than opening an editor.
        if (event->type() != QEvent::MouseButtonRelease)
            return true;
        break;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Space && key != Qt::Key_Select)
            return false;
        break;
    }
    default:
        return false;
    }
    const bool lit = lookAt(index).Active();
    if (!model->setData(index, lit ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole))
        return false;
    LedDelegatePrivate::CheckedChanged(option.widget, index);
    return true;
}

void LedDelegatePrivate::CheckedChanged(const QWidget *view, const QModelIndex &index)
{
    // Qt's views tell a screen reader of new data, not of a new checked state, so a toggle by
    // Space would be silent: the cell's checked-state change is sent here, as a check box's is.
    if (!QAccessible::isActive() || !view)
        return;
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(const_cast<QWidget *>(view));
    QAccessibleTableInterface *cells = table ? table->tableInterface() : nullptr;
    QAccessibleInterface *cell = cells ? cells->cellAt(index.row(), index.column()) : nullptr;
    const int child = cell ? table->indexOfChild(cell) : -1;
    if (child < 0)
        return;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(const_cast<QWidget *>(view), changed);
    event.setChild(child);
    QAccessible::updateAccessibility(&event);
}

void LedDelegatePrivate::AppearanceChanged()
{
    held.clear();
    heldByKey.clear();
    heldBytes = 0;
    // Before the signal: a proxy's words told on it make views load their editors again.
    RefreshStateEditors();
    for (const View &view : views) {
        if (view.viewport)
            view.viewport->update();
    }
    emit q.appearanceChanged();
}

LedDelegatePrivate::View &LedDelegatePrivate::ViewOf(const QAbstractItemView *view)
{
    for (View &known : views) {
        if (known.view.data() == view)
            return known;
    }
    views.push_back({const_cast<QAbstractItemView *>(view), view->viewport(), {}});
    return views.back();
}

void LedDelegatePrivate::RecordBlinking(View &view, const QRect &cell, int intervalMs)
{
    QRegion &cells = view.blinking[intervalMs];
    cells += cell;
    if (cells.rectCount() > MaxBlinkingRects)
        cells = cells.boundingRect();
    if (beats.count(intervalMs))
        return;
    auto receiver = std::make_unique<QObject>();
    LedBlinkClock::Instance().Subscribe(receiver.get(), intervalMs, [this, intervalMs](bool) { Phase(intervalMs); });
    beats.emplace(intervalMs, std::move(receiver));
}

void LedDelegatePrivate::Phase(int intervalMs)
{
    Prune();
    bool any = false;
    for (View &view : views) {
        const auto cells = view.blinking.find(intervalMs);
        if (cells == view.blinking.end())
            continue;
        any = true;
        // Painting the cells again records them again, while they are still shown and blinking.
        view.viewport->update(cells->second);
        view.blinking.erase(cells);
    }
    // No cell painted with this interval since its last phase: nothing shown blinks with it.
    if (!any)
        beats.erase(intervalMs);  // its receiver's destruction ends the subscription
}

qint64 LedDelegatePrivate::Budget() const
{
    qint64 shown = 0;
    for (const View &view : views) {
        if (view.viewport && view.viewport->isVisible()) {
            const QSize device = LedRules::DeviceSize(QSizeF(view.viewport->size()), view.viewport->devicePixelRatioF());
            shown += qint64(device.width()) * device.height() * BytesPerLookPixel;
        }
    }
    if (shown == 0)
        return 0;
    // A lamp larger than the viewport shows only in part, and two such may show at once (a cell
    // taller than the view, scrolled between two): the two painted last are kept whole.
    qint64 lastTwo = 0;
    int counted = 0;
    for (auto it = held.cbegin(); it != held.cend() && counted < 2; ++it, ++counted)
        lastTwo += it->bytes;
    return qMax(shown, lastTwo) + SpareBytes;
}

void LedDelegatePrivate::Prune()
{
    // A view gone, or hidden, shows nothing: its cells stop blinking and its looks may go.
    views.erase(std::remove_if(views.begin(), views.end(),
                               [](const View &view) { return !view.viewport || !view.viewport->isVisible(); }),
                views.end());
    const qint64 budget = Budget();
    while (!held.empty() && heldBytes > budget) {
        heldBytes -= held.back().bytes;
        heldByKey.remove(held.back().key);
        held.pop_back();
    }
}

QImage LedDelegatePrivate::Image(const Key &key)
{
    if (const auto found = heldByKey.constFind(key); found != heldByKey.constEnd()) {
        held.splice(held.begin(), held, *found);
        return held.front().look.Image();
    }
    const LedLookImage look = LedLookImage::Get(key.size, shape, LedLook(QColor::fromRgb(key.rgb), key.lit), bright, reflection);
    held.push_front({key, look, qint64(key.size.width()) * key.size.height() * BytesPerLookPixel});
    heldByKey.insert(key, held.begin());
    heldBytes += held.front().bytes;
    // The look just drawn stays for this paint whatever the budget says; older ones go first.
    const QImage image = look.Image();
    Prune();
    return image;
}

int LedDelegatePrivate::BlinkingRects() const
{
    int rects = 0;
    for (const View &view : views) {
        for (const auto &[interval, cells] : view.blinking)
            rects += cells.rectCount();
    }
    return rects;
}

LedDelegatePrivate::StateEditor *LedDelegatePrivate::StateEditorOf(const QWidget *editor)
{
    stateEditors.erase(std::remove_if(stateEditors.begin(), stateEditors.end(),
                                      [](const StateEditor &open) { return !open.box; }),
                       stateEditors.end());
    for (StateEditor &open : stateEditors) {
        if (open.box.data() == editor)
            return &open;
    }
    return nullptr;
}

QComboBox *LedDelegatePrivate::StatesIn(QWidget *editor, const StateEditor *record) const
{
    if (record)
        return record->box.data();
    // A subclass's own combo box of states, while there is a map, is edited as before.
    return stateMap.IsEmpty() ? nullptr : qobject_cast<QComboBox *>(editor);
}

void LedDelegatePrivate::FillStates(QComboBox &box) const
{
    for (const int state : stateMap.States()) {
        const LedLook look = stateMap.Look(state);
        // The lamp as the cell shows it, steady, so that the list does not blink.
        LedLook steady = look;
        steady.SetBlinkInterval(0);
        box.addItem(LedIcon(steady, shape, bright, reflection), look.Name().isEmpty() ? QString::number(state) : look.Name(),
                    state);
    }
}

void LedDelegatePrivate::RefreshStateEditors()
{
    StateEditorOf(nullptr);  // lets the closed ones go
    for (StateEditor &open : stateEditors) {
        QComboBox &box = *open.box;
        const QVariant chosen = box.currentIndex() >= 0 ? box.currentData() : QVariant();
        const QSignalBlocker quiet(box);
        box.clear();
        FillStates(box);
        int at = chosen.isValid() ? box.findData(chosen) : -1;
        int state = 0;
        if (at < 0 && LedRules::ReadState(open.cell.data(ledStateRole), state))
            at = box.findData(state);
        box.setCurrentIndex(at);
    }
}

} // namespace LedControl
