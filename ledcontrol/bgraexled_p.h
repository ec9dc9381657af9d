#pragma once

// The LED's inside: the shared model it shows and what only the widget has (the parent's
// colour). The library's own code and the tests reach it here.

#include "bgraexled.h"

#include "ledmodel_p.h"

#include <QObject>

class TbgraLedExPrivate;

// Space (on release), Return, Enter and Select click a focused interactive LED, as they do a
// check box. An event filter on the LED, so that the installed class's virtual table stays as
// it was released.
class ClickKeys : public QObject {
public:
    explicit ClickKeys(TbgraLedExPrivate &p) : p(p) {}
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TbgraLedExPrivate &p;
    bool pressed = false;  // a click key went down on the LED and has not come up
};

class LEDCONTROL_AUTOTEST_EXPORT TbgraLedExPrivate : public LedControl::LedModel::Face {
public:
    explicit TbgraLedExPrivate(TbgraLedEx &q)
        : q(q)
        , model(*this)
        , clickKeys(*this)
    {
    }

    static TbgraLedExPrivate &Get(TbgraLedEx &led) { return *led.d; }
    static const TbgraLedExPrivate &Get(const TbgraLedEx &led) { return *led.d; }

    QObject *FaceObject() override { return &q; }
    QPalette Palette() const override { return q.palette(); }
    void BlinkPhaseChanged() override;
    void Refused(const QString &reason) override;

    // The model changed what the lamp shows: render, repaint, emit `signal` with `value`, then
    // OnChange unless a handler deleted the LED. False when it was deleted.
    template <typename T, typename V>
    bool Changed(void (TbgraLedEx::*signal)(T), const V &value);
    // Emits `signal`; false when a handler deleted the LED.
    template <typename T, typename V>
    bool Emit(void (TbgraLedEx::*signal)(T), const V &value);

    // Shows what SetState() or SetStateMap() changed: one render, each signal once, OnChange.
    void StateChanged(const LedControl::LedModel::StateChange &change);

    // The application handles the LED's clicks or gave it focus: assistive technology may act.
    bool Interactive() const;
    // The LED can take the focus (its focus policy), so Tab or a click may reach it.
    bool Focusable() const { return q.focusPolicy() != Qt::NoFocus; }

    TColor ParentWindowColor() const;
    void FollowParentColor();

    TbgraLedEx &q;
    LedControl::LedModel model;
    bool parentColor = true;
    TColor hostColor = clDefault;        // the control colour the host keeps besides the lamp's
    TColor lastParentColor = clDefault;  // the parent colour seen last, to notice real changes
    bool followingParent = false;        // the parent's colour is being applied
    ClickKeys clickKeys;
};
