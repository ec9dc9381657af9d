#include "colormixer.h"

#include <algorithm>

namespace {

// Appends each q in 1 .. 65536 where the level of floor(N(q) / 65536) changes, for
// N(q) = from * (65536 - q) + to * q + 32768: that value runs from `from` (q = 0) to `to`
// (q = 65536), and its level goes up by one at each of the ascending `thresholds`.
template <typename Threshold>
void Crossings(std::int64_t from, std::int64_t to, int thresholdCount, Threshold threshold,
               std::vector<std::uint32_t> &points)
{
    const std::int64_t d = to - from;
    if (d == 0)
        return;
    const std::int64_t base = from * 65536 + 32768;  // N(q) = base + d * q
    // Only thresholds in (low, high] are crossed; they are ascending, so find where they start.
    const std::int64_t low = std::min(from, to), high = std::max(from, to);
    int first = 0, count = thresholdCount;
    while (count > 0) {
        const int half = count / 2;
        if (threshold(first + half) <= low) {
            first += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    for (int k = first; k < thresholdCount; ++k) {
        const std::int64_t t = threshold(k);
        if (t > high)
            break;
        std::int64_t q;
        if (d > 0) {
            // The first q with N(q) >= t * 65536.
            const std::int64_t need = t * 65536 - base;
            q = (need + d - 1) / d;
        } else {
            // The first q with N(q) < t * 65536.
            const std::int64_t room = base - t * 65536;
            q = room / -d + 1;
        }
        if (q >= 1 && q <= 65536)
            points.push_back(std::uint32_t(q));
    }
}

} // namespace

void ColorMixer::ChangePoints(std::vector<std::uint32_t> &points) const
{
    points.clear();
    for (int k = 0; k < 3; ++k)
        Crossings(e1_[k], e2_[k], 255, [](int v) { return std::int64_t(GammaThreshold(std::uint8_t(v))); }, points);
    // Alpha is the top byte of a 16-bit value.
    Crossings(a1_, a2_, 255, [](int v) { return std::int64_t(v + 1) * 256; }, points);
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
}
