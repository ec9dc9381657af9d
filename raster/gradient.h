#pragma once

// Shading: where a pixel lies along a gradient, and its colour there. GradientFill and the
// layers drawn in one pass both colour their rows here, so they agree to the bit.

#include "bgrabitmap.h"
#include "colormixer.h"
#include "mirror.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

// A gradient over a width x height picture (the rule is TBGRABitmap::GradientFill's), coloured
// a row at a time. Rows asked for in increasing order find the colours of their mirror images
// kept; any order gives the same colours.
class GradientShader {
public:
    GradientShader(TBGRAPixel c1, TBGRAPixel c2, TGradientType type, TPointF o1, TPointF o2, int width, int height);

    // Starts row j of the picture.
    void SetRow(int j);

    // Writes the colours of the current row's columns [from, to) to out[from..to). A radial
    // gradient's columns beyond its centre repeat those before it, so those are worked out, at
    // their own places in `out`, unless an earlier call for this row did: `out` is one buffer,
    // a whole picture row wide, for all the calls of a row. Its rows beyond the centre repeat
    // those before it too: colours worked out for a row are kept for its image.
    void Colours(int from, int to, TBGRAPixel *out);

    // Every column of a row has one colour (a linear gradient across the rows), and that colour.
    bool RowConstant() const { return rowConstant_; }
    TBGRAPixel RowColour() const { return rowColour_; }
    // Rows of one colour across that run down the picture reach the far end's colour (c2) at
    // this row and keep it below; int's maximum when no row of the picture does.
    int FarEndRow() const { return farEndFrom_; }

private:
    // The colour index of row j when rows are each one colour.
    std::uint32_t RowIndex(int j) const;
    void Shade(int from, int to, TBGRAPixel *out);
    // Row row_'s columns [from, to) from its image's kept colours; false when they are not kept.
    bool FromImage(int from, int to, TBGRAPixel *out) const;
    // Keeps row row_'s columns [from, to) for its image, when it has one.
    void Keep(int from, int to, const TBGRAPixel *out);

    ColorMixer mixer_;
    bool radial_;
    double cx_, cy_, vx_, vy_, lengthSquared_, length_;
    MirrorAxis columns_, rows_;
    bool rowConstant_;
    TBGRAPixel rowColour_{};
    // Rows of one colour across: the first row at the gradient's far end, and its colour.
    int farEndFrom_ = std::numeric_limits<int>::max();
    TBGRAPixel farEndColour_{};
    int width_;
    int row_ = 0;
    double dy_ = 0;
    int doneFrom_ = 0, doneTo_ = 0;         // columns of the current row already in `out`
    std::vector<std::uint32_t> positions_;  // the current row's colour indexes, by column
    // The rows from keptFrom_ on whose image lies in the picture below them (4 MiB of them at
    // most), as worked out so far: known columns per row, and their colours.
    int keptFrom_ = 0;
    struct Known {
        int from = 0, to = 0;
    };
    std::vector<Known> known_;
    std::shared_ptr<TBGRAPixel[]> kept_;
};
