#include "leddelegate_p.h"

#include "ledblinkclock.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

#include <cmath>

namespace LedControl {

namespace {

// Partial repaints (scrolling) add looks without a full repaint to start afresh; past this many
// the oldest are let go all the same, so that colours from a role cannot pile up.
constexpr int MaxLooksPerGeneration = 64;

// The lamp's square in device pixels for a cell of `deviceCell`: as tall as the cell less a
// margin of `margin` device pixels each side, centred, on whole device pixels.
QRect DeviceLamp(const QRectF &deviceCell, qreal margin)
{
    const int side = qMax(0, int(std::floor(qMin(deviceCell.width(), deviceCell.height()) - 2 * margin + 1e-6)));
    const int x = qRound(deviceCell.x() + (deviceCell.width() - side) / 2);
    const int y = qRound(deviceCell.y() + (deviceCell.height() - side) / 2);
    return QRect(x, y, side, side);
}

} // namespace

LedDelegate::LedDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
    , d(std::make_unique<LedDelegatePrivate>(*this))
{
}

LedDelegate::~LedDelegate() = default;

int LedDelegate::litRole() const
{
    return d->litRole;
}

void LedDelegate::setLitRole(int role)
{
    if (std::exchange(d->litRole, role) != role)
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

int LedDelegate::stateRole() const
{
    return d->stateRole;
}

void LedDelegate::setStateRole(int role)
{
    if (std::exchange(d->stateRole, role) != role)
        d->AppearanceChanged();
}

LedStateMap LedDelegate::stateMap() const
{
    return d->stateMap;
}

void LedDelegate::setStateMap(const LedStateMap &map)
{
    int bad = 0;
    if (!map.IsValid(&bad)) {
        qWarning("LedDelegate: state %d has no opaque colour or a negative blink interval: map refused", bad);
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
    if (!color.isValid() || color.alpha() != 255) {
        qWarning("LedDelegate: %s is no opaque colour: refused", qPrintable(color.name(QColor::HexArgb)));
        return;
    }
    if (std::exchange(d->color, color) != color)
        d->AppearanceChanged();
}

TbgraLedEx::TbgraLedType LedDelegate::ledType() const
{
    return TbgraLedEx::TbgraLedType(d->shape);
}

void LedDelegate::setLedType(TbgraLedEx::TbgraLedType type)
{
    if (type != TbgraLedEx::ledRound && type != TbgraLedEx::ledSquare) {
        qWarning("LedDelegate: %d is not a shape (0 round, 1 square): refused", int(type));
        return;
    }
    if (std::exchange(d->shape, LedModel::Shape(type)) != LedModel::Shape(type))
        d->AppearanceChanged();
}

bool LedDelegate::isBright() const
{
    return d->glow;
}

void LedDelegate::setBright(bool bright)
{
    if (std::exchange(d->glow, bright) != bright)
        d->AppearanceChanged();
}

bool LedDelegate::hasReflection() const
{
    return d->highlight;
}

void LedDelegate::setReflection(bool reflection)
{
    if (std::exchange(d->highlight, reflection) != reflection)
        d->AppearanceChanged();
}

LedLook LedDelegate::lookAt(const QModelIndex &index) const
{
    if (!d->stateMap.IsEmpty()) {
        bool isNumber = false;
        const int state = index.data(d->stateRole).toInt(&isNumber);
        if (isNumber && d->stateMap.Contains(state))
            return d->stateMap.Look(state);
    }
    LedLook look;
    look.color = d->color;
    if (d->colorRole >= 0) {
        const QVariant value = index.data(d->colorRole);
        const QColor colour = value.metaType().id() == QMetaType::QColor ? value.value<QColor>()
                                                                          : QColor::fromString(value.toString());
        // A colour the lamp cannot show (none, translucent) leaves the delegate's.
        if (colour.isValid() && colour.alpha() == 255)
            look.color = colour;
    }
    QVariant lit = index.data(d->litRole);
    if (!lit.isValid() && d->litRole == Qt::CheckStateRole)
        lit = index.data(Qt::DisplayRole);
    look.lit = lit.metaType().id() == QMetaType::Bool || d->litRole != Qt::CheckStateRole
        ? lit.toBool()
        : lit.toInt() != Qt::Unchecked;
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
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);

    const LedLook look = lookAt(index);
    const bool blinks = look.lit && look.blinkIntervalMs > 0;
    const bool lit = look.lit && (!blinks || LedBlinkClock::Instance().IsLitPhase(look.blinkIntervalMs));

    // The cell in device pixels; the lamp goes on whole device pixels so it is drawn 1:1.
    const QTransform toDevice = painter->deviceTransform();
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    if (toDevice.type() > QTransform::TxScale)
        return;  // a rotated or sheared painter: no crisp lamp to draw
    const QRectF deviceCell = toDevice.mapRect(QRectF(option.rect));
    const QRect lamp = DeviceLamp(deviceCell, qAbs(toDevice.m11()) > 0 ? ratio : 1.0);
    if (lamp.isEmpty())
        return;

    const auto *view = qobject_cast<const QAbstractItemView *>(widget);
    QImage image;
    if (view) {
        LedDelegatePrivate::View &share = d->ViewOf(view);
        image = d->Image(share, {lamp.size(), look.color.rgb(), lit});
        if (blinks) {
            share.blinking.insert(QPersistentModelIndex(index), look.blinkIntervalMs);
            d->FollowInterval(look.blinkIntervalMs);
        }
    } else {
        // Painted outside a view (a QListWidget's drag pixmap, a test): held for this paint only.
        image = LedLookImage::Get(lamp.size(), d->shape, look.color, lit, d->glow, d->highlight).Image();
    }
    const QRectF target = toDevice.inverted().mapRect(QRectF(lamp));
    painter->drawImage(target, image, QRectF(image.rect()));
}

QSize LedDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    const int side = qMax(16, option.fontMetrics.height()) + 2;
    return QSize(side, side);
}

void LedDelegatePrivate::AppearanceChanged()
{
    for (auto &[viewport, share] : views) {
        share.current.clear();
        share.previous.clear();
        if (share.view)
            share.view->viewport()->update();
    }
    emit q.appearanceChanged();
}

LedDelegatePrivate::View &LedDelegatePrivate::ViewOf(const QAbstractItemView *view)
{
    QWidget *viewport = view->viewport();
    const auto found = views.find(viewport);
    if (found != views.end())
        return found->second;
    View &share = views[viewport];
    share.view = const_cast<QAbstractItemView *>(view);
    viewport->installEventFilter(this);
    connect(viewport, &QObject::destroyed, this, [this, viewport] { views.erase(viewport); });
    return share;
}

QImage LedDelegatePrivate::Image(View &view, const Key &key)
{
    if (const auto found = view.current.constFind(key); found != view.current.constEnd())
        return found->Image();
    if (view.current.size() >= MaxLooksPerGeneration)
        view.previous = std::exchange(view.current, {});
    LedLookImage look = view.previous.take(key);
    if (look.IsNull())
        look = LedLookImage::Get(key.size, shape, QColor::fromRgb(key.rgb), key.lit, glow, highlight);
    return view.current.insert(key, look)->Image();
}

bool LedDelegatePrivate::eventFilter(QObject *watched, QEvent *event)
{
    const auto found = views.find(watched);
    if (found == views.end())
        return false;
    View &share = found->second;
    if (event->type() == QEvent::Paint) {
        // A repaint of the whole viewport starts a new generation: what it does not show again
        // is let go at the next one.
        const auto *paint = static_cast<QPaintEvent *>(event);
        if (paint->rect().contains(static_cast<QWidget *>(watched)->rect()))
            share.previous = std::exchange(share.current, {});
    } else if (event->type() == QEvent::Hide) {
        // Hidden, the view shows nothing: its looks go, and its cells stop blinking.
        share.current.clear();
        share.previous.clear();
        share.blinking.clear();
    }
    return false;
}

void LedDelegatePrivate::FollowInterval(int intervalMs)
{
    if (beats.count(intervalMs))
        return;
    auto receiver = std::make_unique<QObject>();
    LedBlinkClock::Instance().Subscribe(receiver.get(), intervalMs, [this, intervalMs](bool) { Phase(intervalMs); });
    beats.emplace(intervalMs, std::move(receiver));
}

void LedDelegatePrivate::Phase(int intervalMs)
{
    bool any = false;
    for (auto &[viewport, share] : views) {
        for (auto cell = share.blinking.begin(); cell != share.blinking.end();) {
            if (cell.value() != intervalMs) {
                ++cell;
                continue;
            }
            any = true;
            // Painting the cell again records it again, while it is still shown and blinking.
            if (share.view && cell.key().isValid())
                share.view->update(cell.key());
            cell = share.blinking.erase(cell);
        }
    }
    // No cell painted with this interval since its last phase: nothing shown blinks with it.
    if (!any)
        beats.erase(intervalMs);  // its receiver's destruction ends the subscription
}

int LedDelegatePrivate::HeldLooks() const
{
    int held = 0;
    for (const auto &[viewport, share] : views)
        held += int(share.current.size() + share.previous.size());
    return held;
}

} // namespace LedControl
