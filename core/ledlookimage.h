#pragma once

/**
 * @file
 * A lamp's finished look as an image, shared through the process-wide look store:
 * LedControl::LedLookImage.
 */

#include "ledcontrolcore_global.h"
#include "ledlook.h"
#include "ledshape.h"

#include <QColor>
#include <QImage>
#include <QSize>

#include <memory>

namespace LedControl {

class LedLookImagePrivate;

/**
 * A lamp's look at a size in device pixels, as the LED widget and the QML Led show it, for code
 * that draws lamps itself (an item-view delegate, an icon engine).
 *
 * The look comes from the same look store as every LED's: drawn once, when no LED and no other
 * LedLookImage has it, and shared after that. A LedLookImage holds its look in the store while it
 * (or a copy of it) lives; once none does, the look joins the store's few recently let go, and
 * older ones are freed. So holding the images of what is on screen, and letting go of the rest,
 * keeps memory following what is shown. Copying is cheap (a shared handle). GUI thread only.
 *
 * @code
 * const auto look = LedControl::LedLookImage::Get(QSize(32, 32), LedControl::ledRound,
 *                                                 LedControl::LedLook(Qt::red));
 * QImage image = look.Image();               // premultiplied, 32 x 32
 * image.setDevicePixelRatio(2);              // shown 16 x 16 on a 2x screen
 * painter.drawImage(QPointF(x, y), image);
 * @endcode
 */
class LEDCONTROLCORE_EXPORT LedLookImage {
public:
    /** A null look: no image. */
    LedLookImage();
    ~LedLookImage();
    /** Another handle to the same look. */
    LedLookImage(const LedLookImage &other);
    /** Holds `other`'s look instead, letting go of this one's. */
    LedLookImage &operator=(const LedLookImage &other);
    /** Takes `other`'s look; `other` becomes null. */
    LedLookImage(LedLookImage &&other) noexcept;
    /** Takes `other`'s look, letting go of this one's; `other` becomes null. */
    LedLookImage &operator=(LedLookImage &&other) noexcept;

    /**
     * The look of a lamp of `deviceSize` device pixels filling the whole image: `shape`, the
     * look's colour, lit as it shows now (LedLook::ShownLit: a blinking look gives the blink
     * clock's current phase), with a glow around it while lit (`bright`) and a highlight on its
     * upper part (`reflection`). Shared from the look store, or drawn now and stored. A size with
     * a side of 0 or less or past ControlBuffer::MaxPixels, a shape that is neither, or a look
     * that LedLook::Check() refuses gives a null look.
     */
    static LedLookImage Get(QSize deviceSize, TbgraLedType shape, const LedLook &look, bool bright = true,
                            bool reflection = true);

    /** True while no look is held. */
    bool IsNull() const;
    /**
     * The look's pixels, premultiplied (QImage::Format_ARGB32_Premultiplied), device pixels,
     * device pixel ratio 1: set the ratio on the copy you draw. Shares its pixels with the store;
     * null for a null look.
     */
    QImage Image() const;
    /** The size in device pixels; 0 x 0 for a null look. */
    QSize DeviceSize() const;

private:
    std::shared_ptr<const LedLookImagePrivate> d;
};

} // namespace LedControl
