#pragma once

// Shared helpers for the raster tests: readable pixel output, snapshots, and reference
// models written straight from the engine's documented rules (never from its output).

#include "bgrabitmap.h"
#include "gamma.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <vector>

#include "pixel_print.h"

using namespace LedControl;

namespace rastertest {

struct Snapshot {
    int width = 0;
    int height = 0;
    std::vector<TBGRAPixel> pixels;
    TBGRAPixel at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    friend bool operator==(const Snapshot &, const Snapshot &) = default;
};

// Read through GetPixel so a snapshot never depends on the raw buffer layout.
inline Snapshot Snap(const TBGRABitmap &bmp)
{
    Snapshot s{bmp.Width(), bmp.Height(), {}};
    for (int y = 0; y < bmp.Height(); ++y)
        for (int x = 0; x < bmp.Width(); ++x)
            s.pixels.push_back(bmp.GetPixel(x, y));
    return s;
}

// A bitmap where every pixel differs, so a stray write anywhere shows up.
inline TBGRABitmap PatternBitmap(int w, int h)
{
    TBGRABitmap bmp(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            bmp.SetPixel(x, y, BGRA(std::uint8_t(17 * x + 3), std::uint8_t(29 * y + 5), std::uint8_t(x * y + 7),
                                    std::uint8_t(40 + 11 * x + 13 * y)));
    return bmp;
}

inline TBGRAPixel Xor(TBGRAPixel a, TBGRAPixel b)
{
    return BGRA(std::uint8_t(a.red ^ b.red), std::uint8_t(a.green ^ b.green), std::uint8_t(a.blue ^ b.blue),
                std::uint8_t(a.alpha ^ b.alpha));
}

inline bool Near(TBGRAPixel a, TBGRAPixel b, int tol)
{
    return std::abs(a.red - b.red) <= tol && std::abs(a.green - b.green) <= tol &&
           std::abs(a.blue - b.blue) <= tol && std::abs(a.alpha - b.alpha) <= tol;
}

// Source-over as documented: alpha 0 keeps the target, alpha 255 or a transparent target copies,
// otherwise W = 65025 - (255 - dA)(255 - sA), alpha = W / 255 and each colour is
// compress((E(d) dA (255 - sA) + E(s) sA 255) / W). The division rounding is left open, so
// callers compare the mixed case with a tolerance of 1.
inline TBGRAPixel RefBlend(TBGRAPixel d, TBGRAPixel s)
{
    if (s.alpha == 0)
        return d;
    if (s.alpha == 255 || d.alpha == 0)
        return s;
    const std::uint64_t sA = s.alpha, dA = d.alpha;
    const std::uint64_t W = 65025 - (255 - dA) * (255 - sA);
    auto mix = [&](std::uint8_t dc, std::uint8_t sc) {
        const std::uint64_t lin = (std::uint64_t(GammaExpansion(dc)) * dA * (255 - sA) +
                                   std::uint64_t(GammaExpansion(sc)) * sA * 255 + W / 2) / W;
        return GammaCompression(std::uint16_t(std::min<std::uint64_t>(lin, 65535)));
    };
    return BGRA(mix(d.red, s.red), mix(d.green, s.green), mix(d.blue, s.blue), std::uint8_t((W + 127) / 255));
}

// Exact horizontal coverage of the span [left, right] over pixel column i (i - 0.5 .. i + 0.5).
inline double SpanOverlap(double left, double right, int i)
{
    return std::max(0.0, std::min(right, i + 0.5) - std::max(left, i - 0.5));
}

// Coverage with 16 sub-rows per pixel row, each sampled at its centre, exact horizontally.
// span(y, left, right) returns false when the sub-row misses the shape.
template <class Span>
double SubRowCoverage(int i, int j, Span span)
{
    double sum = 0;
    for (int k = 0; k < 16; ++k) {
        const double y = j - 0.5 + (k + 0.5) / 16.0;
        double left = 0, right = 0;
        if (span(y, left, right))
            sum += SpanOverlap(left, right, i);
    }
    return sum / 16.0;
}

inline double EllipseCoverage(double cx, double cy, double rx, double ry, int i, int j)
{
    rx = std::abs(rx);
    ry = std::abs(ry);
    return SubRowCoverage(i, j, [&](double y, double &l, double &r) {
        const double dy = (y - cy) / ry;
        if (std::abs(dy) >= 1)
            return false;
        const double hw = rx * std::sqrt(1 - dy * dy);
        l = cx - hw;
        r = cx + hw;
        return true;
    });
}

inline double RoundRectCoverage(double x1, double y1, double x2, double y2, double rx, double ry, int i, int j)
{
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    rx = std::min(std::abs(rx), (x2 - x1) / 2);
    ry = std::min(std::abs(ry), (y2 - y1) / 2);
    return SubRowCoverage(i, j, [&](double y, double &l, double &r) {
        if (y < y1 || y > y2)
            return false;
        double inset = 0;
        if (rx > 0 && ry > 0) {
            double dy = 0;
            if (y < y1 + ry)
                dy = (y1 + ry - y) / ry;
            else if (y > y2 - ry)
                dy = (y - (y2 - ry)) / ry;
            inset = rx * (1 - std::sqrt(std::max(0.0, 1 - dy * dy)));
        }
        l = x1 + inset;
        r = x2 - inset;
        return true;
    });
}

} // namespace rastertest
