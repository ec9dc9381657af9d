#pragma once

#include "ledcontrolquick_global.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace LedControl {
class LedTextureCache;
struct HeldLooks;
struct TLedLook;
} // namespace LedControl

// The LED indicator as a Qt Quick item, QML type `Led` in module LedControl: the widget's lamp
// (TbgraLedEx), pixel for pixel, from the same look store.
//
//     import LedControl
//     Led { ledType: Led.Square; color: "aqua"; bright: false; width: 88; height: 12
//           onClicked: active = !active }
//
// The lamp renders at the window's device pixels, once per new look and only when a property,
// the size or the pixel ratio changes; a move or a repaint draws nothing. Items of one window
// that show the same look share one texture. Needs no QApplication and creates no widget.
class LEDCONTROLQUICK_EXPORT LedItem : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(Led)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(LedType ledType READ ledType WRITE setLedType NOTIFY ledTypeChanged)
    Q_PROPERTY(bool bright READ bright WRITE setBright NOTIFY brightChanged)
    Q_PROPERTY(bool reflection READ reflection WRITE setReflection NOTIFY reflectionChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(int blinkInterval READ blinkInterval WRITE setBlinkInterval NOTIFY blinkIntervalChanged)

public:
    // A fixed underlying type: any number written to ledType is a value of the type, which the
    // setter can refuse, instead of undefined behaviour.
    enum LedType : int { Round, Square };
    Q_ENUM(LedType)

    explicit LedItem(QQuickItem *parent = nullptr);
    ~LedItem() override;

    // Lit or unlit.
    bool active() const { return active_; }
    void setActive(bool value);
    LedType ledType() const { return ledType_; }
    void setLedType(LedType value);
    // A glow around the lit lamp.
    bool bright() const { return bright_; }
    void setBright(bool value);
    // A highlight on the lamp's upper part.
    bool reflection() const { return reflection_; }
    void setReflection(bool value);
    // An opaque colour; a translucent or invalid one is refused with a warning.
    QColor color() const { return color_; }
    void setColor(const QColor &value);
    // While active and blinkInterval > 0 (milliseconds), the lamp shows its lit look for one
    // interval and its unlit look for the next, in step with every LED, widget or item, blinking
    // at that interval (ledblinkclock.h). `active` stays as it is and no signal comes per phase.
    // 0 (the default) is steady; a negative value is refused.
    int blinkInterval() const { return blinkInterval_; }
    void setBlinkInterval(int value);

    // Lit as the lamp shows it now: active, and in the lit phase while blinking.
    bool ShownLit() const;

public Q_SLOTS:
    // Lit becomes unlit and back, as the widget's toggle() does.
    void toggle() { setActive(!active_); }

Q_SIGNALS:
    void activeChanged(bool active);
    void ledTypeChanged(LedItem::LedType ledType);
    void brightChanged(bool bright);
    void reflectionChanged(bool reflection);
    void colorChanged(const QColor &color);
    void blinkIntervalChanged(int blinkInterval);
    // A left press and release inside the item.
    void clicked();

protected:
    void componentComplete() override;
    void updatePolish() override;
    QSGNode *updatePaintNode(QSGNode *node, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;

private:
    // The look the item shows now: its properties at its size in device pixels.
    LedControl::TLedLook look() const;
    template <typename T, typename Signal>
    void Assign(T &member, const T &value, Signal signal);
    // Asks for the look to be worked out again before the next frame.
    void LookMayHaveChanged();
    // Takes the window's textures and follows its showing and hiding; null when leaving.
    void EnterWindow(QQuickWindow *window);
    // Subscribes to the blink clock while visible in a shown window, active and blinking.
    void FollowBlinkClock();
    void ShowAsAccessibleIndicator();

    bool active_ = true;
    LedType ledType_ = Round;
    bool bright_ = true;
    bool reflection_ = true;
    QColor color_{0, 255, 0};
    int blinkInterval_ = 0;
    bool pressed_ = false;
    bool blinking_ = false;  // subscribed to the blink clock
    QMetaObject::Connection windowShown_;  // the window's visibleChanged

    // Set on the GUI thread in updatePolish, read by updatePaintNode while the GUI thread waits:
    // the look shown (its premultiplied pixels) and its other state's, from the look store.
    std::unique_ptr<LedControl::HeldLooks> looks_;
    QPointer<LedControl::LedTextureCache> textures_;
    QPointer<QObject> accessible_;  // the Accessible attached object
};
