#pragma once

/**
 * @file
 * What a state shows: LedControl::LedLook.
 */

#include "ledcontrolcore_global.h"

#include <QColor>
#include <QSharedDataPointer>
#include <QString>

namespace LedControl {

class LedLookData;

/**
 * What a lamp shows in one state: its colour, lit or unlit, its blink interval, and the state's
 * name and whether entering it is announced. Shape, glow and highlight stay the LED's (or the
 * delegate's, or the icon's) own. A value type: copies are cheap (implicitly shared), and
 * members can be added without breaking programs.
 *
 * A look is only a description: Check() says whether a lamp can show it, in the words every
 * face reports a refusal with, and a face refuses a look that fails it.
 *
 * @code
 * LedControl::LedLook fault(QColor(Qt::red), true, 500, QObject::tr("Fault"));  // blinking red
 * fault.SetAnnounce(true);                                                      // an alarm
 * @endcode
 */
class LEDCONTROLCORE_EXPORT LedLook {
public:
    /** Shortest blink interval, in milliseconds: one frame at 50 Hz. A shorter phase may never reach the screen. */
    static constexpr int MinBlinkInterval = 20;

    /** Lime, lit, steady, unnamed, not announced. */
    LedLook();
    /**
     * A look of `color`, lit or unlit (`active`), blinking every `blinkInterval` milliseconds
     * while lit (0 is steady), with a name for the state (translated by the application; empty
     * for none).
     */
    LedLook(const QColor &color, bool active = true, int blinkInterval = 0, const QString &name = QString());
    ~LedLook();
    /** A copy (shares the data until one of them changes). */
    LedLook(const LedLook &other);
    /** Takes a copy of `other`. */
    LedLook &operator=(const LedLook &other);

    /** The lamp's colour; lime by default. Only an opaque, valid colour passes Check(). */
    QColor Color() const;
    /** Sets the colour. */
    void SetColor(const QColor &color);
    /** Lit (true, the default) or unlit. */
    bool Active() const;
    /** Sets lit or unlit. */
    void SetActive(bool active);
    /** The blink interval in milliseconds while lit; 0 (the default) is steady. */
    int BlinkInterval() const;
    /** Sets the blink interval: 0, or MinBlinkInterval and more, pass Check(). */
    void SetBlinkInterval(int milliseconds);
    /** The state's name ("Fault"), which screen readers say; empty (the default) for none. */
    QString Name() const;
    /** Sets the state's name; give it translated. */
    void SetName(const QString &name);
    /** True when entering this state is spoken by screen readers wherever focus is; false by default. */
    bool Announce() const;
    /** Marks entering this state as one to announce (an alarm). */
    void SetAnnounce(bool announce);

    /**
     * Empty when a lamp can show this look; otherwise the reason in the words every face reports
     * ("... is not a blink interval (milliseconds, 0 for steady, 20 and more)").
     */
    QString Check() const;
    /** True when Check() finds nothing. */
    bool IsValid() const;
    /** Lit as a lamp of this look shows it now: lit, and in the lit phase of the blink clock while blinking. */
    bool ShownLit() const;

    /** True when every member is equal. */
    bool operator==(const LedLook &other) const;
    /** True when any member differs. */
    bool operator!=(const LedLook &other) const { return !(*this == other); }

private:
    QSharedDataPointer<LedLookData> d;
};

} // namespace LedControl
