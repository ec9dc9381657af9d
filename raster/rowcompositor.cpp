#include "rowcompositor.h"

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

OverOpaqueLevels &Slot(int channel, std::uint8_t value, std::uint8_t alpha)
{
    thread_local std::unique_ptr<OverOpaqueLevels[]> banks;  // made when first needed
    if (!banks)
        banks.reset(new OverOpaqueLevels[std::size_t(3) << kSlotBits]);
    const std::size_t slot = (alpha + value * 97u) & ((1u << kSlotBits) - 1);
    return banks[(std::size_t(channel) << kSlotBits) + slot];
}

} // namespace

void RowCompositor::OpaqueLevels(TBGRAPixel source, OverOpaqueLevels *&red, OverOpaqueLevels *&green,
                                 OverOpaqueLevels *&blue) const
{
    auto levels = [&](int channel, std::uint8_t value) {
        OverOpaqueLevels &slot = Slot(channel, value, source.alpha);
        if (slot.key != (std::uint32_t(value) << 8 | source.alpha))
            slot.Reset(value, source.alpha, expand_, compress_);
        return &slot;
    };
    red = levels(0, source.red);
    green = source.green == source.red ? red : levels(1, source.green);
    blue = source.blue == source.red ? red : source.blue == source.green ? green : levels(2, source.blue);
}
