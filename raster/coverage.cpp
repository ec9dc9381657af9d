#include "coverage.h"

#include <algorithm>
#include <cmath>

namespace {

// Where each sub-row's span starts and ends on a grid's columns, and how much of its end pixels
// it covers, in 256ths: all a row's coverage depends on.
struct SpanEdges {
    bool used[kSubRows];  // the sub-row meets the shape within the grid
    int first[kSubRows], last[kSubRows];
    int alone[kSubRows];  // the coverage when first == last
    int leftEdge[kSubRows], rightEdge[kSubRows];
};

// Nearest, halves up: std::lround for v >= 0, the only values a used sub-row gives, in doubles
// and without a branch, so that the compiler works out several sub-rows at a time.
inline double RoundHalfUp(double v)
{
    const double whole = std::floor(v);
    return v - whole >= 0.5 ? whole + 1 : whole;
}

// The edges of the spans on the columns of a grid whose outer edges are minX and maxX. A span is
// clamped to the grid first: a pixel's coverage depends only on the part of a span over it.
void MeasureSpans(const RowSpans &spans, double minX, double maxX, SpanEdges &edges)
{
    for (int k = 0; k < kSubRows; ++k) {
        const double left = std::clamp(spans.left[k], minX, maxX);
        const double right = std::clamp(spans.right[k], minX, maxX);
        const double firstAt = std::floor(left + 0.5), lastAt = std::ceil(right - 0.5);
        edges.first[k] = int(firstAt);
        edges.last[k] = int(lastAt);
        edges.alone[k] = int(RoundHalfUp((right - left) * 256));
        edges.leftEdge[k] = int(RoundHalfUp((firstAt + 0.5 - left) * 256));
        edges.rightEdge[k] = int(RoundHalfUp((right - (lastAt - 0.5)) * 256));
        edges.used[k] = spans.met[k] && left < right;
    }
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
    : shape_(shape), columnFrom_(columnFrom), columnTo_(std::max(columnFrom, columnTo))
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
// pixel between them; a running sum then gives every pixel's coverage.
CoverageRow CoverageRasterizer::Row(int j)
{
    CoverageRow row;
    if (j < first_ || j > last_)
        return row;
    RowSpans spans;
    shape_.SubRowSpans(j, spans);
    SpanEdges edges;
    MeasureSpans(spans, columnFrom_ - 0.5, columnTo_ - 0.5, edges);
    // Differences and partial coverage by column, relative to the first column of the grid.
    int *const edge = edge_.data();
    int *const run = run_.data();
    int from = columnTo_, to = columnFrom_ - 1;
    for (int k = 0; k < kSubRows; ++k) {
        if (!edges.used[k])
            continue;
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
    }
    if (to < from)
        return row;
    const int first = from - columnFrom_, last = to - columnFrom_;
    int sum = 0;
    for (int i = first; i <= last; ++i) {
        sum += run[i];
        coverage_[std::size_t(i - first)] = std::min(sum + edge[i], kFullCoverage);
        run[i] = 0;
        edge[i] = 0;
    }
    run[last + 1] = 0;
    return {from, to, coverage_.data()};
}
