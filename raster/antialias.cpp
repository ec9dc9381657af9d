/*
 * Fills shapes with soft edges: a shape is turned into rows of coverage, and one compositor puts
 * each row into the bitmap.
 */
#include "bgrabitmap.h"

#include "coverage.h"
#include "rowcompositor.h"

void TBGRABitmap::FillCoverage(const CoverageShape &shape, TBGRAPixel color)
{
    if (Empty())
        return;
    // Worked out before Detach(), so a shape that covers no row neither detaches the pixels nor
    // moves the stamp.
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
        // The covered span includes its last pixel, hence the + 1; |= keeps an earlier row's
        // change.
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
