#include "premultiplied.h"

#include <QRgb>

#include <cstring>
#include <memory>
#include <vector>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace LedControl {

namespace {

// Qt's own rounding: c * a / 255 as (v + v / 256 + 128) / 256 with v = c * a.
inline quint32 Scaled(quint32 channel, quint32 alpha)
{
    const quint32 v = channel * alpha;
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

void ConvertPixels(const TBGRAPixel *from, uchar *to, int count)
{
    for (int i = 0; i < count; ++i) {
        const quint32 value = PremultipliedPixel(from[i]);
        std::memcpy(to + std::size_t(i) * 4, &value, 4);
    }
}

#if defined(__SSE2__)
// Four pixels in 16-bit lanes: the colour lanes scaled by their pixel's alpha, the alpha lane by
// 255 (which the rounding leaves unchanged), red and blue swapped.
inline __m128i ScaleLanes(__m128i lanes)
{
    const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    __m128i alpha = _mm_shufflelo_epi16(lanes, _MM_SHUFFLE(3, 3, 3, 3));
    alpha = _mm_shufflehi_epi16(alpha, _MM_SHUFFLE(3, 3, 3, 3));
    const __m128i factor = _mm_or_si128(_mm_and_si128(alpha, colourLanes), alphaLanes);
    const __m128i v = _mm_mullo_epi16(lanes, factor);
    const __m128i rounded =
        _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), _mm_set1_epi16(0x80)), 8);
    const __m128i swapped = _mm_shufflelo_epi16(rounded, _MM_SHUFFLE(3, 0, 1, 2));
    return _mm_shufflehi_epi16(swapped, _MM_SHUFFLE(3, 0, 1, 2));
}

inline void ConvertFour(const TBGRAPixel *from, uchar *to)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from));
    auto *target = reinterpret_cast<__m128i *>(to);
    // Lamps are mostly opaque or clear: four such pixels need no arithmetic.
    const __m128i alphaBits = _mm_set1_epi32(int(0xff000000u));
    const __m128i alpha = _mm_and_si128(pixels, alphaBits);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaBits)) == 0xffff) {
        const __m128i lowByte = _mm_set1_epi32(0xff);
        const __m128i red = _mm_slli_epi32(_mm_and_si128(pixels, lowByte), 16);
        const __m128i blue = _mm_and_si128(_mm_srli_epi32(pixels, 16), lowByte);
        const __m128i greenAlpha = _mm_and_si128(pixels, _mm_set1_epi32(int(0xff00ff00u)));
        _mm_storeu_si128(target, _mm_or_si128(greenAlpha, _mm_or_si128(red, blue)));
    } else if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xffff) {
        _mm_storeu_si128(target, zero);
    } else {
        const __m128i low = ScaleLanes(_mm_unpacklo_epi8(pixels, zero));
        const __m128i high = ScaleLanes(_mm_unpackhi_epi8(pixels, zero));
        _mm_storeu_si128(target, _mm_packus_epi16(low, high));
    }
}

void ConvertRowSse2(const TBGRAPixel *from, uchar *to, int count)
{
    int i = 0;
    for (; i + 4 <= count; i += 4)
        ConvertFour(from + i, to + std::size_t(i) * 4);
    ConvertPixels(from + i, to + std::size_t(i) * 4, count - i);
}
#endif

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define LEDCONTROL_AVX512_ROWS 1
// Qt's rounding of c * a / 255 in every 16-bit lane: (v + v / 256 + 128) / 256.
__attribute__((target("avx512f,avx512bw"))) inline __m512i Scaled512(__m512i v)
{
    const __m512i half = _mm512_set1_epi16(0x80);
    return _mm512_srli_epi16(_mm512_add_epi16(_mm512_add_epi16(v, _mm512_srli_epi16(v, 8)), half), 8);
}

