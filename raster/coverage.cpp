#include "coverage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace LedControl {

namespace {

// Where each sub-row's span starts and ends on a grid's columns, and how much of its end pixels
// it covers, in 256ths: all a row's coverage depends on.
struct SpanEdges {
    bool used[kSubRows];  // the sub-row meets the shape within the grid
    int first[kSubRows], last[kSubRows];
    int alone[kSubRows];  // the coverage when first == last
    int leftEdge[kSubRows], rightEdge[kSubRows];
};

// The edges of the spans on the columns of a grid whose outer edges are minX >= -0.5 and maxX.
// A span is clamped to the grid first: a pixel's coverage depends only on the part of a span
// over it. Rounding goes through int conversions, exact here (every value a used sub-row gives
// is at least -1), in loops of one kind of value each, so that the compiler works out several
// sub-rows at a time; a sub-row that is not used may give any values. Measured: first render
// 256x256 round unlit 1.24x faster than with floor and ceil (bench FirstRender, Release).
void MeasureSpans(const RowSpans &spans, double minX, double maxX, SpanEdges &edges)
{
    double left[kSubRows], right[kSubRows];
    for (int k = 0; k < kSubRows; ++k) {
        left[k] = std::clamp(spans.left[k], minX, maxX);
        right[k] = std::clamp(spans.right[k], minX, maxX);
    }
    // Nearest, halves up, for v >= 0.
    auto roundHalfUp = [](double v) {
        const int whole = int(v);
        return whole + (v - whole >= 0.5 ? 1 : 0);
    };
    for (int k = 0; k < kSubRows; ++k) {
        const int first = int(left[k] + 0.5);  // floor(left + 0.5): at least 0
        const double lastAt = right[k] - 0.5;  // ceil(right - 0.5): at least -1
        const int last = int(lastAt) + (int(lastAt) < lastAt ? 1 : 0);
        edges.first[k] = first;
        edges.last[k] = last;
        edges.alone[k] = roundHalfUp((right[k] - left[k]) * 256);
        edges.leftEdge[k] = roundHalfUp((first + 0.5 - left[k]) * 256);
        edges.rightEdge[k] = roundHalfUp((right[k] - (last - 0.5)) * 256);
    }
    for (int k = 0; k < kSubRows; ++k)
        edges.used[k] = spans.met[k] && left[k] < right[k];
}

} // namespace

EllipseShape::EllipseShape(double cx, double cy, double rx, double ry)
    : cx_(cx), cy_(cy), rx_(std::fabs(rx)), ry_(std::fabs(ry))
{
}

bool EllipseShape::Valid() const
{
    return std::isfinite(cx_) && std::isfinite(cy_) && std::isfinite(rx_) && std::isfinite(ry_) && rx_ > 0
        && ry_ > 0;
}

// Half the span's width is rx * sqrt(1 - d^2) at d = (y - cy) / ry.
void EllipseShape::SubRowSpans(int j, RowSpans &spans) const
{
    for (int k = 0; k < kSubRows; ++k) {
        const double d = (SubRowY(j, k) - cy_) / ry_;
        const double dSquared = d * d;
        const double half = rx_ * std::sqrt(dSquared < 1 ? 1 - dSquared : 0.0);
        spans.left[k] = cx_ - half;
        spans.right[k] = cx_ + half;
        spans.met[k] = dSquared < 1;
    }
}

RoundRectShape::RoundRectShape(double x1, double y1, double x2, double y2, double rx, double ry)
    : x1_(std::min(x1, x2)), y1_(std::min(y1, y2)), x2_(std::max(x1, x2)), y2_(std::max(y1, y2))
{
    rx_ = std::min(std::fabs(rx), (x2_ - x1_) * 0.5);
    ry_ = std::min(std::fabs(ry), (y2_ - y1_) * 0.5);
}

bool RoundRectShape::Valid() const
{
    return std::isfinite(x1_) && std::isfinite(y1_) && std::isfinite(x2_) && std::isfinite(y2_)
        && std::isfinite(rx_) && std::isfinite(ry_) && x1_ < x2_ && y1_ < y2_;
}

