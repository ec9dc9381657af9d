#pragma once

#include "blend.h"
#include "coverage.h"
#include "gamma.h"
#include "pixelblocks.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <memory>

// A pixel as one number, to compare in one step.
inline std::uint32_t Bits(TBGRAPixel p)
{
    return std::bit_cast<std::uint32_t>(p);
}

// Composites onto a row, remembering the last mix: neighbours often make the same pair.
class RowCompositor {
public:
    RowCompositor() : expand_(GammaExpansionTable()), compress_(GammaCompressionTable()) {}

    void Put(TBGRAPixel &dest, TBGRAPixel source)
    {
        if (source.alpha == 0)
            return;
        if (source.alpha == 255 || dest.alpha == 0)
            dest = source;
        else
            Blend(dest, source);
    }

    // A shape's colour over columns [from, to) of a row with that row's coverage: fully covered
    // pixels take the colour as it is (whatever its alpha), partly covered ones get it at their
    // share. True when a pixel was written.
    bool PutCovered(TBGRAPixel *row, const CoverageRow &cover, int from, int to, TBGRAPixel color)
    {
        bool changed = false;
        const int fullFrom = std::max(cover.fullFrom, from), fullTo = std::min(cover.fullTo, to);
        for (int i = from; i < to; ++i) {
            if (i == fullFrom && fullFrom < fullTo) {
                FillPixels(row + i, std::size_t(fullTo - i), color);
                changed = true;
                i = fullTo - 1;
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
            Put(row[i], partial);
            changed = true;
        }
        return changed;
    }

    // One colour over a run of pixels: a repeated target costs a comparison, and over a long run
    // of varied opaque targets the colour is mixed with every level once, into tables.
    void PutOver(TBGRAPixel *dest, int count, TBGRAPixel source)
    {
        if (source.alpha == 0)
            return;
        if (source.alpha == 255) {
            FillPixels(dest, std::size_t(count), source);
            return;
        }
        // Tables pay once a run has shown many different opaque targets (a gradient below);
        // a plain colour below is all repeats.
        constexpr int kMissesBeforeTables = 24;
        constexpr int kTableFrom = 64;
        const std::uint8_t *red = nullptr, *green = nullptr, *blue = nullptr;
        int misses = 0;
        std::uint32_t before = 0, after = 0;  // the last target and what it became
        for (int k = 0; k < count; ++k) {
            TBGRAPixel &d = dest[k];
            if (Bits(d) == before && k > 0) {
                d = std::bit_cast<TBGRAPixel>(after);
                continue;
            }
            before = Bits(d);
            if (d.alpha == 255) {
                if (!red && ++misses == kMissesBeforeTables && count - k >= kTableFrom) {
                    red = OverOpaque(0, source.red, source.alpha);
                    green = OverOpaque(1, source.green, source.alpha);
                    blue = OverOpaque(2, source.blue, source.alpha);
                }
                if (red)
                    d = TBGRAPixel{red[d.red], green[d.green], blue[d.blue], 255};
                else
                    Blend(d, source);
            } else if (d.alpha == 0) {
                d = source;
            } else {
                Blend(d, source);
            }
            after = Bits(d);
        }
    }

private:
    void Blend(TBGRAPixel &dest, TBGRAPixel source)
    {
        if (Bits(dest) == lastDest_ && Bits(source) == lastSource_) {
            dest = lastMix_;
            return;
        }
        lastDest_ = Bits(dest);
        lastSource_ = Bits(source);
        BlendTranslucent(dest, source, expand_, compress_);
        lastMix_ = dest;
    }

    // Every opaque target level under one source channel value of the given alpha: the blend's
    // own arithmetic for an opaque target, kept for the rest of the layers. Each channel has
    // tables of its own, so the three in use at once never push each other out.
    const std::uint8_t *OverOpaque(int channel, std::uint8_t value, std::uint8_t alpha);

    static constexpr int kTableBits = 4;
    struct Table {
        std::uint32_t key = ~0u;                // no table yet
        std::array<std::uint8_t, 256> levels;  // filled when the key is set
    };
    std::unique_ptr<Table[]> tables_;  // made when first needed

    const std::uint16_t *expand_;
    const std::uint8_t *compress_;
    // A transparent target never reaches the blend, so this pair never matches before the first one.
    std::uint32_t lastDest_ = 0, lastSource_ = 0;
    TBGRAPixel lastMix_{};
};
