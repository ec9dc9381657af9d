#pragma once

// The highlight's documented alpha, checked wherever it falls on an opaque part of the body.

#include "bgrabitmap.h"
#include "hand_math.h"
#include "lamp_fixture.h"

using namespace LedControl;

namespace lamptest {

struct HighlightGeometry {
    int left, top;          // where the highlight bitmap is put
    int width, height;      // its size
    int peakAlpha;          // white alpha on its top row
    double fadeY;           // its row at which the alpha reaches 0
    Shape mask;             // its mask, in buffer coordinates
    Shape opaqueBody;       // the body, in buffer coordinates
};

// Compares, at every pixel where both the highlight's mask and the body are full, the lamp with
// its highlight against the lamp without it plus white at the gradient's alpha. Returns how
// many pixels were checked, so a caller can tell the check was not vacuous.
inline int ExpectHighlightOverOpaqueBody(const Pixels &withHighlight, const Pixels &without, const HighlightGeometry &g)
{
    int checked = 0;
    for (int row = 0; row < g.height; ++row)
        for (int col = 0; col < g.width; ++col) {
            const int x = g.left + col, y = g.top + row;
            if (!g.mask.CoversPixel(x, y) || !g.opaqueBody.CoversPixel(x, y))
                continue;
            ++checked;
            const int alpha = GradientAlpha(g.peakAlpha, 0, row / g.fadeY);
            const TBGRAPixel expected = MixOverOpaque(without.at(x, y), BGRAWhite, alpha);
            EXPECT_TRUE(Near(withHighlight.at(x, y), expected))
                << "at (" << x << ", " << y << "): " << testing::PrintToString(withHighlight.at(x, y)) << ", expected "
                << testing::PrintToString(expected) << " (white alpha " << alpha << " over "
                << testing::PrintToString(without.at(x, y)) << ")";
        }
    return checked;
}

} // namespace lamptest
