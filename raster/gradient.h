#pragma once

// Shading: where a pixel lies along a gradient, and its colour there. GradientFill and the
// layers drawn in one pass both colour their rows here, so they agree to the bit.

#include "bgrabitmap.h"
#include "colormixer.h"
#include "mirror.h"

#include <cstdint>
#include <vector>

// A gradient over a picture `width` pixels wide (the rule is TBGRABitmap::GradientFill's),
// coloured a row at a time.
class GradientShader {
public:
    GradientShader(TBGRAPixel c1, TBGRAPixel c2, TGradientType type, TPointF o1, TPointF o2, int width);

    // Starts row j of the picture.
    void SetRow(int j);

    // Writes the colours of the current row's columns [from, to) to out[from..to). A radial
    // gradient's columns beyond its centre repeat those before it, so those are worked out, at
    // their own places in `out`, unless an earlier call for this row did: `out` is one buffer,
    // a whole picture row wide, for all the calls of a row.
    void Colours(int from, int to, TBGRAPixel *out);

    // Every column of a row has one colour (a linear gradient across the rows).
    bool RowConstant() const { return rowConstant_; }
    // Rows that repeat each other (a radial gradient's, about its centre).
    MirrorAxis Rows() const { return rows_; }

private:
    void Shade(int from, int to, TBGRAPixel *out);

    ColorMixer mixer_;
    bool radial_;
    double cx_, cy_, vx_, vy_, lengthSquared_, length_;
    MirrorAxis columns_, rows_;
    bool rowConstant_;
    TBGRAPixel rowColour_{};
    double dy_ = 0;
    int doneFrom_ = 0, doneTo_ = 0;         // columns of the current row already in `out`
    std::vector<std::uint32_t> positions_;  // the current row's colour indexes, by column
};
