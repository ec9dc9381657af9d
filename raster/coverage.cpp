#include "coverage.h"

#include "lanes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Nearest, halves up: std::lround for v >= 0, the only values a used sub-row gives, but in
// doubles and without a library call or a branch, so that a row's sub-rows are worked out
// several lanes at a time (std::floor is one instruction there).
inline double RoundHalfUp(double v)
{
    const double whole = std::floor(v);
    return v - whole >= 0.5 ? whole + 1 : whole;
}

// The span at each sub-row's height: half its width is rx * sqrt(1 - d^2) at d = (y - cy) / ry.
// Loops of one kind of value each, so that they run several lanes at a time.
LED_LANE_VARIANTS
void EllipseSpans(double cx, double cy, double rx, double ry, int j, RowSpans &spans)
{
    double dSquared[kSubRows];
    for (int k = 0; k < kSubRows; ++k) {
        const double d = (SubRowY(j, k) - cy) / ry;
        dSquared[k] = d * d;
    }
    for (int k = 0; k < kSubRows; ++k) {
        const double half = rx * std::sqrt(dSquared[k] < 1 ? 1 - dSquared[k] : 0.0);
        spans.left[k] = cx - half;
        spans.right[k] = cx + half;
    }
    for (int k = 0; k < kSubRows; ++k)
        spans.met[k] = dSquared[k] < 1;
}

// The span at each sub-row's height: the full width, less the elliptic corner's inset in the
// top and bottom ry.
LED_LANE_VARIANTS
void RoundRectSpans(double x1, double y1, double x2, double y2, double rx, double ry, int j, RowSpans &spans)
{
    const bool rounded = rx > 0 && ry > 0;
    const double cornersEnd = y1 + ry, cornersStart = y2 - ry;
    // Between the corners every sub-row spans the whole width, as the loop below would find.
    if (SubRowY(j, 0) >= cornersEnd && SubRowY(j, kSubRows - 1) <= cornersStart) {
        for (int k = 0; k < kSubRows; ++k) {
            spans.left[k] = x1;
            spans.right[k] = x2;
            spans.met[k] = true;
        }
        return;
    }
    for (int k = 0; k < kSubRows; ++k) {
        const double y = SubRowY(j, k);
        const double d = (y < cornersEnd ? cornersEnd - y : y > cornersStart ? y - cornersStart : 0.0) / ry;
        const double inset = rounded && d > 0 ? rx * (1 - std::sqrt(std::max(0.0, 1 - d * d))) : 0.0;
        spans.left[k] = x1 + inset;
        spans.right[k] = x2 - inset;
    }
    for (int k = 0; k < kSubRows; ++k) {
        const double y = SubRowY(j, k);
        spans.met[k] = y >= y1 && y <= y2;
    }
}

