#pragma once

// The model's inside: what the faces and the tests reach beside the public API.

#include "ledmodel_p.h"

#include "ledlook_p.h"
#include "ledlookcache_p.h"
#include "unlitbody_p.h"

#include <QColor>

namespace LedControl {

class LEDCONTROLCORE_AUTOTEST_EXPORT LedModelPrivate {
public:
    explicit LedModelPrivate(LedModel::Face &face)
        : face(face)
    {
    }

    static LedModelPrivate &Get(LedModel &model) { return *model.d; }
    static const LedModelPrivate &Get(const LedModel &model) { return *model.d; }

    // The look at `deviceSize`: the state, the colour resolved, lit as shown now. Empty past the
    // largest buffer.
    TLedLook LookAt(QSize deviceSize, bool debugMarks) const;
    // Holds `look` (shared from the look store, or drawn once and stored) and, while blinking,
    // its other state's look.
    void Hold(const TLedLook &look);
    // Subscribes to the blink clock while shown and blinking; unsubscribes otherwise.
    void FollowBlinkClock();
    void Refuse(const QString &reason) { face.Refused(reason); }
    // Applies the current state's look, when the map has one, into `change`.
    void ApplyState(LedModel::StateChange &change);
    // The lamp in words before a change, while assistive technology listens; else null.
    QString WordsBefore() const;
    // The lamp in words, as shown in `shown` (the colour resolved now, or before a palette change).
    QString Words(const QColor &shown) const;
    // Has the screen reader say the LED's name and its state's, wherever focus is.
    void AnnounceState();
    // Tells assistive technology of a new description when the words differ from `before`.
    void WordsMayHaveChanged(const QString &before);

    LedModel::Face &face;
    LedModel *q = nullptr;
    bool active = true;
    TbgraLedType shape = ledRound;
    bool glow = true;
    bool highlight = true;
    TColor color = clLime;
    int blinkInterval = 0;
    int unlitBrightness = DefaultUnlitBrightness;
    bool readableUnlit = false;
    bool shown = false;
    bool blinking = false;   // subscribed to the blink clock
    QObject *receiver = nullptr;  // what it subscribed as
    bool litShown = true;    // the lit flag of the look held last
    bool pressed = false;
    QColor lastResolved;     // the colour shown last, to notice palette changes that matter
    HeldLooks looks;
    int state = 0;
    LedStateMap stateMap;
    QString stateName;       // the name of the state shown, from the map
    int wordsHeld = 0;       // a change in steps is under way: its words are told at its end
};

} // namespace LedControl
