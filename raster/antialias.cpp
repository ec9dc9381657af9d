#include "bgrabitmap.h"

#include "pixelblocks.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Antialiased fills: each pixel row is sampled at 16 sub-rows, and on each sub-row the shape's
// horizontal span is measured exactly (to 1/256 of a pixel). A pixel's coverage is the sum over
// its sub-rows, 0 .. 4096.

namespace {

constexpr int kSubRows = 16;
constexpr int kFullCoverage = kSubRows * 256;

struct Span {
    double left = 0;
    double right = 0;
};

// std::floor and std::ceil for values well inside the int range, without a library call.
inline int FloorToInt(double v)
{
    const int whole = int(v);
    return double(whole) > v ? whole - 1 : whole;
}

inline int CeilToInt(double v)
{
    const int whole = int(v);
    return double(whole) < v ? whole + 1 : whole;
}

// std::lround without the library call: nearest, halves away from zero. Exact, since the
// fraction of a double is exact.
inline int RoundHalfAway(double v)
{
    int whole = int(v);
    const double fraction = v - whole;
    if (fraction >= 0.5)
        ++whole;
    else if (fraction <= -0.5)
        --whole;
    return whole;
}

} // namespace

// A convex shape that can report its horizontal extent at any height.
class CoverageShape {
public:
    virtual ~CoverageShape() = default;
    virtual bool Valid() const = 0;
    virtual double Top() const = 0;
    virtual double Bottom() const = 0;
    // False when the line y does not meet the shape.
    virtual bool SpanAt(double y, Span &span) const = 0;
};

namespace {

class EllipseShape final : public CoverageShape {
public:
    EllipseShape(double cx, double cy, double rx, double ry)
        : cx_(cx), cy_(cy), rx_(std::fabs(rx)), ry_(std::fabs(ry)) {}

    bool Valid() const override
    {
        return std::isfinite(cx_) && std::isfinite(cy_) && std::isfinite(rx_) && std::isfinite(ry_)
            && rx_ > 0 && ry_ > 0;
    }
    double Top() const override { return cy_ - ry_; }
    double Bottom() const override { return cy_ + ry_; }
    bool SpanAt(double y, Span &span) const override
    {
        const double d = (y - cy_) / ry_;
        if (!(d * d < 1))
            return false;
        const double half = rx_ * std::sqrt(1 - d * d);
        span = {cx_ - half, cx_ + half};
        return true;
    }

private:
    double cx_, cy_, rx_, ry_;
};

class RoundRectShape final : public CoverageShape {
public:
    RoundRectShape(double x1, double y1, double x2, double y2, double rx, double ry)
        : x1_(std::min(x1, x2)), y1_(std::min(y1, y2)), x2_(std::max(x1, x2)), y2_(std::max(y1, y2))
    {
        rx_ = std::min(std::fabs(rx), (x2_ - x1_) * 0.5);
        ry_ = std::min(std::fabs(ry), (y2_ - y1_) * 0.5);
    }

    bool Valid() const override
    {
        return std::isfinite(x1_) && std::isfinite(y1_) && std::isfinite(x2_) && std::isfinite(y2_)
            && std::isfinite(rx_) && std::isfinite(ry_) && x1_ < x2_ && y1_ < y2_;
    }
    double Top() const override { return y1_; }
    double Bottom() const override { return y2_; }
    bool SpanAt(double y, Span &span) const override
    {
        if (y < y1_ || y > y2_)
            return false;
        double inset = 0;
        if (rx_ > 0 && ry_ > 0) {
            double d = 0;
            if (y < y1_ + ry_)
                d = (y1_ + ry_ - y) / ry_;
            else if (y > y2_ - ry_)
                d = (y - (y2_ - ry_)) / ry_;
            if (d > 0)
                inset = rx_ * (1 - std::sqrt(std::max(0.0, 1 - d * d)));
        }
        span = {x1_ + inset, x2_ - inset};
        return true;
    }

private:
    double x1_, y1_, x2_, y2_;
    double rx_ = 0, ry_ = 0;
};

} // namespace

