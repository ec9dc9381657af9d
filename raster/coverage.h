#pragma once

// Antialiased coverage: each pixel row is sampled at 16 sub-rows, and on each sub-row the shape's
// horizontal span is measured exactly (to 1/256 of a pixel). A pixel's coverage is the sum over
// its sub-rows, 0 .. kFullCoverage.

#include "bgrapixel.h"

#include <cstdint>
#include <vector>

namespace LedControl {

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

// A convex shape that reports its horizontal extent at the heights of a pixel row's sub-rows.
class CoverageShape {
public:
    virtual ~CoverageShape() = default;
    virtual bool Valid() const = 0;
    virtual double Top() const = 0;
    virtual double Bottom() const = 0;
    // The spans of pixel row j's sub-rows.
    virtual void SubRowSpans(int j, RowSpans &spans) const = 0;
};

class EllipseShape final : public CoverageShape {
public:
    EllipseShape(double cx, double cy, double rx, double ry);
    bool Valid() const override;
    double Top() const override { return cy_ - ry_; }
    double Bottom() const override { return cy_ + ry_; }
    void SubRowSpans(int j, RowSpans &spans) const override;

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

private:
    double x1_, y1_, x2_, y2_;
    double rx_ = 0, ry_ = 0;
};

// One pixel row's coverage: pixels from..to (both included) may be covered, none when
// to < from. Pixels [runFrom, runTo) all have coverage runCoverage (inside a shape: fully
// covered, or partly along a straight top or bottom edge); coverage[i - from] is the others'.
struct CoverageRow {
    int from = 0, to = -1;
    int runFrom = 0, runTo = 0;
    int runCoverage = 0;
    const int *coverage = nullptr;

    int At(int i) const { return i >= runFrom && i < runTo ? runCoverage : coverage[i - from]; }
};

// Coverage of a shape over the columns [columnFrom, columnTo) (from 0 on) of a grid of `height`
// rows, row by row, in any order. A pixel's coverage does not depend on the columns asked for. The shape must
// outlive the rasterizer.
class CoverageRasterizer {
public:
    CoverageRasterizer(const CoverageShape &shape, int columnFrom, int columnTo, int height);
    // Rows that may be covered; none when LastRow() < FirstRow() (or the shape is not valid).
    int FirstRow() const { return first_; }
    int LastRow() const { return last_; }
    // Row j's coverage, valid until the next call.
    CoverageRow Row(int j);

private:
    const CoverageShape &shape_;
    int columnFrom_ = 0, columnTo_ = 0;
    int first_ = 0, last_ = -1;
    std::vector<int> edge_;      // partial coverage added per pixel
    std::vector<int> run_;       // fully covered runs, as differences
    std::vector<int> coverage_;  // the result, outside the run
    // The last row's spans and result: a row of the same spans (a straight side) has the same
    // coverage.
    RowSpans lastSpans_;
    CoverageRow lastRow_;
    bool haveLast_ = false;
};

} // namespace LedControl
