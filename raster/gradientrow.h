#pragma once

#include "colormixer.h"
#include "layers.h"
#include "radialplane.h"
#include "radialsteps.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// One gradient, evaluated a row at a time at the same points and with the same arithmetic as
// GradientFill, so every colour is the very one GradientFill gives. A row's colours come from
// one of five sources, cheapest first: a linear gradient across the rows has one colour per
// row; a radial one of up to 2^16 pixels drawn before looks its pixels' indexes up
// (RadialIndexPlane, kept between drawings) and mixes each distinct index once; a larger radial
// one walks its colour steps; a small one seen for the first time is drawn whole up front by
// GradientFill; anything else is bisected, since two equal colours enclose a run of that colour.
class GradientRow {
public:
    // Columns [left, right) and rows [top, bottom) of the picture will be asked for.
    GradientRow(const TLayer &layer, int left, int top, int right, int bottom);
    GradientRow(const GradientRow &) = delete;
    GradientRow &operator=(const GradientRow &) = delete;

    void SetRow(int j)
    {
        row_ = j;
        dy_ = j - o1_.y;
        dySquared_ = dy_ * dy_;
        rowConstant_ = !radial_ && vx_ == 0;
        if (rowConstant_)
            rowColour_ = mixer_.At((dy_ * vy_) / lengthSquared_);
    }

    // The whole row has one colour.
    bool RowConstant() const { return rowConstant_; }

    // Writes the colours of columns a..b (both included) to out[a..b].
    void Colours(int a, int b, TBGRAPixel *out) const;

private:
    TBGRAPixel At(int i) const
    {
        const double dx = i - o1_.x;
        if (radial_)
            return mixer_.At(std::sqrt(dx * dx + dySquared_) / length_);
        if (rowConstant_)
            return rowColour_;
        return mixer_.At((dx * vx_ + dy_ * vy_) / lengthSquared_);
    }

    void UseIndexes(std::shared_ptr<const RadialIndexPlane> indexes, std::int64_t pixels);
    void Fill(int a, int b, TBGRAPixel *out) const;
    void Monotonic(int a, int b, TBGRAPixel *out) const;
    void Bisect(int a, int b, TBGRAPixel ca, TBGRAPixel cb, TBGRAPixel *out) const;

    ColorMixer mixer_;
    bool radial_;
    TPointF o1_;
    double vx_ = 0, vy_ = 0, lengthSquared_ = 0, length_ = 0;
    double dy_ = 0, dySquared_ = 0;
    bool rowConstant_ = false;
    TBGRAPixel rowColour_{};
    int row_ = 0;
    bool mirror_ = false;  // the colour of column i is that of mirrorSum_ - i
    int mirrorSum_ = 0;
    std::optional<RadialSteps> steps_;
    TBGRABitmap plane_;  // a small radial picture drawn whole
    std::shared_ptr<const RadialIndexPlane> indexes_;
    // The colour of each of indexes_'s distinct indexes, once mixed; mixed_ tells which are
    // when they are mixed on demand (empty: all are).
    mutable std::vector<TBGRAPixel> palette_;
    mutable std::vector<std::uint8_t> mixed_;
};
