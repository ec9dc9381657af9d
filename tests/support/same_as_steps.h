/*
 * Checks that two drawing routines give identical pixels for one layer stack. The target is copied
 * pixel by pixel, each routine draws on its own share, and the results are compared in row order.
 * A mismatch is reported with every layer spelled out, and a matching run ends by checking the
 * target against its copy.
 */
#pragma once

// Drawing layers row by row (DrawLayers) against drawing them step by step
// (DrawLayersStepByStep), each onto its own share of one target.

#include "bgrabitmap.h"
#include "bitmap_pixels.h"
#include "layers.h"
#include "pixel_print.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace LedControl;

inline std::string DescribeLayer(const TLayer &l)
{
    std::ostringstream out;
    // 17 significant digits round-trip any double, so a failing stack can be rebuilt from the
    // message with its exact coordinates.
    out.precision(17);
    out << (l.kind == TLayer::Kind::Fill ? "fill" : "gradient") << " at " << l.x << "," << l.y << " size "
        << l.width << "x" << l.height << " c1 " << testing::PrintToString(l.c1) << " c2 "
        << testing::PrintToString(l.c2) << (l.type == TGradientType::gtRadial ? " radial " : " linear ") << "o1 "
        << l.o1.x << "," << l.o1.y << " o2 " << l.o2.x << "," << l.o2.y << " shape " << int(l.shape.kind) << " ("
        << l.shape.x1 << "," << l.shape.y1 << "," << l.shape.x2 << "," << l.shape.y2 << " r " << l.shape.rx << ","
        << l.shape.ry << ")";
    return out.str();
}

// Both ways onto shares of `target`; the first differing pixel is reported with the stack.
inline void ExpectSameAsSteps(const TBGRABitmap &target, const std::vector<TLayer> &layers)
{
    // Copied out before either share is drawn on, so later writes to the target's pixels can't
    // change it.
    const std::vector<TBGRAPixel> before = AllPixels(target);
    TBGRABitmap fast = target.Share();
    TBGRABitmap steps = target.Share();
    DrawLayers(fast, layers);
    DrawLayersStepByStep(steps, layers);
    const std::vector<TBGRAPixel> a = AllPixels(fast), b = AllPixels(steps);
    // Returns on a mismatch, so the loop can't index past the end of b.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t k = 0; k < a.size(); ++k) {
        if (a[k] != b[k]) {
            std::string stack;
            for (const TLayer &l : layers)
                stack += "\n  " + DescribeLayer(l);
            // Row order turns the index back into x,y: at width 24, k = 53 is pixel 5,2.
            ADD_FAILURE() << "pixel " << k % std::size_t(fast.Width()) << "," << k / std::size_t(fast.Width())
                          << " of " << fast.Width() << "x" << fast.Height() << ": DrawLayers "
                          << testing::PrintToString(a[k]) << ", steps " << testing::PrintToString(b[k]) << stack;
            return;
        }
    }
    EXPECT_EQ(AllPixels(target), before) << "the shared target was written";

}
