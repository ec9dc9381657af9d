/*
 * Works out a shape's coverage over a whole grid once and keeps it per thread. A mask holds one
 * entry for each row that may be covered and packs the partial values of all its rows into one
 * 16-bit array. Reading a row unpacks its values into the caller's buffer.
 */
#include "coveragecache.h"

#include "threadstore.h"

#include <cstring>

CoverageMask::CoverageMask(const CoverageShape &shape, int width, int height)
{
    CoverageRasterizer rasterizer(shape, width, height);
    first_ = rasterizer.FirstRow();
    last_ = rasterizer.LastRow();
    if (last_ < first_)
        return;
    rows_.resize(std::size_t(last_ - first_ + 1));
    for (int j = first_; j <= last_; ++j) {
        const CoverageRow row = rasterizer.Row(j);
        RowEntry &entry = rows_[std::size_t(j - first_)];
        // The offset is taken before the row's values are appended, so it marks where the first of
        // them will land.
        entry = {row.from, row.to, row.fullFrom, row.fullTo, values_.size()};
        ForEachListedColumn(row, [&](int i) { values_.push_back(std::uint16_t(row.coverage[i])); });
    }
    values_.shrink_to_fit();
}

CoverageRow CoverageMask::Row(int j, int *scratch) const
{
    if (j < first_ || j > last_)
        return {};
    const RowEntry &entry = rows_[std::size_t(j - first_)];
    CoverageRow row{entry.from, entry.to, entry.fullFrom, entry.fullTo, scratch};
    const std::uint16_t *value = values_.data() + entry.values;
    // Stored values carry no column, so this must visit the columns in the order the constructor
    // stored them.
    ForEachListedColumn(row, [&](int i) { scratch[i] = *value++; });
    return row;
}

std::size_t CoverageMask::Bytes() const
{
    return sizeof(*this) + rows_.size() * sizeof(RowEntry) + values_.size() * sizeof(std::uint16_t);
}

namespace {

// An LED's masks take a few kilobytes per size; 2 MiB keeps many sizes.
ThreadStore<CoverageKey, CoverageMask> &Masks()
{
    thread_local ThreadStore<CoverageKey, CoverageMask> store(2 << 20, 64);
    return store;
}

} // namespace

bool operator==(const CoverageKey &a, const CoverageKey &b)
{
    // Bit for bit: -0 and +0 merely miss each other.
    return a.kind == b.kind && a.width == b.width && a.height == b.height
        && std::memcmp(a.params, b.params, sizeof a.params) == 0;
}

std::shared_ptr<const CoverageMask> CachedCoverage(const CoverageKey &key, const CoverageShape &shape)
{
    // The mask keeps no reference to the shape, only values worked out from it.
    return Masks().Get(key, [&] { return std::make_shared<const CoverageMask>(shape, key.width, key.height); });
}
