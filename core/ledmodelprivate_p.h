#pragma once

// The model's inside: what the faces and the tests reach beside the public API.

#include "ledmodel_p.h"

#include "ledannouncer_p.h"
#include "ledlook_p.h"
#include "ledlookcache_p.h"
#include "unlitbody_p.h"

#include <QColor>
#include <QObject>

#include <memory>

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
    // A change that may change the lamp's words is about to be made: while assistive technology
    // listens, the words before it are kept (once a turn) and compared when the loop turns.
    // `before`: the words as they were, where the model has already moved on (a palette change).
    void WordsMayChange();
    void WordsMayChange(const QString &before);
    // The lamp in words, as shown in `shown` (the colour resolved now, or before a palette change).
    QString Words(const QColor &shown) const;
    // Tells assistive technology, when the event loop turns, what the turn's changes came to.
    void TellLater();
    // A new description, where the words differ from those told; the announcement of the state
    // the LED is in, where one was entered and it is announced: the latest state wins, so a
    // state flapping a thousand times in a turn is one announcement of where it ended.
    void Tell();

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
    // What is told to assistive technology when the loop turns; at most one of each is pending.
    bool wordsPending = false;
    QString wordsTold;       // the words before the turn's first change
    bool announcePending = false;
    bool tellingQueued = false;
    std::unique_ptr<QObject> teller;  // receives the queued Tell(); goes, and takes it, with the model
    Announcer announcer;
};

} // namespace LedControl
