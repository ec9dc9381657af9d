/*
 * Draws shapes, images and masks into a bitmap that may share its pixels with others. Each
 * operation first clips to the bitmap and returns if nothing is left, then calls Detach() to get
 * pixels of its own, and only then takes row pointers, since detaching can replace the buffer.
 * Shapes go through a CoverageRasterizer, whose rows say how much of each pixel is covered; images
 * and partly covered pixels end in SourceOver. A write ends by raising the change stamp, so that
 * caches notice it.
 */
#include "bgrabitmap.h"

#include "blend.h"
#include "coverage.h"
#include "gamma.h"
#include "pixels.h"

#include <algorithm>
#include <cstdint>

namespace LedControl {

void TBGRABitmap::FillCoverage(const CoverageShape &shape, TBGRAPixel color)
{
    if (Empty())
        return;
    CoverageRasterizer rasterizer(shape, 0, width_, height_);
    // Returning before Detach() leaves shared pixels shared when the shape has no row inside the
    // bitmap.
    if (rasterizer.LastRow() < rasterizer.FirstRow())
        return;
    Detach(true);
    // Detach() copies the pixels, and a failed allocation leaves the bitmap empty, so the size has
    // to be tested again before any row is touched.
    if (Empty())
        return;
    const std::uint16_t *expand = GammaExpansionTable();
    const std::uint8_t *compress = GammaCompressionTable();
    bool changed = false;
    for (int j = rasterizer.FirstRow(); j <= rasterizer.LastRow(); ++j) {
        const CoverageRow cover = rasterizer.Row(j);
        TBGRAPixel *row = Row(j);
        for (int i = cover.from; i <= cover.to; ++i) {
            // A fully covered pixel takes the colour as it is, whatever its alpha. Measured: first
            // render 256x256 square unlit 1.3x faster with the run filled at once (bench FirstRender).
            if (i == cover.runFrom && cover.runFrom < cover.runTo && cover.runCoverage >= kFullCoverage) {
                FillPixels(row + i, std::size_t(cover.runTo - i), color);
                changed = true;
                // The loop's own ++i then lands on runTo, the first pixel after the run.
                i = cover.runTo - 1;
                continue;
            }
            const int coverage = cover.At(i);
            if (coverage >= kFullCoverage) {
                row[i] = color;
                changed = true;
            } else if (const TBGRAPixel partial = PartlyCovered(color, coverage); partial.alpha != 0) {
                SourceOver(row[i], partial, expand, compress);
                changed = true;
            }
        }
    }
    // Coverage too slight to leave any alpha writes nothing, so the stamp moves only if a pixel
    // was stored.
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
    SourceOver(dest, source, GammaExpansionTable(), GammaCompressionTable());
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
    const std::uint16_t *expand = GammaExpansionTable();
    const std::uint8_t *compress = GammaCompressionTable();
    for (std::int64_t row = top; row < bottom; ++row) {
        TBGRAPixel *d = Row(int(row)) + left;
        // Clipping on the left or top skips source pixels: with x = -3, left is 0 and reading
        // starts at source column 3.
        const TBGRAPixel *s = keepSource.ScanLine(int(row - y)) + (left - x);
        for (std::int64_t n = right - left; n > 0; --n, ++d, ++s)
            SourceOver(*d, *s, expand, compress);
    }
    ++stamp_;
}

void TBGRABitmap::ApplyMask(const TBGRABitmap &mask)
{
    const int w = std::min(width_, mask.width_);
    const int h = std::min(height_, mask.height_);
    if (w <= 0 || h <= 0)
        return;
    // Holding a share makes Detach() copy even when the mask is this very bitmap, so the levels
    // are read from the old pixels.
    const TBGRABitmap keepMask = mask.Share();
    Detach(true);
    if (Empty())
        return;
    for (int row = 0; row < h; ++row) {
        TBGRAPixel *p = Row(row);
        const TBGRAPixel *m = keepMask.ScanLine(row);
        for (int col = 0; col < w; ++col) {
            // Level 255 keeps alpha as it is and level 0 always gives 0; alpha 200 at level 128
            // gives 200 * 129 div 256 = 100.
            const std::uint8_t alpha = MaskedAlpha(p[col].alpha, m[col].green);
            if (alpha == 0)
                p[col] = BGRAPixelTransparent;
            else
                p[col].alpha = alpha;
        }
    }
    ++stamp_;
}

} // namespace LedControl
