#include "unlitbody_p.h"

#include "bgraexutils_p.h"

#include <QColor>

#include <algorithm>
#include <cmath>

namespace LedControl {

namespace {

// WCAG 2's relative luminance of an sRGB colour.
double Luminance(QRgb rgb)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}

QRgb Rgb(TBGRAPixel pixel)
{
    return qRgb(pixel.red, pixel.green, pixel.blue);
}

} // namespace

TBGRAPixel UnlitBodyColor(TBGRAPixel color, int brightness)
{
    brightness = std::clamp(brightness, 0, 200);
    if (brightness <= 100)
        return Darken(color, quint8(100 - brightness));
    const int white = brightness - 100;
    auto lighten = [white](quint8 v) { return quint8(v + ((255 - v) * white + 50) / 100); };
    return TBGRAPixel{lighten(color.red), lighten(color.green), lighten(color.blue), 255};
}

double ContrastRatio(QRgb a, QRgb b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

int ReadableUnlitBrightness(TBGRAPixel color, int brightness, QRgb window)
{
    const auto readable = [&](int level) {
        return ContrastRatio(Rgb(UnlitBodyColor(color, level)), window) >= ReadableUnlitContrast;
    };
    if (readable(brightness))
        return brightness;
    // The body's luminance grows with the brightness; on the side of the window that contrasts
    // more, the nearest readable brightness is found by halving (black and white always read).
    const bool darker = ContrastRatio(qRgb(0, 0, 0), window) >= ContrastRatio(qRgb(255, 255, 255), window);
    int readableEnd = darker ? 0 : 200, unreadableEnd = brightness;
    while (std::abs(readableEnd - unreadableEnd) > 1) {
        const int middle = (readableEnd + unreadableEnd) / 2;
        (readable(middle) ? readableEnd : unreadableEnd) = middle;
    }
    return readableEnd;
}

} // namespace LedControl
