#pragma once

// The item's inside: the shared model it shows and what only the item has (its window's
// textures, the accessible attached object). The module's own code and the tests reach it here.

#include "leditem.h"

#include "ledmodel_p.h"
#include "ledrules_p.h"

#include <QImage>
#include <QPointer>

namespace LedControl {
class LedTextureCache;
} // namespace LedControl

class LEDCONTROLQUICK_AUTOTEST_EXPORT LedItemPrivate : public LedControl::LedModel::Face {
public:
    explicit LedItemPrivate(LedItem &q)
        : q(q)
        , model(*this)
    {
    }

    static LedItemPrivate &Get(LedItem &item) { return *item.d; }
    static const LedItemPrivate &Get(const LedItem &item) { return *item.d; }

    QObject *FaceObject() override { return &q; }
    QPalette Palette() const override;
    void BlinkPhaseChanged() override { LookMayHaveChanged(); }
    void Refused(const QString &reason) override;
    // A whole number for `property` from what a script gave; refused in words (once) otherwise.
    bool ReadWhole(const QVariant &value, LedControl::LedRules::WholeProperty property, int &whole);

    // The model changed what the item shows: a new look before the next frame, then `signal`.
    template <typename T, typename V>
    void Changed(void (LedItem::*signal)(T), const V &value);
    // Shows what SetState() or SetStateMap() changed and emits each signal once.
    void StateChanged(const LedControl::LedModel::StateChange &change);
    // Asks for the look to be worked out again before the next frame.
    void LookMayHaveChanged();
    // The item's size in device pixels, rounded as the widget's buffer size is.
    QSize DeviceSize() const;
    // Takes the window's textures and follows its showing and hiding; null when leaving.
    void EnterWindow(QQuickWindow *window);
    // On screen: in a shown window and visible. Only then does the lamp blink.
    void FollowVisibility();
    // The application handles clicks or lets the item take focus: assistive technology may act.
    bool Interactive() const;
    // A clickable item takes the focus on Tab, unless the application chose for it.
    void FocusOnTabIfClickable();
    void ShowAsAccessibleCheckBox();

    LedItem &q;
    LedControl::LedModel model;
    QMetaObject::Connection windowShown;  // the window's visibleChanged
    // Set on the GUI thread in updatePolish, read by updatePaintNode while the GUI thread waits:
    // the premultiplied images of the look shown and of its other state's.
    QImage shownImage;
    QImage otherImage;
    QPointer<LedControl::LedTextureCache> textures;
    QPointer<QObject> accessible;  // the Accessible attached object
    bool focusChosen = false;      // the application set activeFocusOnTab itself
    bool settingFocus = false;     // the item sets activeFocusOnTab itself, now
    bool keyPressed = false;       // Space or Select is down: a click under way
};