void TBGRABitmap::FillCoverage(const CoverageShape &shape, TBGRAPixel color)
{
    if (Empty() || !shape.Valid())
        return;
    // Rows whose square meets the shape's vertical extent, clamped while still in floating point.
    const double firstRow = std::max(0.0, std::floor(shape.Top() + 0.5));
    const double lastRow = std::min(double(height_ - 1), std::ceil(shape.Bottom() - 0.5));
    if (!(firstRow <= lastRow))
        return;

    const double minX = -0.5;
    const double maxX = width_ - 0.5;
    // Scratch kept between calls; every entry is back to 0 when a row is done.
    thread_local std::vector<int> edgeScratch;  // partial coverage added per pixel
    thread_local std::vector<int> runScratch;   // fully covered runs, as differences
    edgeScratch.assign(std::size_t(width_) + 1, 0);
    runScratch.assign(std::size_t(width_) + 1, 0);
    int *const edge = edgeScratch.data();
    int *const run = runScratch.data();
    bool changed = false;
    Detach(true);
    if (Empty())
        return;

    for (int j = int(firstRow); j <= int(lastRow); ++j) {
        int touchedFrom = width_, touchedTo = -1;
        // Columns strictly inside every sub-row's span are fully covered: they are filled
        // without summing coverage. Valid only when every sub-row has such a span.
        int spans = 0, innerFrom = -1, innerTo = width_;
        for (int k = 0; k < kSubRows; ++k) {
            Span span;
            if (!shape.SpanAt(j - 0.5 + (k + 0.5) / kSubRows, span))
                continue;
            const double left = std::max(span.left, minX);
            const double right = std::min(span.right, maxX);
            if (!(left < right))
                continue;
            // Both are within the bitmap's columns (clamped above), so they fit an int.
            const int first = FloorToInt(left + 0.5);
            const int last = CeilToInt(right - 0.5);
            touchedFrom = std::min(touchedFrom, first);
            touchedTo = std::max(touchedTo, last);
            if (first >= last) {
                edge[first] += RoundHalfAway((right - left) * 256);
                continue;
            }
            edge[first] += RoundHalfAway((first + 0.5 - left) * 256);
            edge[last] += RoundHalfAway((right - (last - 0.5)) * 256);
            run[first + 1] += 256;
            run[last] -= 256;
            ++spans;
            innerFrom = std::max(innerFrom, first);
            innerTo = std::min(innerTo, last);
        }
        if (touchedTo < touchedFrom)
            continue;

        TBGRAPixel *row = Row(j);
        int full = 0;
        // Up to and including innerFrom + 1 the runs still change; from innerTo on edges return.
        const bool hasInner = spans == kSubRows && innerFrom + 2 < innerTo;
        for (int i = touchedFrom; i <= touchedTo; ++i) {
            if (hasInner && i == innerFrom + 2) {
                FillPixels(row + i, std::size_t(innerTo - i), color);
                changed = true;
                i = innerTo - 1;
                continue;
            }
            full += run[i];
            const int coverage = std::min(full + edge[i], kFullCoverage);
            run[i] = 0;
            edge[i] = 0;
            if (coverage >= kFullCoverage) {
                row[i] = color;
                changed = true;
                continue;
            }
            // Round to nearest, an exact half going down.
            const int alpha = (color.alpha * coverage + kFullCoverage / 2 - 1) / kFullCoverage;
            if (alpha <= 0)
                continue;
            TBGRAPixel partial = color;
            partial.alpha = std::uint8_t(alpha);
            BlendPixel(row[i], partial);
            changed = true;
        }
        run[touchedTo + 1] = 0;
    }
    if (changed)
        ++stamp_;
}

void TBGRABitmap::FillEllipseAntialias(double cx, double cy, double rx, double ry, TBGRAPixel color)
{
    FillCoverage(EllipseShape(cx, cy, rx, ry), color);
}

void TBGRABitmap::FillRoundRectAntialias(double x1, double y1, double x2, double y2, double rx, double ry,
                                         TBGRAPixel color)
{
    FillCoverage(RoundRectShape(x1, y1, x2, y2, rx, ry), color);
}
