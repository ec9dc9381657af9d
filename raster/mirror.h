#pragma once

// Positions mirrored about a centre. When twice the centre is a whole number of moderate size,
// position i and its image Of(i) = twice - i lie at the same distance from the centre to the
// last bit (i - centre is exact for both), so whatever depends only on that distance repeats:
// a radial gradient's columns and rows, a symmetric shape's rows.

#include <cmath>

struct MirrorAxis {
    bool exact = false;  // false: nothing mirrors
    int twice = 0;       // twice the centre

    static MirrorAxis About(double centre)
    {
        const double twice = centre * 2;
        if (!(std::fabs(twice) < (1 << 29)) || twice != std::floor(twice))
            return {};
        return {true, int(twice)};
    }

    int Of(int i) const { return twice - i; }
    // The first position beyond the centre: its image lies before it.
    int FirstBeyond() const { return (twice >> 1) + 1; }
};
