#include "rowcompositor.h"

#include "threadstore.h"

#include <memory>

void OverOpaqueLevels::Reset(std::uint8_t value, std::uint8_t alpha, const std::uint16_t *expand,
                             const std::uint8_t *compress)
{
    key = std::uint32_t(value) << 8 | alpha;
    expand_ = expand;
    compress_ = compress;
    // BlendTranslucent's weights for an opaque target.
    dWeight_ = 255 * (255 - std::uint32_t(alpha));
    sPart_ = expand[value] * (std::uint32_t(alpha) * 255) + 32512u;
    levels_.fill(0xFFFF);
}

namespace {

// Levels kept per thread, a bank per channel so that the three in use at once never push each
// other out. Within a bank the slot follows the alpha, so all the levels of one colour's
// gradient (a highlight fading out) fit at once.
constexpr int kSlotBits = 8;

// The banks, started over when kept drawing data was let go.
OverOpaqueLevels *Banks()
{
    thread_local std::unique_ptr<OverOpaqueLevels[]> banks;  // made when first needed
    thread_local std::uint64_t generation = 0;
    if (!banks) {
        banks.reset(new OverOpaqueLevels[std::size_t(3) << kSlotBits]);
        generation = KeptDrawingGeneration();
    } else if (generation != KeptDrawingGeneration()) {
        for (std::size_t k = 0; k < std::size_t(3) << kSlotBits; ++k)
            banks[k].key = ~0u;
        generation = KeptDrawingGeneration();
    }
    return banks.get();
}

} // namespace

void RowCompositor::OpaqueLevels(TBGRAPixel source, OverOpaqueLevels *&red, OverOpaqueLevels *&green,
                                 OverOpaqueLevels *&blue) const
{
    OverOpaqueLevels *const banks = Banks();
    auto levels = [&](int channel, std::uint8_t value) {
        const std::size_t index = (source.alpha + value * 97u) & ((1u << kSlotBits) - 1);
        OverOpaqueLevels &slot = banks[(std::size_t(channel) << kSlotBits) + index];
        if (slot.key != (std::uint32_t(value) << 8 | source.alpha))
            slot.Reset(value, source.alpha, expand_, compress_);
        return &slot;
    };
    red = levels(0, source.red);
    green = source.green == source.red ? red : levels(1, source.green);
    blue = source.blue == source.red ? red : source.blue == source.green ? green : levels(2, source.blue);
}