// Sixteen pixels at a time where the processor has AVX-512: a group of opaque and clear pixels
// is a byte swap with the clear ones zeroed; any other group is worked out in full, without a
// branch per kind of pixel (a lamp's rows change kind at every edge, and mispredicted branches
// cost more than the arithmetic).
__attribute__((target("avx512f,avx512bw"))) void ConvertRowAvx512(const TBGRAPixel *from, uchar *to, int count)
{
    // Bytes r g b a to b g r a in every pixel.
    const __m512i swap = _mm512_set4_epi32(0x0f0c0d0e, 0x0b08090a, 0x07040506, 0x03000102);
    // Each pixel's alpha byte into its three colour lanes (16-bit, of the pixels unpacked below),
    // and 255 into its alpha lane, which the rounding then leaves unchanged.
    const __m512i alphaOfPixel = _mm512_set4_epi32(int(0xff07ff07), int(0xff07ff07), int(0xff03ff03), int(0xff03ff03));
    const __m512i alphaLane = _mm512_set4_epi32(0x00ff0000, 0, 0x00ff0000, 0);
    const __m512i alphaEverywhere = _mm512_set4_epi32(0x0f0f0f0f, 0x0b0b0b0b, 0x07070707, 0x03030303);
    const __m512i alphaOne = _mm512_set1_epi32(0x01000000);
    const __m512i alphaHigh = _mm512_set1_epi32(int(0xfe000000u));
    const __m512i zero = _mm512_setzero_si512();
    int i = 0;
    for (; i + 16 <= count; i += 16) {
        const __m512i pixels = _mm512_loadu_si512(from + i);
        const __m512i swapped = _mm512_shuffle_epi8(pixels, swap);
        // Alpha 255 and alpha 0 are the two values that one more turns into 0 or 1.
        const __mmask16 translucent = _mm512_test_epi32_mask(_mm512_add_epi32(pixels, alphaOne), alphaHigh);
        __m512i out;
        if (translucent == 0) {
            // The alpha byte in all four bytes keeps an opaque pixel and zeroes a clear one.
            out = _mm512_and_si512(swapped, _mm512_shuffle_epi8(pixels, alphaEverywhere));
        } else {
            const __m512i low = _mm512_unpacklo_epi8(swapped, zero);
            const __m512i high = _mm512_unpackhi_epi8(swapped, zero);
            const __m512i lowAlpha = _mm512_or_si512(_mm512_shuffle_epi8(swapped, alphaOfPixel), alphaLane);
            const __m512i highAlpha =
                _mm512_or_si512(_mm512_shuffle_epi8(_mm512_bsrli_epi128(swapped, 8), alphaOfPixel), alphaLane);
            out = _mm512_packus_epi16(Scaled512(_mm512_mullo_epi16(low, lowAlpha)),
                                      Scaled512(_mm512_mullo_epi16(high, highAlpha)));
        }
        _mm512_storeu_si512(to + std::size_t(i) * 4, out);
    }
    ConvertRowSse2(from + i, to + std::size_t(i) * 4, count - i);
}

#define LEDCONTROL_AVX2_ROWS 1
// Eight opaque or eight clear pixels at a time where the processor has AVX2.
__attribute__((target("avx2"))) void ConvertRowAvx2(const TBGRAPixel *from, uchar *to, int count)
{
    const __m256i alphaBits = _mm256_set1_epi32(int(0xff000000u));
    const __m256i zero = _mm256_setzero_si256();
    // Bytes r g b a to b g r a in every pixel.
    const __m256i swap = _mm256_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15, 2, 1, 0, 3, 6, 5, 4,
                                          7, 10, 9, 8, 11, 14, 13, 12, 15);
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(from + i));
        auto *target = reinterpret_cast<__m256i *>(to + std::size_t(i) * 4);
        const __m256i alpha = _mm256_and_si256(pixels, alphaBits);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, alphaBits)) == -1) {
            _mm256_storeu_si256(target, _mm256_shuffle_epi8(pixels, swap));
        } else if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, zero)) == -1) {
            _mm256_storeu_si256(target, zero);
        } else {
            ConvertFour(from + i, to + std::size_t(i) * 4);
            ConvertFour(from + i + 4, to + std::size_t(i + 4) * 4);
        }
    }
    ConvertRowSse2(from + i, to + std::size_t(i) * 4, count - i);
}
#endif

} // namespace

std::vector<PremultiplyRow> PremultiplyRowVariants()
{
    std::vector<PremultiplyRow> variants;
#if defined(LEDCONTROL_AVX512_ROWS)
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw"))
        variants.push_back(ConvertRowAvx512);
#endif
#if defined(LEDCONTROL_AVX2_ROWS)
    if (__builtin_cpu_supports("avx2"))
        variants.push_back(ConvertRowAvx2);
#endif
#if defined(__SSE2__)
    variants.push_back(ConvertRowSse2);
#endif
    variants.push_back(ConvertPixels);
    return variants;
}

PremultipliedRows::PremultipliedRows(QImage &image, int width, int height)
{
    if (width <= 0 || height <= 0) {
        image = QImage();
        return;
    }
    if (image.width() != width || image.height() != height || image.format() != QImage::Format_ARGB32_Premultiplied
        || !image.isDetached())
        image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return;
    bits_ = image.bits();
    stride_ = image.bytesPerLine();
    width_ = width;
    height_ = height;
}

void PremultipliedRows::Convert(const TBGRAPixel *from, int y)
{
    static const PremultiplyRow convertRow = PremultiplyRowVariants().front();
    if (y >= 0 && y < height_)
        convertRow(from, bits_ + stride_ * y, width_);
}

void UpdatePremultiplied(const TBGRABitmap &pixels, QImage &image)
{
    PremultipliedRows rows(image, pixels.Width(), pixels.Height());
    for (int y = 0; y < pixels.Height(); ++y)
        rows.Convert(pixels.ScanLine(y), y);
}

} // namespace LedControl
