#pragma once

#include "bgrapixel.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace LedControl {

struct TPointF {
    double x = 0;
    double y = 0;
};

enum class TGradientType { gtLinear, gtRadial };

// A width x height grid of pixels with the drawing operations the lamp needs.
//
// Pixel (i, j) is the unit square centred on the point (i, j): gradients are evaluated at (i, j),
// shapes cover i - 0.5 .. i + 0.5 and j - 0.5 .. j + 0.5. Every operation accepts any input:
// negative sizes count as 0, an empty bitmap ignores every operation, non-finite geometry draws
// nothing, and everything is clipped to the bitmap. A size whose memory cannot be had (the byte
// count overflowing, or the allocation failing) leaves the bitmap empty instead of throwing.
//
// Share() makes a second bitmap on the same pixels, so a finished look can be kept and shown by
// many owners without copies; whichever side is written next gets its own pixels first.
class TBGRABitmap {
public:
    TBGRABitmap() = default;
    TBGRABitmap(int width, int height) : TBGRABitmap(width, height, BGRAPixelTransparent) {}
    TBGRABitmap(int width, int height, TBGRAPixel fill);   // every pixel `fill`
    TBGRABitmap(const TBGRABitmap &) = delete;
    TBGRABitmap &operator=(const TBGRABitmap &) = delete;
    TBGRABitmap(TBGRABitmap &&other) noexcept;
    TBGRABitmap &operator=(TBGRABitmap &&other) noexcept;
    ~TBGRABitmap() = default;

    // A bitmap with the same size and pixels, sharing them until either side is written.
    TBGRABitmap Share() const;
    // True when this bitmap's pixels are also another bitmap's.
    bool IsShared() const { return pixels_ && pixels_.use_count() > 1; }

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }

    // Resizes; when the size changes the contents are undefined until the next fill.
    void SetSize(int width, int height);
    // Resizes and makes the pixels this bitmap's own, contents undefined: for a caller about to
    // write every pixel (no shared pixels are copied first).
    void Recreate(int width, int height);
    void Fill(TBGRAPixel color);

    // Row-major pixels, Width() per row; null when empty. Writing through Data() or ScanLine()
    // must be followed by MarkChanged() so that cached copies of the bitmap are refreshed.
    // The non-const forms first give the bitmap pixels of its own if they were shared.
    TBGRAPixel *Data() { Detach(true); return pixels_.get(); }
    const TBGRAPixel *Data() const { return pixels_.get(); }
    TBGRAPixel *ScanLine(int y) { Detach(true); return Row(y); }
    const TBGRAPixel *ScanLine(int y) const { return pixels_.get() + std::size_t(y) * std::size_t(width_); }
    TBGRAPixel GetPixel(int x, int y) const;               // transparent outside the bitmap
    void SetPixel(int x, int y, TBGRAPixel color);         // ignored outside the bitmap

    // Grows by one on every change of size or pixels, so a cache can tell it is stale.
    std::uint64_t ChangeStamp() const { return stamp_; }
    void MarkChanged() { ++stamp_; }

    // Overwrites every pixel (alpha included) with the gradient colour at its centre.
    // Radial: t = |p - o1| / |o2 - o1|. Linear: t = (p - o1).(o2 - o1) / |o2 - o1|^2.
    // t <= 0 gives c1 and t >= 1 gives c2 exactly; colours mix in linear light, alpha linearly.
    void GradientFill(TBGRAPixel c1, TBGRAPixel c2, TGradientType type, TPointF o1, TPointF o2);

    // Antialiased filled ellipse with radii |rx| and |ry|; nothing when a radius is 0.
    void FillEllipseAntialias(double cx, double cy, double rx, double ry, TBGRAPixel color);

    // Antialiased filled rectangle x1 <= x <= x2, y1 <= y <= y2 (corners put in order) with
    // elliptic corners of radii |rx|, |ry|, each at most half the width or height.
    void FillRoundRectAntialias(double x1, double y1, double x2, double y2, double rx, double ry,
                                TBGRAPixel color);

    // Scales each pixel's alpha by the mask's green channel at the same place:
    // A = A * (m + 1) div 256; a pixel left with alpha 0 becomes transparent black.
    // Only the area both bitmaps share is touched.
    void ApplyMask(const TBGRABitmap &mask);

    // Composites `source` with its top-left at (x, y), source-over in linear light, clipped.
    void PutImage(int x, int y, const TBGRABitmap &source);

    // Exclusive-or of the whole 32-bit pixel value, alpha included; both ends included.
    void XorHorizLine(int x1, int y, int x2, TBGRAPixel color);
    void XorVertLine(int x, int y1, int y2, TBGRAPixel color);
    // One-pixel outline of (x1, y1)-(x2, y2), right and bottom exclusive, each pixel once;
    // nothing when the rectangle is 1 pixel or less across.
    void XorRectangle(int x1, int y1, int x2, int y2, TBGRAPixel color);

    // Composites one pixel over `dest` (alpha 0: dest kept; alpha 255 or dest transparent:
    // copied; otherwise the gamma-correct source-over mix).
    static void BlendPixel(TBGRAPixel &dest, TBGRAPixel source);

private:
    void FillCoverage(const class CoverageShape &shape, TBGRAPixel color);
    // Before a write: pixels of its own, copied from the shared ones when `keep` is set.
    void Detach(bool keep)
    {
        if (IsShared())
            Reallocate(keep);
    }
    void Reallocate(bool keep);
    // A row for writing, once Detach() has run.
    TBGRAPixel *Row(int y) { return pixels_.get() + std::size_t(y) * std::size_t(width_); }

    int width_ = 0;
    int height_ = 0;
    std::shared_ptr<TBGRAPixel[]> pixels_;
    std::uint64_t stamp_ = 0;
};

} // namespace LedControl
