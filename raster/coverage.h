#pragma once

// Antialiased coverage: each pixel row is sampled at 16 sub-rows, and on each sub-row the shape's
// horizontal span is measured exactly (to 1/256 of a pixel). A pixel's coverage is the sum over
// its sub-rows, 0 .. kFullCoverage.

#include "bgrapixel.h"
#include "mirror.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

constexpr int kSubRows = 16;
constexpr int kFullCoverage = kSubRows * 256;

// A colour's alpha scaled by a coverage, to nearest with an exact half going down.
inline int CoverageAlpha(int alpha, int coverage)
{
    return (alpha * coverage + kFullCoverage / 2 - 1) / kFullCoverage;
}

// A colour with its alpha scaled by a partial coverage (alpha 0: the pixel is left alone).
inline TBGRAPixel PartlyCovered(TBGRAPixel color, int coverage)
{
    color.alpha = static_cast<std::uint8_t>(CoverageAlpha(color.alpha, coverage));
    return color;
}

// The horizontal spans of one pixel row's sub-rows: [left[k], right[k]] where met[k]; where
// not, some finite span to be ignored.
// Left uninitialised: SubRowSpans writes every value.
struct RowSpans {
    double left[kSubRows];
    double right[kSubRows];
    bool met[kSubRows];
};

// The height of sub-row k of pixel row j.
inline double SubRowY(int j, int k)
{
    return j - 0.5 + (k + 0.5) / kSubRows;
}

// Pixel rows from..to, both included; none when to < from.
struct RowRange {
    int from = 0, to = -1;
    bool Contains(int j) const { return j >= from && j <= to; }
};

// A convex shape that reports its horizontal extent at the heights of a pixel row's sub-rows.
class CoverageShape {
public:
    virtual ~CoverageShape() = default;
    virtual bool Valid() const = 0;
    virtual double Top() const = 0;
    virtual double Bottom() const = 0;
    // The spans of pixel row j's sub-rows.
    virtual void SubRowSpans(int j, RowSpans &spans) const = 0;
    // An axis about which rows' spans mirror to the bit (their sub-rows' in reverse order);
    // not exact when the shape cannot vouch for that.
    virtual MirrorAxis ExactRows() const { return {}; }
    // The rows within first..last whose spans are the row above's to the bit (a rectangle's
    // straight sides): one run of them.
    virtual RowRange RowsLikeAbove(int, int) const { return {}; }
};

class EllipseShape final : public CoverageShape {
public:
    EllipseShape(double cx, double cy, double rx, double ry);
    bool Valid() const override;
    double Top() const override { return cy_ - ry_; }
    double Bottom() const override { return cy_ + ry_; }
    void SubRowSpans(int j, RowSpans &spans) const override;
    MirrorAxis ExactRows() const override;

private:
    double cx_, cy_, rx_, ry_;
};

// x1 <= x <= x2, y1 <= y <= y2 (corners put in order) with elliptic corners of radii |rx|, |ry|,
// each at most half the width or height.
class RoundRectShape final : public CoverageShape {
public:
    RoundRectShape(double x1, double y1, double x2, double y2, double rx, double ry);
    bool Valid() const override;
    double Top() const override { return y1_; }
    double Bottom() const override { return y2_; }
    void SubRowSpans(int j, RowSpans &spans) const override;
    MirrorAxis ExactRows() const override;
    RowRange RowsLikeAbove(int first, int last) const override;

private:
    double x1_, y1_, x2_, y2_;
    double rx_ = 0, ry_ = 0;
};

// One pixel row's coverage.
struct CoverageRow {
    int from = 0, to = -1;         // pixels from..to (both included) may be covered; none when to < from
    // Pixels [runFrom, runTo) all have coverage runCoverage (often empty): fully covered inside a
    // shape, partly along a straight top or bottom edge.
    int runFrom = 0, runTo = 0;
    int runCoverage = kFullCoverage;
    const int *coverage = nullptr; // coverage[i] of the other pixels in from..to

    bool HasRun() const { return runFrom < runTo; }
    bool FullRun() const { return HasRun() && runCoverage >= kFullCoverage; }
};

// The columns whose coverage the row lists (from..to without the run of one coverage), as up to
// two runs of columns [first, second).
inline std::array<std::pair<int, int>, 2> ListedColumns(const CoverageRow &row)
{
    if (!row.HasRun())
        return {{{row.from, std::max(row.from, row.to + 1)}, {0, 0}}};
    return {{{row.from, row.runFrom}, {row.runTo, row.to + 1}}};
}

// Where each sub-row's span starts and ends on a grid's columns, and how much of its end pixels
// it covers, in 256ths: all a row's coverage depends on.
struct SpanEdges {
    bool used[kSubRows];  // the sub-row meets the shape within the grid
    int first[kSubRows], last[kSubRows];
    int alone[kSubRows];  // the coverage when first == last
    int leftEdge[kSubRows], rightEdge[kSubRows];
};

// Coverage of a shape over a width x height grid, row by row. The shape must outlive it.
class CoverageRasterizer {
public:
    CoverageRasterizer(const CoverageShape &shape, int width, int height);
    // Rows that may be covered; none when LastRow() < FirstRow() (or the shape is not valid).
    int FirstRow() const { return first_; }
    int LastRow() const { return last_; }
    // Row j's coverage, valid until the next call.
    CoverageRow Row(int j)
    {
        // A straight side's row is the row above: no call for it.
        if (j == lastIndex_ + 1 && likeAbove_.Contains(j)) {
            lastIndex_ = j;
            sameAsAbove_ = true;
            return lastRow_;
        }
        return Work(j);
    }
    // The row the last call gave is the one the call before gave, for the row above.
    bool SameAsAbove() const { return sameAsAbove_; }

private:
    CoverageRow Work(int j);
    // Row j's coverage, from the kept image or its spans.
    CoverageRow Find(int j);
    CoverageRow Compute(const SpanEdges &edges);

    const CoverageShape &shape_;
    int width_ = 0;
    int first_ = 0, last_ = -1;
    std::vector<int> edge_;      // partial coverage added per pixel
    std::vector<int> run_;       // fully covered runs, as differences
    std::vector<int> coverage_;  // the result
    // The last row's spans and result: a row with the same spans has the same coverage (the
    // straight sides of a rectangle).
    RowSpans lastSpans_;
    CoverageRow lastRow_;
    bool haveLast_ = false;  // lastSpans_ holds spans
    int lastIndex_ = std::numeric_limits<int>::min();  // the row lastRow_ is; none yet
    bool repeated_ = false;     // Find gave lastRow_ again
    bool sameAsAbove_ = false;  // ... for the row after it

    // Rows above the middle, kept so that their mirror images below (the same edges in the
    // opposite order: the shapes are symmetric) take their coverage instead of working it out;
    // a row whose image lies below the last row is not kept.
    struct KeptRow {
        bool kept = false;
        CoverageRow row;
        std::size_t values = 0;  // where its partial coverage starts in keptValues_
    };
    static bool MirrorOf(const SpanEdges &kept, const SpanEdges &edges);
    void Keep(int j, const SpanEdges &edges, const CoverageRow &row);
    CoverageRow Restore(const KeptRow &kept);

    RowRange likeAbove_;          // rows whose spans are the row above's
    MirrorAxis rows_;             // row j mirrors row rows_.Of(j)
    bool exactMirror_ = false;    // ... to the bit, so its edges need not be compared
    std::vector<KeptRow> kept_;
    std::unique_ptr<SpanEdges[]> keptEdges_;  // kept rows' edges, where the mirror is not exact
    std::vector<int> keptValues_;
};
