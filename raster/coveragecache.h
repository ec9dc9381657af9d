#pragma once

// Coverage masks kept between drawings. A shape on a grid always covers the same pixels, so
// drawing the same shapes again (every render of a control of one size, whatever its colours)
// takes their coverage from here instead of working it out.

#include "coverage.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// A shape's coverage of every row of a grid, worked out once.
class CoverageMask {
public:
    CoverageMask(const CoverageShape &shape, int width, int height);

    // Rows that may be covered; none when LastRow() < FirstRow().
    int FirstRow() const { return first_; }
    int LastRow() const { return last_; }
    // Row j's coverage; its partly covered values are written to `scratch` (one int per column
    // of the grid), which the result points into.
    CoverageRow Row(int j, int *scratch) const;
    std::size_t Bytes() const;

private:
    struct RowEntry {
        int from = 0, to = -1, fullFrom = 0, fullTo = 0;
        std::size_t values = 0;  // where the row's partial values start in values_
    };
    int first_ = 0, last_ = -1;
    std::vector<RowEntry> rows_;
    std::vector<std::uint16_t> values_;  // a coverage is at most kFullCoverage
};

// What a mask depends on: the shape, bit for bit, and the grid.
struct CoverageKey {
    int kind = 0;  // which shape class the parameters are for
    double params[6]{};
    int width = 0, height = 0;
};
bool operator==(const CoverageKey &a, const CoverageKey &b);

// The mask of `shape` (described by `key`) from the calling thread's store, worked out and kept
// there on first use.
std::shared_ptr<const CoverageMask> CachedCoverage(const CoverageKey &key, const CoverageShape &shape);
