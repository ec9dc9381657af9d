#include "bgrabitmap.h"

#include "blend.h"
#include "coverage.h"
#include "pixelblocks.h"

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
    bool changed = false;
    for (int j = rasterizer.FirstRow(); j <= rasterizer.LastRow(); ++j) {
        const CoverageRow cover = rasterizer.Row(j);
        TBGRAPixel *row = Row(j);
        for (int i = cover.from; i <= cover.to; ++i) {
            if (i == cover.fullFrom && cover.fullFrom < cover.fullTo) {
                FillPixels(row + i, std::size_t(cover.fullTo - i), color);
                changed = true;
                i = cover.fullTo - 1;
                continue;
            }
            const int coverage = cover.coverage[i];
            if (coverage >= kFullCoverage) {
                row[i] = color;
                changed = true;
                continue;
            }
            const TBGRAPixel partial = PartlyCovered(color, coverage);
            if (partial.alpha == 0)
                continue;
            BlendPixel(row[i], partial);
            changed = true;
        }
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
