#include "coverage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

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

EllipseShape::EllipseShape(double cx, double cy, double rx, double ry)
    : cx_(cx), cy_(cy), rx_(std::fabs(rx)), ry_(std::fabs(ry))
{
}

bool EllipseShape::Valid() const
{
    return std::isfinite(cx_) && std::isfinite(cy_) && std::isfinite(rx_) && std::isfinite(ry_) && rx_ > 0
        && ry_ > 0;
}

bool EllipseShape::SpanAt(double y, Span &span) const
{
    const double d = (y - cy_) / ry_;
    if (!(d * d < 1))
        return false;
    const double half = rx_ * std::sqrt(1 - d * d);
    span = {cx_ - half, cx_ + half};
    return true;
}

void CoverageShape::SubRowSpans(int j, Span (&spans)[kSubRows], bool (&met)[kSubRows]) const
{
    for (int k = 0; k < kSubRows; ++k)
        met[k] = SpanAt(SubRowY(j, k), spans[k]);
}

// The same arithmetic as SpanAt, in straight loops the compiler can run several lanes at a time.
void EllipseShape::SubRowSpans(int j, Span (&spans)[kSubRows], bool (&met)[kSubRows]) const
{
    double rest[kSubRows];
    for (int k = 0; k < kSubRows; ++k) {
        const double d = (SubRowY(j, k) - cy_) / ry_;
        met[k] = d * d < 1;
        rest[k] = met[k] ? 1 - d * d : 0;
    }
    for (int k = 0; k < kSubRows; ++k) {
        const double half = rx_ * std::sqrt(rest[k]);
        spans[k] = {cx_ - half, cx_ + half};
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

bool RoundRectShape::SpanAt(double y, Span &span) const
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

void RoundRectShape::SubRowSpans(int j, Span (&spans)[kSubRows], bool (&met)[kSubRows]) const
{
    // Between the corners every sub-row spans the whole width.
    if (SubRowY(j, 0) >= y1_ + ry_ && SubRowY(j, kSubRows - 1) <= y2_ - ry_) {
        for (int k = 0; k < kSubRows; ++k) {
            met[k] = true;
            spans[k] = {x1_, x2_};
        }
        return;
    }
    CoverageShape::SubRowSpans(j, spans, met);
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
    const double sum = std::round(shape.Top() + shape.Bottom());
    if (std::fabs(sum) < (1 << 30)) {
        mirrorSum_ = int(sum);
        kept_.resize(std::size_t(last_ - first_ + 1));
    }
}

CoverageRow CoverageRasterizer::Row(int j)
{
    if (j < first_ || j > last_)
        return {};
    Span subRowSpans[kSubRows];
    bool met[kSubRows];
    shape_.SubRowSpans(j, subRowSpans, met);
    if (haveLast_ && SameSpans(subRowSpans, met))
        return lastRow_;
    std::copy(std::begin(subRowSpans), std::end(subRowSpans), std::begin(lastSpans_));
    std::copy(std::begin(met), std::end(met), std::begin(lastMet_));
    haveLast_ = true;
    const int mirror = mirrorSum_ - j;
    if (!kept_.empty() && mirror >= first_ && mirror < j && kept_[std::size_t(mirror - first_)].kept
        && MirrorOf(kept_[std::size_t(mirror - first_)], subRowSpans, met)) {
        lastRow_ = Restore(kept_[std::size_t(mirror - first_)]);
        return lastRow_;
    }
    lastRow_ = Compute(subRowSpans, met);
    if (!kept_.empty() && mirror > j)
        Keep(j, subRowSpans, met, lastRow_);
    return lastRow_;
}

// Coverage sums over the sub-rows, so the same spans in any order give the same row; they
// are compared bit for bit.
bool CoverageRasterizer::MirrorOf(const KeptRow &kept, const Span (&spans)[kSubRows],
                                  const bool (&met)[kSubRows]) const
{
    for (int k = 0; k < kSubRows; ++k) {
        const int m = kSubRows - 1 - k;
        if (met[k] != kept.met[m])
            return false;
        if (met[k]
            && (std::memcmp(&spans[k].left, &kept.spans[m].left, sizeof(double)) != 0
                || std::memcmp(&spans[k].right, &kept.spans[m].right, sizeof(double)) != 0))
            return false;
    }
    return true;
}

void CoverageRasterizer::Keep(int j, const Span (&spans)[kSubRows], const bool (&met)[kSubRows],
                              const CoverageRow &row)
{
    KeptRow &kept = kept_[std::size_t(j - first_)];
    kept.kept = true;
    std::copy(std::begin(spans), std::end(spans), std::begin(kept.spans));
    std::copy(std::begin(met), std::end(met), std::begin(kept.met));
    kept.row = row;
    kept.values = keptValues_.size();
    ForEachListedColumn(row, [&](int i) { keptValues_.push_back(coverage_[std::size_t(i)]); });
}

CoverageRow CoverageRasterizer::Restore(const KeptRow &kept)
{
    CoverageRow row = kept.row;
    row.coverage = coverage_.data();
    std::size_t at = kept.values;
    ForEachListedColumn(row, [&](int i) { coverage_[std::size_t(i)] = keptValues_[at++]; });
    return row;
}

bool CoverageRasterizer::SameSpans(const Span (&spans)[kSubRows], const bool (&met)[kSubRows]) const
{
    // Bit for bit: stricter than equality only for -0 and +0, which then merely miss a reuse.
    return std::memcmp(met, lastMet_, sizeof met) == 0 && std::memcmp(spans, lastSpans_, sizeof spans) == 0;
}

CoverageRow CoverageRasterizer::Compute(const Span (&subRowSpans)[kSubRows], const bool (&met)[kSubRows])
{
    CoverageRow row;
    const double minX = -0.5;
    const double maxX = width_ - 0.5;
    int *const edge = edge_.data();
    int *const run = run_.data();
    int touchedFrom = width_, touchedTo = -1;
    // Columns strictly inside every sub-row's span are fully covered. Valid only when every
    // sub-row has such a span.
    int spans = 0, innerFrom = -1, innerTo = width_;
    for (int k = 0; k < kSubRows; ++k) {
        if (!met[k])
            continue;
        const Span span = subRowSpans[k];
        const double left = std::max(span.left, minX);
        const double right = std::min(span.right, maxX);
        if (!(left < right))
            continue;
        // Both are within the grid's columns (clamped above), so they fit an int.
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
        return row;

    row.from = touchedFrom;
    row.to = touchedTo;
    row.coverage = coverage_.data();
    // Up to and including innerFrom + 1 the runs still change; from innerTo on edges return.
    // Between them nothing was added, so there is nothing to sum or clear.
    if (spans == kSubRows && innerFrom + 2 < innerTo) {
        row.fullFrom = innerFrom + 2;
        row.fullTo = innerTo;
    }
    int full = 0;
    for (int i = touchedFrom; i <= touchedTo; ++i) {
        if (i == row.fullFrom && row.fullFrom < row.fullTo) {
            i = row.fullTo - 1;
            continue;
        }
        full += run[i];
        coverage_[std::size_t(i)] = std::min(full + edge[i], kFullCoverage);
        run[i] = 0;
        edge[i] = 0;
    }
    run[touchedTo + 1] = 0;
    return row;
}
