/*
 * Manages a bitmap's pixel block, which several bitmaps may share, and draws single pixels, fills
 * and exclusive-or lines. Drawing calls clip first, then detach from the shared block, draw and
 * raise the stamp, so a call that hits nothing leaves block and stamp alone. A failed allocation
 * leaves a 0 x 0 bitmap, which is why they check Empty() again after Detach().
 */
#include "bgrabitmap.h"

#include "pixels.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace LedControl {

namespace {

// Exclusive-or of the whole 32-bit value is each byte's own.
void XorPixel(TBGRAPixel &p, TBGRAPixel c)
{
    p = TBGRAPixel{std::uint8_t(p.red ^ c.red), std::uint8_t(p.green ^ c.green), std::uint8_t(p.blue ^ c.blue),
                   std::uint8_t(p.alpha ^ c.alpha)};
}

} // namespace

// The copy holds the same pixel block, not a duplicate, and does not take over the stamp.
TBGRABitmap TBGRABitmap::Share() const
{
    TBGRABitmap copy;
    copy.width_ = width_;
    copy.height_ = height_;
    copy.pixels_ = pixels_;
    return copy;
}

// Swaps in a new block of the present size. The old pixels are copied before pixels_ lets go of
// their block; without keep they are not carried over.
void TBGRABitmap::Reallocate(bool keep)
{
    const std::uint64_t count = std::uint64_t(width_) * std::uint64_t(height_);
    std::shared_ptr<TBGRAPixel[]> own = AllocatePixels(count);
    if (own && keep)
        std::memcpy(own.get(), pixels_.get(), std::size_t(count) * sizeof(TBGRAPixel));
    pixels_ = std::move(own);
    if (!pixels_)
        width_ = height_ = 0;
    ++stamp_;
}

TBGRABitmap::TBGRABitmap(int width, int height, TBGRAPixel fill)
{
    SetSize(width, height);
    Fill(fill);
}

TBGRABitmap::TBGRABitmap(TBGRABitmap &&other) noexcept
    : width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      pixels_(std::move(other.pixels_)),
      stamp_(other.stamp_)
{
    ++other.stamp_;
}

TBGRABitmap &TBGRABitmap::operator=(TBGRABitmap &&other) noexcept
{
    if (this != &other) {
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
        pixels_ = std::move(other.pixels_);
        // Counts on from this bitmap's own stamp instead of taking the source's, so the change
        // shows even if both stamps were equal.
        ++stamp_;
        ++other.stamp_;
    }
    return *this;
}

void TBGRABitmap::SetSize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_)
        return;
    ++stamp_;
    const std::uint64_t count = std::uint64_t(width) * std::uint64_t(height);
    // The old block is let go before the new one is requested, so this bitmap never holds both;
    // the size is zero until the allocation succeeds.
    pixels_.reset();
    width_ = height_ = 0;
    pixels_ = AllocatePixels(count);
    if (pixels_) {
        width_ = width;
        height_ = height;
    }
}

void TBGRABitmap::Recreate(int width, int height)
{
    SetSize(width, height);
    // An unchanged size makes SetSize() return early with the old block, which may be shared.
    Detach(false);
    ++stamp_;
}

void TBGRABitmap::Fill(TBGRAPixel color)
{
    if (Empty())
        return;
    // Every pixel is about to be overwritten, so the old ones need no copying.
    Detach(false);
    if (Empty())
        return;
    FillPixels(pixels_.get(), std::size_t(width_) * std::size_t(height_), color);
    ++stamp_;
}

TBGRAPixel TBGRABitmap::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return BGRAPixelTransparent;
    return ScanLine(y)[x];
}

void TBGRABitmap::SetPixel(int x, int y, TBGRAPixel color)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    Detach(true);
    if (Empty())
        return;
    Row(y)[x] = color;
    ++stamp_;
}

void TBGRABitmap::XorHorizLine(int x1, int y, int x2, TBGRAPixel color)
{
    if (y < 0 || y >= height_)
        return;
    if (x1 > x2)
        std::swap(x1, x2);
    // Both ends are inclusive: at width 10, x1 = -3 and x2 = 12 become 0 and 9.
    const int from = std::max(x1, 0);
    const int to = std::min(x2, width_ - 1);
    if (from > to)
        return;
    Detach(true);
    if (Empty())
        return;
    for (int x = from; x <= to; ++x)
        XorPixel(Row(y)[x], color);
    ++stamp_;
}

void TBGRABitmap::XorVertLine(int x, int y1, int y2, TBGRAPixel color)
{
    if (x < 0 || x >= width_)
        return;
    if (y1 > y2)
        std::swap(y1, y2);
    const int from = std::max(y1, 0);
    const int to = std::min(y2, height_ - 1);
    if (from > to)
        return;
    Detach(true);
    if (Empty())
        return;
    for (int y = from; y <= to; ++y)
        XorPixel(Row(y)[x], color);
    ++stamp_;
}

void TBGRABitmap::XorRectangle(int x1, int y1, int x2, int y2, TBGRAPixel color)
{
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    // Here x2 and y2 are exclusive, unlike in the line calls. Corners (0, 0) and (4, 3) flip x 0
    // to 3 in rows 0 and 2, then x 0 and 3 in row 1.
    if (std::int64_t(x2) - x1 <= 1 || std::int64_t(y2) - y1 <= 1)
        return;
    // Top and bottom rows whole, the sides without their ends, so no pixel is hit twice.
    XorHorizLine(x1, y1, x2 - 1, color);
    XorHorizLine(x1, y2 - 1, x2 - 1, color);
    if (std::int64_t(y2) - y1 > 2) {  // 64-bit: the full int range must not overflow
        XorVertLine(x1, y1 + 1, y2 - 2, color);
        XorVertLine(x2 - 1, y1 + 1, y2 - 2, color);
    }
}

} // namespace LedControl
