/*
 * Turns a public look description into a finished image shared with the look store. Get checks its
 * input, rewrites it as the store's key and wraps the store's result in a handle. The accessors
 * read through that handle and answer with null values when it holds nothing.
 */
#include "ledlookimage.h"

#include "colorpixel_p.h"
#include "ledlookcache_p.h"
#include "ledrules_p.h"

#include <QPalette>

namespace LedControl {

// What a handle holds: the store's shared look, which stays in the store while held.
class LedLookImagePrivate {
public:
    SharedLook look;
};

LedLookImage::LedLookImage() = default;
LedLookImage::~LedLookImage() = default;
LedLookImage::LedLookImage(const LedLookImage &other) = default;
LedLookImage &LedLookImage::operator=(const LedLookImage &other) = default;
LedLookImage::LedLookImage(LedLookImage &&other) noexcept = default;
LedLookImage &LedLookImage::operator=(LedLookImage &&other) noexcept = default;

LedLookImage LedLookImage::Get(QSize deviceSize, TbgraLedType shape, const LedLook &ledLook, bool bright,
                               bool reflection)
{
    LedLookImage image;
    if (!IsLookSize(deviceSize.width(), deviceSize.height()) || !LedRules::ShapeProblem(shape).isEmpty()
        || !ledLook.IsValid())
        return image;
    TLedLook look;
    look.width = deviceSize.width();
    look.height = deviceSize.height();
    look.shape = shape == ledSquare ? TLedLook::Shape::Square : TLedLook::Shape::Round;
    // The blink phase is read once here, so the handle of a blinking look keeps that phase;
    // showing the other one takes another Get.
    look.lit = ledLook.ShownLit();
    look.glow = bright;
    look.highlight = reflection;
    // The widget's own path from a colour to the look's pixel, so equal colours give equal looks.
    look.color = ColorToBGRA(QRgbToColor(ledLook.Color().rgb()), 255, QPalette());
    // Copies of the handle share this one object, so its hold on the store's look ends when the
    // last copy goes.
    auto held = std::make_shared<LedLookImagePrivate>();
    held->look = LedLookCache::Instance().FindOrRender(look);
    image.d = std::move(held);
    return image;
}

bool LedLookImage::IsNull() const
{
    return !d || !d->look || d->look->composited.isNull();
}

QImage LedLookImage::Image() const
{
    return IsNull() ? QImage() : d->look->composited;
}

QSize LedLookImage::DeviceSize() const
{
    return IsNull() ? QSize(0, 0) : d->look->composited.size();
}

} // namespace LedControl
