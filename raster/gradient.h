#pragma once

// Shading: where a pixel lies along a gradient, and its colour there. GradientFill and the
// layers both colour their rows here, so they agree to the bit.

#include "bgrabitmap.h"
#include "colormixer.h"

#include <cstdint>
#include <vector>

// A gradient by TBGRABitmap::GradientFill's rule, evaluated at whole pixel positions.
class GradientShader {
public:
    GradientShader(TBGRAPixel c1, TBGRAPixel c2, TGradientType type, TPointF o1, TPointF o2);

    // Writes the colours of pixels (from, j) .. (to - 1, j) to out[0 .. to - from).
    void Colours(int j, int from, int to, TBGRAPixel *out);

private:
    ColorMixer mixer_;
    bool radial_;
    double cx_, cy_, vx_, vy_, lengthSquared_, length_;
    std::vector<std::uint32_t> positions_;  // the row's colour indexes
};
