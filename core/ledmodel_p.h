#pragma once

// One LED's state and rules, shared by every face: LedControl::LedModel. The faces live in the
// other libraries (the widget, the QML item), so it is exported; no installed header names it,
// and it is free to change with them.

#include "ledcontrolcore_global.h"
#include "ledshape.h"
#include "ledstatemap.h"
#include "tcolor.h"

#include <QAccessible>
#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

class QObject;
class QPalette;

namespace LedControl {

class ControlBuffer;
class LedModelPrivate;

/**
 * One LED's state and rules, shared by every face that shows an LED: the widget
 * (TbgraLedEx), the QML item (Led) and the Python package.
 *
 * The model holds the state (lit, shape, glow, highlight, colour, blink interval), checks every
 * value written to it (a refused value changes nothing and is reported once, in the same words
 * on every face, through Face::Refused()), works out the look it shows at a size in device
 * pixels, follows the blink clock while its face is shown, holds the looks it needs (the one
 * shown and, after a toggle or while blinking, the other state's, so switching back draws
 * nothing) and says what assistive technology is told about it.
 *
 * A face owns one model and keeps only what is its own: properties and signals, events, and
 * asking for a repaint. The setters return true on an effective change, so the face emits its
 * signals exactly once per change. GUI thread only.
 */
class LEDCONTROLCORE_EXPORT LedModel {
public:
    /** What the model asks of the face that shows it. */
    class LEDCONTROLCORE_EXPORT Face {
    public:
        virtual ~Face();
        /** The face's object: it receives the blink clock and is named in accessibility events. */
        virtual QObject *FaceObject() = 0;
        /** The palette that system colours resolve through. */
        virtual QPalette Palette() const = 0;
        /** The blink phase changed what is shown: render the look again and repaint. */
        virtual void BlinkPhaseChanged() = 0;
        /** A value was refused; `reason` reads the same on every face. */
        virtual void Refused(const QString &reason) = 0;
    };

    /** A model for `face`, which must outlive it: lit, round, glowing, highlighted, lime, steady. */
    explicit LedModel(Face &face);
    ~LedModel();
    LedModel(const LedModel &) = delete;
    LedModel &operator=(const LedModel &) = delete;

    /** @name State */
    ///@{
    /** Lit (true, the default) or unlit. */
    bool Active() const;
    /** Sets lit or unlit; true when it changed. Tells assistive technology of the change. */
    bool SetActive(bool value);

    /** The shape; ledRound by default. */
    TbgraLedType GetShape() const;
    /** Sets the shape from its number (0 round, 1 square); any other number is refused. */
    bool SetShape(int value);

    /** A glow around the lit lamp; on by default. */
    bool Glow() const;
    /** Sets the glow; true when it changed. */
    bool SetGlow(bool value);

    /** A highlight on the lamp's upper part; on by default. */
    bool Highlight() const;
    /** Sets the highlight; true when it changed. */
    bool SetHighlight(bool value);

    /** The colour value ($BBGGRR or a special value, see TColor); clLime by default. */
    TColor Color() const;
    /** The colour as Qt sees it: system colours resolved through the face's palette, opaque. */
    QColor ResolvedColor() const;
    /** Sets the colour value; true when it changed. Any TColor is a colour value. */
    bool SetColor(TColor value);
    /**
     * Reads a number known only at run time as a colour value ($BBGGRR); a number that is no
     * colour value (see TColor::IsColorValue) is refused: reported through the face, false.
     */
    bool ReadColorValue(qint64 value, TColor &color);
    /** Reads an opaque QColor as a colour value; an invalid or translucent one is refused. */
    bool ReadColor(const QColor &value, TColor &color);
    /**
     * Tells the model that the face's palette (or style) may have changed. True when the colour
     * shown changed with it (the colour is a system colour that now resolves differently): the
     * face renders again and announces the new colour.
     */
    bool PaletteChanged();

    /** Blink interval in milliseconds while lit; 0 (the default) is steady. */
    int BlinkInterval() const;
    /** Sets the blink interval; 0, or LedLook::MinBlinkInterval and more. True when it changed. */
    bool SetBlinkInterval(int milliseconds);
    /** How bright the unlit lamp is: the percentage of its colour it shows, 0 to 100; 20 by default. */
    int UnlitBrightness() const;
    /** Sets the unlit brightness; anything outside 0 to 100 is refused. True when it changed. */
    bool SetUnlitBrightness(int percent);
    /**
     * True when the unlit lamp keeps 3:1 contrast (WCAG) against the palette's window colour,
     * made darker or brighter than UnlitBrightness() where that is too close; false by default.
     */
    bool ReadableUnlit() const;
    /** Sets whether the unlit lamp keeps that contrast; true when it changed. */
    bool SetReadableUnlit(bool readable);

