#include "bgrabitmap.h"

#include "blend.h"
#include "compositor.h"
#include "coverage.h"
#include "gamma.h"
#include "lanes.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

LED_LANE_VARIANTS
int RunOfSame(const TBGRAPixel *p, int count)
{
    const std::uint32_t first = Bits(p[0]);
    int n = 1;
    // Sixteen at a time, as words, without a branch per pixel. Kept a loop (not unrolled into
    // sixteen scalar compares) so that the compiler makes it one vector compare.
    while (n + 16 <= count) {
        std::uint32_t words[16];
        std::memcpy(words, p + n, sizeof words);
        int same = 0;
#pragma GCC unroll 1
        for (const std::uint32_t word : words)
            same += word == first;
        if (same != 16)
            break;
        n += 16;
    }
    while (n < count && Bits(p[n]) == first)
        ++n;
    return n;
}

void TBGRABitmap::FillCoverage(const CoverageShape &shape, TBGRAPixel color)
{
    if (Empty())
        return;
    CoverageRasterizer rasterizer(shape, width_, height_);
    if (rasterizer.LastRow() < rasterizer.FirstRow())
        return;
    Detach(true);
    if (Empty())
        return;
    RowCompositor compositor;
    bool changed = false;
    for (int j = rasterizer.FirstRow(); j <= rasterizer.LastRow(); ++j) {
        const CoverageRow cover = rasterizer.Row(j);
        changed |= compositor.PutCovered(Row(j), cover, cover.from, cover.to + 1, color);
    }
    if (changed)
        ++stamp_;
}

void TBGRABitmap::FillEllipseAntialias(double cx, double cy, double rx, double ry, TBGRAPixel color)
{
    FillCoverage(EllipseShape(cx, cy, rx, ry), color);
}

void TBGRABitmap::FillRoundRectAntialias(double x1, double y1, double x2, double y2, double rx, double ry,
                                         TBGRAPixel color)
{
    FillCoverage(RoundRectShape(x1, y1, x2, y2, rx, ry), color);
}

void TBGRABitmap::BlendPixel(TBGRAPixel &dest, TBGRAPixel source)
{
    const std::uint32_t sA = source.alpha;
    if (sA == 0)
        return;
    const std::uint32_t dA = dest.alpha;
    if (sA == 255 || dA == 0) {
        dest = source;
        return;
    }
    BlendTranslucent(dest, source, GammaExpansionTable(), GammaCompressionTable());
}

void TBGRABitmap::PutImage(int x, int y, const TBGRABitmap &source)
{
    if (Empty() || source.Empty())
        return;
    // 64-bit bounds, so positions near the int limits cannot overflow.
    const std::int64_t left = std::max<std::int64_t>(x, 0);
    const std::int64_t top = std::max<std::int64_t>(y, 0);
    const std::int64_t right = std::min<std::int64_t>(std::int64_t(x) + source.width_, width_);
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t(y) + source.height_, height_);
    if (left >= right || top >= bottom)
        return;
    // A source sharing our pixels keeps the old ones while we get our own copy.
    const TBGRABitmap keepSource = source.Share();
    Detach(true);
    if (Empty())
        return;
    // Neighbouring pixels often make the same pair (a highlight row over a plain body): the
    // compositor remembers the last mix.
    RowCompositor compositor;
    for (std::int64_t row = top; row < bottom; ++row) {
        TBGRAPixel *d = Row(int(row)) + left;
        const TBGRAPixel *s = keepSource.ScanLine(int(row - y)) + (left - x);
        for (std::int64_t n = right - left; n > 0; --n, ++d, ++s)
            compositor.Put(*d, *s);
    }
    ++stamp_;
}

void TBGRABitmap::ApplyMask(const TBGRABitmap &mask)
{
    const int w = std::min(width_, mask.width_);
    const int h = std::min(height_, mask.height_);
    if (w <= 0 || h <= 0)
        return;
    const TBGRABitmap keepMask = mask.Share();
    Detach(true);
    if (Empty())
        return;
    for (int row = 0; row < h; ++row) {
        TBGRAPixel *p = Row(row);
        const TBGRAPixel *m = keepMask.ScanLine(row);
        for (int col = 0; col < w; ++col) {
            // Masks are mostly black or white: white keeps a visible pixel as it is.
            if (m[col].green == 255 && p[col].alpha != 0)
                continue;
            const std::uint32_t alpha = (std::uint32_t(p[col].alpha) * (std::uint32_t(m[col].green) + 1)) >> 8;
            if (alpha == 0)
                p[col] = BGRAPixelTransparent;
            else
                p[col].alpha = std::uint8_t(alpha);
        }
    }
    ++stamp_;
}
