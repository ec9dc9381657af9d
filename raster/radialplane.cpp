/*
 * Turns the geometry of a radial gradient into one 16-bit rank per pixel, each pointing into an
 * ascending list of the distinct colour indexes. The constructor first computes the full 32-bit
 * index of every pixel, then numbers the distinct ones by one of two methods that give the same
 * result. Cached hands out planes through a per-thread store, and they stay constant once built.
 */
#include "radialplane.h"

#include "threadstore.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

RadialIndexPlane::RadialIndexPlane(int width, int height, TPointF centre, double length)
    : width_(std::max(width, 0))
{
    const std::size_t count = std::size_t(width_) * std::size_t(std::max(height, 0));
    std::vector<std::uint32_t> q(count);
    // GradientFill's arithmetic, pixel by pixel: dx * dx + dy * dy, its root, over the radius.
    for (int j = 0; j < height; ++j) {
        const double dy = j - centre.y;
        const double dySquared = dy * dy;
        for (int i = 0; i < width_; ++i) {
            const double dx = i - centre.x;
            q[std::size_t(j) * std::size_t(width_) + std::size_t(i)] =
                ColorMixer::Quantize(std::sqrt(dx * dx + dySquared) / length);
        }
    }
    // Number the distinct indexes in order: by sorting a small picture's, by marking a large
    // one's among all 65,537.
    constexpr std::size_t kSortUpTo = 4096;
    if (count <= kSortUpTo) {
        // Indexes 7, 3, 7 become the list 3, 7 and the ranks 1, 0, 1.
        indexes_ = q;
        std::sort(indexes_.begin(), indexes_.end());
        indexes_.erase(std::unique(indexes_.begin(), indexes_.end()), indexes_.end());
        ranks_.resize(count);
        for (std::size_t k = 0; k < count; ++k)
            ranks_[k] = std::uint16_t(std::lower_bound(indexes_.begin(), indexes_.end(), q[k]) - indexes_.begin());
    } else {
        // Quantize must stay within 0 to 65,536, as its results index this table directly.
        std::vector<std::uint32_t> rankOf(65537, 0);
        for (const std::uint32_t v : q)
            rankOf[v] = 1;
        for (std::uint32_t v = 0; v <= 65536; ++v)
            if (rankOf[v]) {
                // The mark gives way to the rank: with 0, 5 and 9 present, rankOf[9] becomes 2.
                rankOf[v] = std::uint32_t(indexes_.size());
                indexes_.push_back(v);
            }
        ranks_.resize(count);
        for (std::size_t k = 0; k < count; ++k)
            ranks_[k] = std::uint16_t(rankOf[q[k]]);
    }
    // A rank must fit 16 bits: at most 65,536 distinct indexes.
    if (indexes_.size() > std::size_t(std::numeric_limits<std::uint16_t>::max()) + 1) {
        indexes_.clear();
        ranks_.clear();
        return;
    }
    indexes_.shrink_to_fit();
    usable_ = true;
}

// Must stay constant while stored, since ThreadStore subtracts it again on eviction.
std::size_t RadialIndexPlane::Bytes() const
{
    return sizeof(*this) + indexes_.size() * sizeof(std::uint32_t) + ranks_.size() * sizeof(std::uint16_t);
}

namespace {

struct PlaneKey {
    int width = 0, height = 0;
    double values[3]{};  // centre and radius, compared bit for bit

    bool operator==(const PlaneKey &other) const
    {
        // So 0.0 and -0.0 make separate entries, while a NaN matches itself.
        return width == other.width && height == other.height
            && std::memcmp(values, other.values, sizeof values) == 0;
    }
};

} // namespace

std::shared_ptr<const RadialIndexPlane> RadialIndexPlane::Cached(int width, int height, TPointF centre, double length)
{
    // Widened before multiplying, so that a huge size cannot overflow int.
    if (width <= 0 || height <= 0 || std::int64_t(width) * height > kLargestPicture)
        return nullptr;
    thread_local ThreadStore<PlaneKey, RadialIndexPlane> store(2 << 20, 32, true);
    return store.Get(PlaneKey{width, height, {centre.x, centre.y, length}},
                     [&] { return std::make_shared<const RadialIndexPlane>(width, height, centre, length); });
}
