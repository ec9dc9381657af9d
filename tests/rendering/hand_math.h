#pragma once

// Expected values worked out by hand from the documented colour arithmetic and geometry,
// independent of the drawing code: gradient colours and alphas, source-over onto an opaque
// pixel, and which pixels a shape covers completely or misses completely.

#include "bgrabitmap.h"
#include "bgrapixel.h"
#include "gamma.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

using namespace LedControl;

namespace lamptest {

// Gradient position as the 16-bit weight of the second colour.
inline std::int64_t GradientWeight(double t)
{
    return std::clamp<std::int64_t>(std::llround(t * 65536.0), 0, 65536);
}

// One colour channel of a gradient at t: mixed in linear light (gamma 1.7), compressed back.
inline int GradientChannel(int c1, int c2, double t)
{
    if (t <= 0)
        return c1;
    if (t >= 1)
        return c2;
    const std::int64_t q = GradientWeight(t);
    const std::int64_t linear =
        (std::int64_t(GammaExpansion(std::uint8_t(c1))) * (65536 - q) + std::int64_t(GammaExpansion(std::uint8_t(c2))) * q
         + 32768) / 65536;
    return GammaCompression(std::uint16_t(linear));
}

// The alpha of a gradient at t: interpolated linearly on a 16-bit scale, high byte kept.
inline int GradientAlpha(int a1, int a2, double t)
{
    if (t <= 0)
        return a1;
    if (t >= 1)
        return a2;
    const std::int64_t q = GradientWeight(t);
    const std::int64_t alpha16 = (std::int64_t(a1) * 257 * (65536 - q) + std::int64_t(a2) * 257 * q + 32768) / 65536;
    return int(alpha16 >> 8);
}

// `source` with alpha `alpha` composited onto an opaque pixel: the gamma-correct mix.
inline TBGRAPixel MixOverOpaque(TBGRAPixel under, TBGRAPixel source, int alpha)
{
    auto mix = [alpha](int d, int s) {
        const std::int64_t linear =
            (std::int64_t(GammaExpansion(std::uint8_t(d))) * (255 - alpha) + std::int64_t(GammaExpansion(std::uint8_t(s))) * alpha
             + 127) / 255;
        return std::uint8_t(GammaCompression(std::uint16_t(linear)));
    };
    return TBGRAPixel{mix(under.red, source.red), mix(under.green, source.green), mix(under.blue, source.blue), 255};
}

// Every channel within `tolerance`: the description leaves the integer rounding inside the
// interpolation and compositing formulas open.
inline bool Near(TBGRAPixel a, TBGRAPixel b, int tolerance = 1)
{
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance
        && std::abs(a.blue - b.blue) <= tolerance && std::abs(a.alpha - b.alpha) <= tolerance;
}

// A rounded rectangle with elliptic corners, or (when the straight part is a point) an ellipse.
// It is the inner rectangle grown by an ellipse of radii rx, ry, which makes both questions below
// exact: scaled by 1/rx, 1/ry it is a rectangle grown by the unit disc.
struct Shape {
    double innerLeft, innerTop, innerRight, innerBottom;
    double rx, ry;

    static Shape Ellipse(double cx, double cy, double rx, double ry)
    {
        return Shape{cx, cy, cx, cy, std::abs(rx), std::abs(ry)};
    }

    // Corners put in order, each radius at most half the width or height.
    static Shape RoundRect(double x1, double y1, double x2, double y2, double rx, double ry)
    {
        if (x1 > x2)
            std::swap(x1, x2);
        if (y1 > y2)
            std::swap(y1, y2);
        rx = std::min(std::abs(rx), (x2 - x1) / 2);
        ry = std::min(std::abs(ry), (y2 - y1) / 2);
        return Shape{x1 + rx, y1 + ry, x2 - rx, y2 - ry, rx, ry};
    }

    Shape Shifted(double dx, double dy) const
    {
        return Shape{innerLeft + dx, innerTop + dy, innerRight + dx, innerBottom + dy, rx, ry};
    }

    bool Contains(double x, double y) const
    {
        const double dx = std::max({0.0, innerLeft - x, x - innerRight}) / rx;
        const double dy = std::max({0.0, innerTop - y, y - innerBottom}) / ry;
        return dx * dx + dy * dy <= 1;
    }

    // Pixel (i, j) is the unit square centred on (i, j); the shape is convex, so its corners decide.
    bool CoversPixel(int i, int j) const
    {
        return Contains(i - 0.5, j - 0.5) && Contains(i + 0.5, j - 0.5) && Contains(i - 0.5, j + 0.5)
            && Contains(i + 0.5, j + 0.5);
    }

    bool MissesPixel(int i, int j) const
    {
        const double dx = std::max({0.0, innerLeft - (i + 0.5), (i - 0.5) - innerRight}) / rx;
        const double dy = std::max({0.0, innerTop - (j + 0.5), (j - 0.5) - innerBottom}) / ry;
        return dx * dx + dy * dy >= 1;
    }
};

inline double Distance(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

} // namespace lamptest
