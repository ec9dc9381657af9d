#pragma once

// Compositing onto rows of a target: source-over in linear light (blend.h) with the shortcuts
// that rows of a lamp allow.

#include "blend.h"
#include "coverage.h"
#include "gamma.h"
#include "pixels.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

// A pixel as one number, to compare in one step.
inline std::uint32_t Bits(TBGRAPixel p)
{
    return std::bit_cast<std::uint32_t>(p);
}

// One source channel value of a given alpha over every opaque target level, by the blend's own
// arithmetic; each level is worked out the first time it turns up.
class OverOpaqueLevels {
public:
    // Starts over for another value and alpha.
    void Reset(std::uint8_t value, std::uint8_t alpha, const std::uint16_t *expand, const std::uint8_t *compress)
    {
        key = std::uint32_t(value) << 8 | alpha;
        expand_ = expand;
        compress_ = compress;
        // BlendTranslucent's weights for an opaque target.
        dWeight_ = 255 * (255 - std::uint32_t(alpha));
        sPart_ = expand[value] * (std::uint32_t(alpha) * 255) + 32512u;
        levels_.fill(0xFFFF);
    }

    std::uint8_t Level(std::uint8_t target)
    {
        std::uint16_t &level = levels_[target];
        if (level > 255)
            level = MixOverOpaque(target, dWeight_, sPart_, expand_, compress_);
        return std::uint8_t(level);
    }

    std::uint32_t key = ~0u;  // value << 8 | alpha; none yet

private:
    const std::uint16_t *expand_ = nullptr;
    const std::uint8_t *compress_ = nullptr;
    std::uint32_t dWeight_ = 0, sPart_ = 0;
    std::array<std::uint16_t, 256> levels_{};  // above 255: not worked out yet
};

// How many pixels from p[0] on (count at most, at least 1) equal p[0].
int RunOfSame(const TBGRAPixel *p, int count);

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
        const int runFrom = std::max(cover.runFrom, from), runTo = std::min(cover.runTo, to);
        for (int i = from; i < to; ++i) {
            if (i == runFrom && runFrom < runTo) {
                if (cover.runCoverage >= kFullCoverage) {
                    FillPixels(row + i, std::size_t(runTo - i), color);
                    changed = true;
                } else if (const TBGRAPixel partial = PartlyCovered(color, cover.runCoverage); partial.alpha != 0) {
                    PutOver(row + i, runTo - i, partial);
                    changed = true;
                }
                i = runTo - 1;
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

    // One colour over a run of pixels: runs of one target are mixed once, a repeated target
    // costs a comparison, and an opaque one a lookup per channel (OverOpaqueLevels).
    void PutOver(TBGRAPixel *dest, int count, TBGRAPixel source)
    {
        if (source.alpha == 0 || count <= 0)
            return;
        if (source.alpha == 255) {
            FillPixels(dest, std::size_t(count), source);
            return;
        }
        // Mostly one target (a plain colour below): each run of it becomes a run of one result.
        if (count >= 16 && Bits(dest[count / 2]) == Bits(dest[0]) && Bits(dest[count - 1]) == Bits(dest[0])) {
            for (int k = 0; k < count;) {
                const int run = RunOfSame(dest + k, count - k);
                TBGRAPixel mixed = dest[k];
                Put(mixed, source);
                FillPixels(dest + k, std::size_t(run), mixed);
                k += run;
            }
            return;
        }
        OverOpaqueLevels *red = nullptr, *green = nullptr, *blue = nullptr;  // found at the first opaque target
        // The last target and what it became, kept in locals: a store to a pixel's bytes could
        // otherwise alias anything and force reloads.
        std::uint32_t before = ~Bits(dest[0]);
        TBGRAPixel after{};
        for (int k = 0; k < count; ++k) {
            const TBGRAPixel d = dest[k];
            if (Bits(d) == before) {
                dest[k] = after;
                continue;
            }
            before = Bits(d);
            if (d.alpha == 255) {
                if (!red)
                    OpaqueLevels(source, red, green, blue);
                after = TBGRAPixel{red->Level(d.red), green->Level(d.green), blue->Level(d.blue), 255};
            } else if (d.alpha == 0) {
                after = source;
            } else {
                after = d;
                Blend(after, source);
            }
            dest[k] = after;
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

    // The levels of the source's channels; channels of equal value share them.
    void OpaqueLevels(TBGRAPixel source, OverOpaqueLevels *&red, OverOpaqueLevels *&green, OverOpaqueLevels *&blue)
    {
        auto levels = [&](OverOpaqueLevels &slot, std::uint8_t value) {
            if (slot.key != (std::uint32_t(value) << 8 | source.alpha))
                slot.Reset(value, source.alpha, expand_, compress_);
            return &slot;
        };
        red = levels(levels_[0], source.red);
        green = source.green == source.red ? red : levels(levels_[1], source.green);
        blue = source.blue == source.red ? red : source.blue == source.green ? green : levels(levels_[2], source.blue);
    }

    const std::uint16_t *expand_;
    const std::uint8_t *compress_;
    // A transparent target never reaches the blend, so this pair never matches before the first one.
    std::uint32_t lastDest_ = 0, lastSource_ = 0;
    TBGRAPixel lastMix_{};
    std::array<OverOpaqueLevels, 3> levels_;
};