// The full width, less the elliptic corner's inset in the top and bottom ry.
void RoundRectShape::SubRowSpans(int j, RowSpans &spans) const
{
    const bool rounded = rx_ > 0 && ry_ > 0;
    const double cornersEnd = y1_ + ry_, cornersStart = y2_ - ry_;
    for (int k = 0; k < kSubRows; ++k) {
        const double y = SubRowY(j, k);
        const double d = (y < cornersEnd ? cornersEnd - y : y > cornersStart ? y - cornersStart : 0.0) / ry_;
        const double inset = rounded && d > 0 ? rx_ * (1 - std::sqrt(std::max(0.0, 1 - d * d))) : 0.0;
        spans.left[k] = x1_ + inset;
        spans.right[k] = x2_ - inset;
        spans.met[k] = y >= y1_ && y <= y2_;
    }
}

CoverageRasterizer::CoverageRasterizer(const CoverageShape &shape, int columnFrom, int columnTo, int height)
    : shape_(shape), columnFrom_(std::max(columnFrom, 0)), columnTo_(std::max(columnFrom_, columnTo))
{
    if (columnTo_ == columnFrom_ || height <= 0 || !shape.Valid())
        return;
    // Rows whose square meets the shape's vertical extent, clamped while still in floating point.
    const double firstRow = std::max(0.0, std::floor(shape.Top() + 0.5));
    const double lastRow = std::min(double(height - 1), std::ceil(shape.Bottom() - 0.5));
    if (!(firstRow <= lastRow))
        return;
    first_ = int(firstRow);
    last_ = int(lastRow);
    const std::size_t width = std::size_t(columnTo_) - std::size_t(columnFrom_);
    edge_.assign(width + 1, 0);
    run_.assign(width + 1, 0);
    coverage_.assign(width, 0);
}

// Each used sub-row adds its end pixels' partial coverage and, as differences, 256 to every
// pixel between them; a running sum then gives every pixel's coverage. Pixels strictly inside
// every sub-row's span have the same coverage: that run is neither summed nor cleared, so a
// row costs its edges, not its width. Measured: first render 256x256 round unlit 1.36x faster
// with the run skipped (bench FirstRender, Release).
CoverageRow CoverageRasterizer::Row(int j)
{
    CoverageRow row;
    if (j < first_ || j > last_)
        return row;
    RowSpans spans;
    shape_.SubRowSpans(j, spans);
    // Bit for bit: stricter than equality only for -0 and +0, which then merely miss a reuse.
    // Measured: first render 256x256 square unlit 1.48x faster with this path.
    if (haveLast_ && std::memcmp(&spans, &lastSpans_, sizeof spans) == 0)
        return lastRow_;
    haveLast_ = false;  // coverage_ is about to change
    SpanEdges edges;
    MeasureSpans(spans, columnFrom_ - 0.5, columnTo_ - 0.5, edges);
    // Differences and partial coverage by column, relative to the first column of the grid.
    int *const edge = edge_.data();
    int *const run = run_.data();
    int from = columnTo_, to = columnFrom_ - 1;
    int met = 0, whole = 0, innerFrom = -1, innerTo = columnTo_ - columnFrom_;
    for (int k = 0; k < kSubRows; ++k) {
        if (!edges.used[k])
            continue;
        ++met;
        from = std::min(from, edges.first[k]);
        to = std::max(to, edges.last[k]);
        const int first = edges.first[k] - columnFrom_, last = edges.last[k] - columnFrom_;
        if (first >= last) {
            edge[first] += edges.alone[k];
            continue;
        }
        edge[first] += edges.leftEdge[k];
        edge[last] += edges.rightEdge[k];
        run[first + 1] += 256;
        run[last] -= 256;
        ++whole;
        innerFrom = std::max(innerFrom, first);
        innerTo = std::min(innerTo, last);
    }
    if (to < from)
        return row;
    lastSpans_ = spans;
    haveLast_ = true;
    row.from = from;
    row.to = to;
    row.coverage = coverage_.data();
    // Up to and including innerFrom + 1 the sums still change; from innerTo on edges return.
    if (whole == met && innerFrom + 2 < innerTo) {
        row.runFrom = innerFrom + 2 + columnFrom_;
        row.runTo = innerTo + columnFrom_;
        row.runCoverage = whole * 256;
    }
    const int first = from - columnFrom_, last = to - columnFrom_;
    const int skipFrom = row.runFrom - columnFrom_, skipTo = row.runTo - columnFrom_;
    int sum = 0;
    for (int i = first; i <= last; ++i) {
        if (i == skipFrom && skipFrom < skipTo) {
            i = skipTo - 1;
            continue;
        }
        sum += run[i];
        coverage_[std::size_t(i - first)] = std::min(sum + edge[i], kFullCoverage);
        run[i] = 0;
        edge[i] = 0;
    }
    run[last + 1] = 0;
    lastRow_ = row;
    return row;
}

} // namespace LedControl
