#pragma once

// Shading: where a pixel lies along a gradient, and its colour there. GradientFill and the
// layers both colour their rows here, so they agree to the bit.

#include "bgrabitmap.h"
#include "colormixer.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace LedControl {

// A gradient by TBGRABitmap::GradientFill's rule, evaluated at whole pixel positions.
class GradientShader {
public:
    GradientShader(TBGRAPixel c1, TBGRAPixel c2, TGradientType type, TPointF o1, TPointF o2);

    // Writes the colours of pixels (from, j) .. (to - 1, j) to out[0 .. to - from).
    void Colours(int j, int from, int to, TBGRAPixel *out);
    // Row j's one colour, when every pixel of the row has it (a linear gradient down the rows).
    std::optional<TBGRAPixel> RowColour(int j) const;

private:
    // Colours of columns [from, to) of row j to out[0 .. to - from), each worked out.
    void Shade(int j, int from, int to, TBGRAPixel *out);

    ColorMixer mixer_;
    bool radial_;
    double cx_, cy_, vx_, vy_, lengthSquared_, length_;
    // A radial gradient's columns mirror about its centre when twice the centre is a whole
    // number of moderate size: i - cx and its image's offset are then exact and opposite, so
    // column i and column twiceCx_ - i have the same colour to the bit.
    bool mirrored_ = false;
    int twiceCx_ = 0;
    std::vector<std::uint32_t> positions_;  // the row's colour indexes
};

} // namespace LedControl
