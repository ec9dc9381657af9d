/*
 * Copies a bitmap whose colours are not yet multiplied by alpha into a premultiplied QImage.
 * UpdatePremultiplied keeps the caller's image when its size and format still fit and nothing else
 * shares it, else takes a new one on a block from AllocatePixelBlock; ConvertRow then fills it row
 * by row. The vector path and the one-pixel path round alike, so a pixel comes out the same from
 * either.
 */
#include "premultiplied.h"

#include "pixelblocks.h"

#include <QRgb>

#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Qt's own rounding: c * a / 255 as (v + v / 256 + 128) / 256 with v = c * a.
inline quint32 Scaled(quint32 channel, quint32 alpha)
{
    const quint32 v = channel * alpha;
    // 200 at alpha 128: v is 25600, plus 100 and 128 makes 25828, and the shift gives 100.
    return (v + (v >> 8) + 0x80) >> 8;
}

inline quint32 PremultipliedPixel(TBGRAPixel p)
{
    if (p.alpha == 255)
        return 0xff000000u | quint32(p.red) << 16 | quint32(p.green) << 8 | p.blue;
    if (p.alpha == 0)
        return 0;
    return quint32(p.alpha) << 24 | Scaled(p.red, p.alpha) << 16 | Scaled(p.green, p.alpha) << 8
        | Scaled(p.blue, p.alpha);
}

void ConvertRow(const TBGRAPixel *from, uchar *to, int count)
{
    int i = 0;
#if defined(__SSE2__)
    // Four pixels at a time in 16-bit lanes: the colour lanes scaled by their pixel's alpha, the
    // alpha lane by 255 (which the rounding leaves unchanged), red and blue swapped.
    const __m128i zero = _mm_setzero_si128();
    // The arguments run from the highest lane down, so the lanes singled out are 3 and 7, where
    // the two alphas sit.
    const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i half = _mm_set1_epi16(0x80);
    auto scale = [&](__m128i lanes) {
        __m128i alpha = _mm_shufflelo_epi16(lanes, _MM_SHUFFLE(3, 3, 3, 3));
        alpha = _mm_shufflehi_epi16(alpha, _MM_SHUFFLE(3, 3, 3, 3));
        const __m128i factor = _mm_or_si128(_mm_and_si128(alpha, colourLanes), alphaLanes);
        // The largest sum, 65025 + 254 + 128 = 65407, still fits an unsigned 16-bit lane, so
        // nothing wraps.
        const __m128i v = _mm_mullo_epi16(lanes, factor);
        const __m128i rounded = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), half), 8);
        const __m128i swapped = _mm_shufflelo_epi16(rounded, _MM_SHUFFLE(3, 0, 1, 2));
        return _mm_shufflehi_epi16(swapped, _MM_SHUFFLE(3, 0, 1, 2));
    };
    // Lamps are mostly opaque or clear: four such pixels need no arithmetic.
    const __m128i alphaBits = _mm_set1_epi32(int(0xff000000u));
    const __m128i greenAlpha = _mm_set1_epi32(int(0xff00ff00u));
    const __m128i lowByte = _mm_set1_epi32(0xff);
    for (; i + 4 <= count; i += 4) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + i));
        auto *target = reinterpret_cast<__m128i *>(to + std::size_t(i) * 4);
        const __m128i alpha = _mm_and_si128(pixels, alphaBits);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaBits)) == 0xffff) {
            const __m128i red = _mm_slli_epi32(_mm_and_si128(pixels, lowByte), 16);
            const __m128i blue = _mm_and_si128(_mm_srli_epi32(pixels, 16), lowByte);
            _mm_storeu_si128(target, _mm_or_si128(_mm_and_si128(pixels, greenAlpha), _mm_or_si128(red, blue)));
            continue;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xffff) {
            _mm_storeu_si128(target, zero);
            continue;
        }
        const __m128i low = scale(_mm_unpacklo_epi8(pixels, zero));
        const __m128i high = scale(_mm_unpackhi_epi8(pixels, zero));
        _mm_storeu_si128(target, _mm_packus_epi16(low, high));
    }
#endif
    // Takes the pixels left over from the blocks of four, 2 in a row of 10, or the whole row
    // without SSE2.
    for (; i < count; ++i) {
        const quint32 value = PremultipliedPixel(from[i]);
        std::memcpy(to + std::size_t(i) * 4, &value, 4);
    }
}

QImage PooledImage(int width, int height)
{
    std::shared_ptr<TBGRAPixel[]> block = AllocatePixelBlock(std::uint64_t(width) * std::uint64_t(height));
    if (!block)
        return {};
    // The block must outlive every copy of the image, so a shared_ptr on the heap goes with it,
    // and QImage's cleanup function deletes that when the last copy is gone.
    auto *owner = new std::shared_ptr<TBGRAPixel[]>(std::move(block));
    return QImage(
        reinterpret_cast<uchar *>(owner->get()), width, height, width * 4, QImage::Format_ARGB32_Premultiplied,
        [](void *info) { delete static_cast<std::shared_ptr<TBGRAPixel[]> *>(info); }, owner);
}

} // namespace

void UpdatePremultiplied(const TBGRABitmap &pixels, QImage &image)
{
    if (pixels.Empty()) {
        image = QImage();
        return;
    }
    const int width = pixels.Width(), height = pixels.Height();
    // A shared image is replaced, not written to: its other holders keep their picture, and bits()
    // below need not copy the old pixels first.
    if (image.width() != width || image.height() != height || image.format() != QImage::Format_ARGB32_Premultiplied
        || !image.isDetached())
        image = PooledImage(width, height);
    // Null here means that no block could be had; the caller is left with a null image.
    if (image.isNull())
        return;
    uchar *bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int y = 0; y < height; ++y)
        ConvertRow(pixels.ScanLine(y), bits + stride * y, width);
}
