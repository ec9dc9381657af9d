#include "radialsteps.h"

#include <bit>
#include <cmath>
#include <limits>

RadialSteps::RadialSteps(const ColorMixer &mixer, double length, const std::vector<std::uint32_t> &points)
    : length_(length)
{
    colours_.reserve(points.size() + 1);
    limits_.reserve(points.size());
    colours_.push_back(mixer.Mix(0));
    for (const std::uint32_t q : points) {
        limits_.push_back(SmallestReaching(q));
        colours_.push_back(mixer.Mix(q));
    }
}

// The smallest squared distance whose colour index is q or more: found from its estimate by
// stepping to neighbouring doubles, or by halving the range between two bit patterns (for
// non-negative doubles their order is the order of their bits).
double RadialSteps::SmallestReaching(std::uint32_t q) const
{
    const double t = (q - 0.5) / 65536.0 * length_;
    double s = t * t;
    if (!(s >= 0) || !std::isfinite(s))
        s = 0;
    constexpr int kSteps = 8;
    if (Reaches(s, q)) {
        for (int n = 0; n < kSteps; ++n) {
            if (s == 0)
                return s;
            const double lower = std::bit_cast<double>(std::bit_cast<std::uint64_t>(s) - 1);
            if (!Reaches(lower, q))
                return s;
            s = lower;
        }
        return Halve(0.0, s, q);
    }
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    for (int n = 0; n < kSteps && s < kInfinity; ++n) {
        s = std::bit_cast<double>(std::bit_cast<std::uint64_t>(s) + 1);
        if (Reaches(s, q))
            return s;
    }
    return Halve(s, kInfinity, q);
}

// `high` reaches q; the answer lies in (low, high], or is low itself when it reaches.
double RadialSteps::Halve(double low, double high, std::uint32_t q) const
{
    if (Reaches(low, q))
        return low;
    std::uint64_t lowBits = std::bit_cast<std::uint64_t>(low);
    std::uint64_t highBits = std::bit_cast<std::uint64_t>(high);
    while (highBits - lowBits > 1) {
        const std::uint64_t mid = lowBits + (highBits - lowBits) / 2;
        if (Reaches(std::bit_cast<double>(mid), q))
            highBits = mid;
        else
            lowBits = mid;
    }
    return std::bit_cast<double>(highBits);
}
