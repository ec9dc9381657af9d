#include "bgrabitmap.h"

#include "colormixer.h"
#include "pixelblocks.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Columns (or rows) mirrored about a centre c / 2: position c - i has the same distance to the
// centre as i, to the last bit, when c is a whole number of moderate size. Positions above c / 2
// whose mirror lies inside are copies; the rest are computed.
struct Mirror {
    int computedEnd = 0;  // positions [0, computedEnd) are computed, in increasing order
    int copiedEnd = 0;    // positions [computedEnd, copiedEnd) copy position c - i
    int c = 0;

    static Mirror About(double centre, int count)
    {
        Mirror m{count, count, 0};
        const double twice = centre * 2;
        if (!(std::fabs(twice) < 1 << 30) || twice != std::floor(twice))
            return m;
        m.c = int(twice);
        m.computedEnd = std::clamp(m.c / 2 + 1, 0, count);
        m.copiedEnd = std::clamp(m.c + 1, m.computedEnd, count);
        return m;
    }
};

void RadialFill(TBGRAPixel *pixels, int width, int height, const ColorMixer &mixer, TPointF o1, double length)
{
    const Mirror columns = Mirror::About(o1.x, width);
    const Mirror rows = Mirror::About(o1.y, height);
    std::vector<double> dxSquared(std::size_t(columns.computedEnd));
    for (int i = 0; i < columns.computedEnd; ++i) {
        const double dx = i - o1.x;
        dxSquared[std::size_t(i)] = dx * dx;
    }
    const std::size_t stride = std::size_t(width);
    for (int j = 0; j < height; ++j) {
        TBGRAPixel *row = pixels + std::size_t(j) * stride;
        if (j >= rows.computedEnd && j < rows.copiedEnd) {
            std::memcpy(row, pixels + std::size_t(rows.c - j) * stride, stride * sizeof(TBGRAPixel));
            continue;
        }
        const double dy = j - o1.y;
        const double dySquared = dy * dy;
        for (int i = 0; i < columns.computedEnd; ++i)
            row[i] = mixer.At(std::sqrt(dxSquared[std::size_t(i)] + dySquared) / length);
        for (int i = columns.computedEnd; i < columns.copiedEnd; ++i)
            row[i] = row[columns.c - i];
        for (int i = columns.copiedEnd; i < width; ++i) {
            const double dx = i - o1.x;
            row[i] = mixer.At(std::sqrt(dx * dx + dySquared) / length);
        }
    }
}

void LinearFill(TBGRAPixel *pixels, int width, int height, const ColorMixer &mixer, TPointF o1, double vx,
                double vy, double lengthSquared)
{
    const std::size_t stride = std::size_t(width);
    for (int j = 0; j < height; ++j) {
        TBGRAPixel *row = pixels + std::size_t(j) * stride;
        const double dy = j - o1.y;
        if (vx == 0 && std::isfinite(o1.x)) {
            // dx * vx is a zero for every column, so the sum is dy * vy to the bit: one colour a row.
            FillPixels(row, stride, mixer.At((dy * vy) / lengthSquared));
        } else if (vy == 0 && std::isfinite(o1.y) && j > 0) {
            // Likewise dy * vy vanishes: every row repeats the first.
            std::memcpy(row, pixels, stride * sizeof(TBGRAPixel));
        } else {
            for (int i = 0; i < width; ++i) {
                const double dx = i - o1.x;
                row[i] = mixer.At((dx * vx + dy * vy) / lengthSquared);
            }
        }
    }
}

} // namespace

void TBGRABitmap::GradientFill(TBGRAPixel c1, TBGRAPixel c2, TGradientType type, TPointF o1, TPointF o2)
{
    if (Empty())
        return;
    Detach(false);
    if (Empty())
        return;
    const ColorMixer mixer(c1, c2);
    const double vx = o2.x - o1.x;
    const double vy = o2.y - o1.y;
    const double lengthSquared = vx * vx + vy * vy;
    if (type == TGradientType::gtRadial)
        RadialFill(pixels_.get(), width_, height_, mixer, o1, std::sqrt(lengthSquared));
    else
        LinearFill(pixels_.get(), width_, height_, mixer, o1, vx, vy, lengthSquared);
    ++stamp_;
}
