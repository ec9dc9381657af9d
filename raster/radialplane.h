#pragma once

// A radial gradient's colour indexes over a picture, kept between drawings. Where a pixel lies in
// a radial gradient depends only on the geometry, not on the colours, so a picture drawn again
// (every render of a control of one size, whatever its colours) mixes each distinct index once
// and looks the rest up.

#include "bgrabitmap.h"
#include "colormixer.h"

#include <cstdint>
#include <memory>
#include <vector>

class RadialIndexPlane {
public:
    // The index GradientFill gives each pixel of a width x height picture for a radial gradient
    // centred on `centre` with the given radius.
    RadialIndexPlane(int width, int height, TPointF centre, double length);

    // False when the picture has too many distinct indexes to number them.
    bool Usable() const { return usable_; }
    int Width() const { return width_; }
    // The distinct indexes, ascending.
    const std::vector<std::uint32_t> &Indexes() const { return indexes_; }
    // Row j: for each column, the position of its index in Indexes().
    const std::uint16_t *Row(int j) const { return ranks_.data() + std::size_t(j) * std::size_t(width_); }
    std::size_t Bytes() const;

    // The plane for this geometry from the calling thread's store (2 MiB at most, least
    // recently used first out), worked out and kept when the geometry is asked for the second
    // time: null the first time, and for pictures of more than kLargestPicture pixels.
    static std::shared_ptr<const RadialIndexPlane> Cached(int width, int height, TPointF centre, double length);
    static constexpr std::int64_t kLargestPicture = 1 << 16;

private:
    int width_ = 0;
    bool usable_ = false;
    std::vector<std::uint32_t> indexes_;
    std::vector<std::uint16_t> ranks_;
};