// The edges of the spans on a grid of columns minX + 0.5 .. maxX - 0.5.
LED_LANE_VARIANTS
void MeasureSpans(const RowSpans &spans, double minX, double maxX, SpanEdges &edges)
{
    // Clamped on both sides, so that every value converts.
    double left[kSubRows], right[kSubRows];
    for (int k = 0; k < kSubRows; ++k) {
        left[k] = std::clamp(spans.left[k], minX, maxX);
        right[k] = std::clamp(spans.right[k], minX, maxX);
    }
    double firstAt[kSubRows], lastAt[kSubRows], aloneAt[kSubRows], leftAt[kSubRows], rightAt[kSubRows];
    for (int k = 0; k < kSubRows; ++k) {
        firstAt[k] = std::floor(left[k] + 0.5);
        lastAt[k] = std::ceil(right[k] - 0.5);
        aloneAt[k] = RoundHalfUp((right[k] - left[k]) * 256);
        leftAt[k] = RoundHalfUp((firstAt[k] + 0.5 - left[k]) * 256);
        rightAt[k] = RoundHalfUp((right[k] - (lastAt[k] - 0.5)) * 256);
    }
    for (int k = 0; k < kSubRows; ++k) {
        edges.first[k] = int(firstAt[k]);
        edges.last[k] = int(lastAt[k]);
        edges.alone[k] = int(aloneAt[k]);
        edges.leftEdge[k] = int(leftAt[k]);
        edges.rightEdge[k] = int(rightAt[k]);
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

void EllipseShape::SubRowSpans(int j, RowSpans &spans) const
{
    EllipseSpans(cx_, cy_, rx_, ry_, j, spans);
}

// A sub-row's offset from a whole or half centre is exact, and so is its mirror image's, which
// is its negation: d, and so the span, come out the same to the bit.
MirrorAxis EllipseShape::ExactRows() const
{
    return MirrorAxis::About(cy_);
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

void RoundRectShape::SubRowSpans(int j, RowSpans &spans) const
{
    RoundRectSpans(x1_, y1_, x2_, y2_, rx_, ry_, j, spans);
}

// Row j repeats row j - 1 when both lie between the corners: the first test holds from some row
// on and the second up to some row, so the run is found from an estimate of each end, settled
// by the tests themselves.
RowRange RoundRectShape::RowsLikeAbove(int first, int last) const
{
    auto belowTopCorners = [&](int j) { return SubRowY(j - 1, 0) >= y1_ + ry_; };
    auto aboveBottomCorners = [&](int j) { return SubRowY(j, kSubRows - 1) <= y2_ - ry_; };
    auto estimate = [&](double row) { return int(std::clamp(std::floor(row), double(first), double(last))); };
    int from = estimate(y1_ + ry_ + 1.5);
    while (from > first && belowTopCorners(from - 1))
        --from;
    while (from <= last && !belowTopCorners(from))
        ++from;
    int to = estimate(y2_ - ry_);
    while (to < last && aboveBottomCorners(to + 1))
        ++to;
    while (to >= first && !aboveBottomCorners(to))
        --to;
    // The row above must be a row of the shape too.
    return {std::max(from, first + 1), to};
}

// With edges and radius on a 1/64 grid of moderate size every sum and difference of the spans'
// arithmetic is exact, so a sub-row and its mirror image meet the same corner distance.
MirrorAxis RoundRectShape::ExactRows() const
{
    auto onGrid = [](double v) { return std::fabs(v) < (1 << 24) && v * 64 == std::floor(v * 64); };
    if (!onGrid(y1_) || !onGrid(y2_) || !onGrid(ry_))
        return {};
    return MirrorAxis::About((y1_ + y2_) / 2);
}

CoverageRasterizer::CoverageRasterizer(const CoverageShape &shape, int width, int height)
    : shape_(shape), width_(std::max(width, 0))
{
    if (width_ == 0 || height <= 0 || !shape.Valid())
        return;
    // Rows whose square meets the shape's vertical extent, clamped while still in floating point.
    const double firstRow = std::max(0.0, std::floor(shape.Top() + 0.5));
    const double lastRow = std::min(double(height - 1), std::ceil(shape.Bottom() - 0.5));
    if (!(firstRow <= lastRow))
        return;
    first_ = int(firstRow);
    last_ = int(lastRow);
    edge_.assign(std::size_t(width_) + 1, 0);
    run_.assign(std::size_t(width_) + 1, 0);
    coverage_.assign(std::size_t(width_), 0);
    likeAbove_ = shape.RowsLikeAbove(first_, last_);
    // The shapes are symmetric about their middle height. Where the shape cannot vouch for the
    // last bit, the axis is rounded and the edges are compared before a row takes its image's
    // coverage.
    rows_ = shape.ExactRows();
    exactMirror_ = rows_.exact;
    if (!exactMirror_)
        rows_ = MirrorAxis::About(std::round(shape.Top() + shape.Bottom()) / 2);
    // Room for the rows above the middle, when any of their images is a row of the grid (the
    // lowest of them has the highest image).
    const int lastAbove = std::min(last_, rows_.FirstBeyond() - 1);
    if (rows_.exact && lastAbove >= first_ && rows_.Of(lastAbove) <= last_)
        kept_.resize(std::size_t(lastAbove - first_ + 1));
    // Their edges too, to compare, where the mirror is not exact (left unwritten until kept).
    if (!kept_.empty() && !exactMirror_)
        keptEdges_.reset(new SpanEdges[kept_.size()]);
    // Room for their partial coverage: a few columns a row, the first time round.
    if (!kept_.empty())
        keptValues_.reserve(std::min<std::size_t>(std::size_t(width_) * 2, 1 << 16));
}

CoverageRow CoverageRasterizer::Work(int j)
{
    sameAsAbove_ = false;
    if (j < first_ || j > last_)
        return {};
    const bool follows = lastIndex_ == j - 1;
    repeated_ = false;
    lastRow_ = Find(j);
    lastIndex_ = j;
    sameAsAbove_ = follows && repeated_;
    return lastRow_;
}

CoverageRow CoverageRasterizer::Find(int j)
{
    const int mirror = rows_.Of(j);
    const KeptRow *image = nullptr;
    if (!kept_.empty() && mirror >= first_ && mirror < j && kept_[std::size_t(mirror - first_)].kept)
        image = &kept_[std::size_t(mirror - first_)];
    if (image && exactMirror_) {
        haveLast_ = false;
        return Restore(*image);
    }
    RowSpans spans;
    shape_.SubRowSpans(j, spans);
    // Bit for bit: stricter than equality only for -0 and +0, which then merely miss a reuse.
    if (haveLast_ && std::memcmp(&spans, &lastSpans_, sizeof spans) == 0) {
        repeated_ = true;
        return lastRow_;
    }
    lastSpans_ = spans;
    haveLast_ = true;
    SpanEdges edges;
    MeasureSpans(spans, -0.5, width_ - 0.5, edges);
    if (image && MirrorOf(keptEdges_[std::size_t(mirror - first_)], edges))
        return Restore(*image);
    const CoverageRow row = Compute(edges);
    if (!kept_.empty() && mirror > j && mirror <= last_)
        Keep(j, edges, row);
    return row;
}

// Coverage sums over the sub-rows, so the same edges in any order give the same row.
bool CoverageRasterizer::MirrorOf(const SpanEdges &kept, const SpanEdges &edges)
{
    for (int k = 0; k < kSubRows; ++k) {
        const int m = kSubRows - 1 - k;
        if (edges.used[k] != kept.used[m])
            return false;
        if (edges.used[k]
            && (edges.first[k] != kept.first[m] || edges.last[k] != kept.last[m] || edges.alone[k] != kept.alone[m]
                || edges.leftEdge[k] != kept.leftEdge[m] || edges.rightEdge[k] != kept.rightEdge[m]))
            return false;
    }
    return true;
}

void CoverageRasterizer::Keep(int j, const SpanEdges &edges, const CoverageRow &row)
{
    KeptRow &kept = kept_[std::size_t(j - first_)];
    kept.kept = true;
    if (!exactMirror_)  // compared before its image takes its coverage
        keptEdges_[std::size_t(j - first_)] = edges;
    kept.row = row;
    kept.values = keptValues_.size();
    for (const auto &[from, to] : ListedColumns(row))
        keptValues_.insert(keptValues_.end(), coverage_.begin() + from, coverage_.begin() + to);
}

CoverageRow CoverageRasterizer::Restore(const KeptRow &kept)
{
    CoverageRow row = kept.row;
    row.coverage = coverage_.data();
    auto values = keptValues_.begin() + std::ptrdiff_t(kept.values);
    for (const auto &[from, to] : ListedColumns(row)) {
        std::copy(values, values + (to - from), coverage_.begin() + from);
        values += to - from;
    }
    return row;
}

CoverageRow CoverageRasterizer::Compute(const SpanEdges &edges)
{
    CoverageRow row;
    int *const edge = edge_.data();
    int *const run = run_.data();
    const bool *used = edges.used;
    const int *first = edges.first, *last = edges.last, *alone = edges.alone;
    const int *leftEdge = edges.leftEdge, *rightEdge = edges.rightEdge;
    int touchedFrom = width_, touchedTo = -1;
    // Columns strictly inside every used sub-row's span are covered by all of them alike. Valid
    // only when every used sub-row has such a span.
    int met = 0, whole = 0, innerFrom = -1, innerTo = width_;
    for (int k = 0; k < kSubRows; ++k) {
        if (!used[k])
            continue;
        ++met;
        touchedFrom = std::min(touchedFrom, first[k]);
        touchedTo = std::max(touchedTo, last[k]);
        if (first[k] >= last[k]) {
            edge[first[k]] += alone[k];
            continue;
        }
        edge[first[k]] += leftEdge[k];
        edge[last[k]] += rightEdge[k];
        run[first[k] + 1] += 256;
        run[last[k]] -= 256;
        ++whole;
        innerFrom = std::max(innerFrom, first[k]);
        innerTo = std::min(innerTo, last[k]);
    }
    if (touchedTo < touchedFrom)
        return row;

    row.from = touchedFrom;
    row.to = touchedTo;
    row.coverage = coverage_.data();
    // Up to and including innerFrom + 1 the runs still change; from innerTo on edges return.
    // Between them nothing was added, so there is nothing to sum or clear.
    if (whole == met && innerFrom + 2 < innerTo) {
        row.runFrom = innerFrom + 2;
        row.runTo = innerTo;
        row.runCoverage = whole * 256;
    }
    int sum = 0;
    for (int i = touchedFrom; i <= touchedTo; ++i) {
        if (i == row.runFrom && row.HasRun()) {
            i = row.runTo - 1;
            continue;
        }
        sum += run[i];
        coverage_[std::size_t(i)] = std::min(sum + edge[i], kFullCoverage);
        run[i] = 0;
        edge[i] = 0;
    }
    run[touchedTo + 1] = 0;
    return row;
}