    /** Lit with a blink interval: the lamp blinks while its face is shown. */
    bool IsBlinking() const;
    /** Lit as the lamp shows it now: lit, and in the lit phase of the blink clock while blinking. */
    bool ShownLit() const;
    ///@}

    /** @name States */
    ///@{
    /** What SetState() or SetStateMap() changed, so that the face emits each signal once. */
    struct StateChange {
        bool state = false;          ///< the state number changed
        bool stateMap = false;       ///< the map changed
        bool mapped = false;         ///< a mapped look was applied (an explicit choice of colour)
        bool active = false;         ///< lit or unlit changed
        bool color = false;          ///< the colour changed
        bool blinkInterval = false;  ///< the blink interval changed
        /** True when the lamp may look different: lit, colour or blink interval changed. */
        bool Look() const { return active || color || blinkInterval; }
    };

    /** The state: any int, 0 by default. */
    int LedState() const;
    /**
     * Sets the state and, while the map has any state, applies its look (the map's unknown look
     * for a state it lacks) through SetColor(), SetActive() and SetBlinkInterval(). With an
     * empty map the state is only kept, and shows once a map is set.
     */
    StateChange SetLedState(int state);
    /** The map of states to looks; empty by default. */
    LedStateMap StateMap() const;
    /**
     * Sets the map and applies the current state's look (or the unknown look) unless the map is
     * empty. A map with a look no lamp can show (LedStateMap::Check) is refused: reported
     * through the face, nothing changes.
     */
    StateChange SetStateMap(const LedStateMap &map);
    /** Sets the map from the form QML and property writes give (LedStateMap::FromVariant); refused whole when anything is off. */
    StateChange SetStateMap(const QVariant &map);
    /** The name of the state shown, from the map; empty with no map. */
    QString StateName() const;
    ///@}

    /** @name Showing */
    ///@{
    /** The face is on screen (true) or hidden; only a shown LED follows the blink clock. */
    void SetShown(bool shown);

    /**
     * Shows the look at `deviceSize` (device pixels) in `buffer`, shared with every LED that
     * shows the same look, rendered only when no LED has it. `debugMarks` adds the debug marks.
     * A size past ControlBuffer::MaxPixels shows nothing.
     */
    void ShowIn(ControlBuffer &buffer, QSize deviceSize, bool debugMarks = false);
    /**
     * Works out the look at `deviceSize` and holds it, as ShowIn() does, for a face that draws
     * the premultiplied image itself. True when the look differs from the one held before.
     */
    bool UpdateLook(QSize deviceSize);
    /** The premultiplied image of the look held; null while none is or it is empty. */
    QImage ShownImage() const;
    /** The premultiplied image of the other state's look, while one is held; else null. */
    QImage OtherStateImage() const;
    ///@}

    /** @name Clicks */
    ///@{
    /** A button went down on the face; true when it may start a click (the left button). */
    bool Press(Qt::MouseButton button);
    /** A button went up; true when it ends a click: the left button, pressed and released inside. */
    bool Release(Qt::MouseButton button, bool inside);
    /** The press ended without a release (the face lost the mouse). */
    void CancelPress();
    ///@}

    /** @name Accessibility */
    ///@{
    /** The role assistive technology is told: a check box (screen readers speak its state). */
    static QAccessible::Role AccessibleRole();
    /** `appName` when the application gave one, else a translated "LED". */
    static QString AccessibleName(const QString &appName);
    /**
     * `appDescription` when the application gave one, else the lamp in words: the state's name
     * when a map names it, then its colour and shape, and "blinking" while it blinks ("Fault, red
     * round lamp, blinking"). A change of the words is sent to assistive technology as a
     * description change; blink phases send none.
     */
    QString AccessibleDescription(const QString &appDescription) const;
    /** The lamp in words, as AccessibleDescription() gives it without the application's text. */
    QString LampInWords() const;
    /**
     * Adds the LED's states to `state`: checkable, checked while lit; read-only unless
     * `interactive` (the application handles clicks or gave the LED focus); focusable while
     * interactive and `focusable` (the face can take the focus: Tab reaches it), and focused
     * while it is focusable and `focused`.
     */
    void AddAccessibleState(QAccessible::State &state, bool interactive, bool focusable, bool focused) const;
    /** As above with `focusable` as `interactive`: what the 1.0.0 faces call (kept for them). */
    void AddAccessibleState(QAccessible::State &state, bool interactive, bool focused) const;
    ///@}

private:
    friend class LedModelPrivate;
    std::unique_ptr<LedModelPrivate> const d;
};

} // namespace LedControl
