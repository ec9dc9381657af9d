#include "bgrabitmap.h"

#include "blend.h"
#include "gamma.h"
#include "pixelblocks.h"
#include "rowcompositor.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace {

std::uint32_t Packed(TBGRAPixel p)
{
    return std::uint32_t(p.red) | std::uint32_t(p.green) << 8 | std::uint32_t(p.blue) << 16
        | std::uint32_t(p.alpha) << 24;
}

TBGRAPixel Unpacked(std::uint32_t v)
{
    return TBGRAPixel{std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)};
}

void XorPixel(TBGRAPixel &p, std::uint32_t bits)
{
    p = Unpacked(Packed(p) ^ bits);
}

} // namespace

TBGRABitmap TBGRABitmap::Share() const
{
    TBGRABitmap copy;
    copy.width_ = width_;
    copy.height_ = height_;
    copy.pixels_ = pixels_;
    return copy;
}

void TBGRABitmap::Reallocate(bool keep)
{
    const std::uint64_t count = std::uint64_t(width_) * std::uint64_t(height_);
    std::shared_ptr<TBGRAPixel[]> own = AllocatePixelBlock(count);
    if (own && keep)
        std::memcpy(own.get(), pixels_.get(), std::size_t(count) * sizeof(TBGRAPixel));
    pixels_ = std::move(own);
    if (!pixels_)
        width_ = height_ = 0;
    ++stamp_;
}

TBGRABitmap::TBGRABitmap(int width, int height)
{
    SetSize(width, height);
    Fill(BGRAPixelTransparent);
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
    pixels_.reset();
    width_ = height_ = 0;
    pixels_ = AllocatePixelBlock(count);
    if (pixels_) {
        width_ = width;
        height_ = height;
    }
}

void TBGRABitmap::Fill(TBGRAPixel color)
{
    if (Empty())
        return;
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

void TBGRABitmap::XorHorizLine(int x1, int y, int x2, TBGRAPixel color)
{
    if (y < 0 || y >= height_)
        return;
    if (x1 > x2)
        std::swap(x1, x2);
    const int from = std::max(x1, 0);
    const int to = std::min(x2, width_ - 1);
    if (from > to)
        return;
    Detach(true);
    if (Empty())
        return;
    const std::uint32_t bits = Packed(color);
    TBGRAPixel *row = Row(y);
    for (int x = from; x <= to; ++x)
        XorPixel(row[x], bits);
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
    const std::uint32_t bits = Packed(color);
    for (int y = from; y <= to; ++y)
        XorPixel(Row(y)[x], bits);
    ++stamp_;
}

void TBGRABitmap::XorRectangle(int x1, int y1, int x2, int y2, TBGRAPixel color)
{
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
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
