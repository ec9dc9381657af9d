#pragma once

#include "bgrapixel.h"
#include "colormixer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

// A radial gradient's colour as a function of the squared distance s from its centre: colour k
// holds for limits[k - 1] <= s < limits[k]. Worth building when many pixels share few colours;
// then a row is coloured by comparing distances, without a square root or a division.
class RadialSteps {
public:
    // `points`: where the mixer's colour changes (ColorMixer::ChangePoints); `length`: the
    // gradient's radius.
    RadialSteps(const ColorMixer &mixer, double length, const std::vector<std::uint32_t> &points);

    // Colours for squared distances that never fall: out[k * step] for k = 0 .. count - 1 gets
    // the colour of distance(k).
    template <typename Distance>
    void Walk(int count, Distance distance, TBGRAPixel *out, int step) const
    {
        if (count <= 0)
            return;
        const double *limits = limits_.data();
        const std::size_t n = limits_.size();
        std::size_t k = std::size_t(std::upper_bound(limits, limits + n, distance(0)) - limits);
        for (int i = 0; i < count; ++i) {
            const double s = distance(i);
            while (k < n && s >= limits[k])
                ++k;
            out[std::ptrdiff_t(i) * step] = colours_[k];
        }
    }

private:
    bool Reaches(double s, std::uint32_t q) const { return ColorMixer::Quantize(std::sqrt(s) / length_) >= q; }

    // The smallest squared distance whose colour index is q or more.
    double SmallestReaching(std::uint32_t q) const;
    double Halve(double low, double high, std::uint32_t q) const;

    double length_;
    std::vector<double> limits_;
    std::vector<TBGRAPixel> colours_;
};
