#include "rowcompositor.h"

const std::uint8_t *RowCompositor::OverOpaque(int channel, std::uint8_t value, std::uint8_t alpha)
{
    const std::uint32_t key = std::uint32_t(value) << 8 | alpha;
    const std::size_t slot = (key * 2654435761u) >> (32 - kTableBits);
    if (!tables_)
        tables_.reset(new Table[std::size_t(3) << kTableBits]);  // levels left unset until used
    Table &table = tables_[(std::size_t(channel) << kTableBits) + slot];
    if (table.key != key) {
        table.key = key;
        const std::uint32_t dWeight = 255 * (255 - std::uint32_t(alpha));
        const std::uint32_t sPart = expand_[value] * (std::uint32_t(alpha) * 255) + 32512u;
        for (int d = 0; d < 256; ++d)
            table.levels[std::size_t(d)] = compress_[(expand_[d] * dWeight + sPart) / 65025u];
    }
    return table.levels.data();
}
