#include "pixelblocks.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>
#include <vector>

namespace {

// Largest pixel count whose byte size still fits in the address space.
constexpr std::uint64_t kMaxPixels = std::uint64_t(std::numeric_limits<std::ptrdiff_t>::max()) / sizeof(TBGRAPixel);

// Blocks below this size malloc already recycles cheaply; above the cap they are not kept.
constexpr std::size_t kPooledFrom = std::size_t(256) << 10;
constexpr std::size_t kMaxHeld = std::size_t(64) << 20;
constexpr std::size_t kMaxBlocks = 8;

// Released large blocks, oldest first, for the next allocation of the same size.
class BlockPool {
public:
    void *Take(std::size_t bytes)
    {
        const std::lock_guard lock(mutex_);
        for (auto block = blocks_.rbegin(); block != blocks_.rend(); ++block) {
            if (block->bytes == bytes) {
                void *memory = block->memory;
                held_ -= bytes;
                blocks_.erase(std::next(block).base());
                return memory;
            }
        }
        return nullptr;
    }

    void Give(void *memory, std::size_t bytes)
    {
        if (bytes < kPooledFrom || bytes > kMaxHeld) {
            std::free(memory);
            return;
        }
        const std::lock_guard lock(mutex_);
        while (!blocks_.empty() && (blocks_.size() >= kMaxBlocks || held_ + bytes > kMaxHeld)) {
            std::free(blocks_.front().memory);
            held_ -= blocks_.front().bytes;
            blocks_.erase(blocks_.begin());
        }
        blocks_.push_back({memory, bytes});
        held_ += bytes;
    }

private:
    struct Block {
        void *memory;
        std::size_t bytes;
    };
    std::mutex mutex_;
    std::vector<Block> blocks_;
    std::size_t held_ = 0;
};

// Never destroyed: bitmaps held by static objects are released after every destructor would run.
BlockPool &Pool()
{
    static BlockPool *const pool = new BlockPool;
    return *pool;
}

} // namespace

std::shared_ptr<TBGRAPixel[]> AllocatePixelBlock(std::uint64_t count)
{
    if (count == 0 || count > kMaxPixels)
        return {};
    const std::size_t bytes = std::size_t(count) * sizeof(TBGRAPixel);
    void *memory = bytes >= kPooledFrom ? Pool().Take(bytes) : nullptr;
    if (!memory)
        memory = std::malloc(bytes);
    if (!memory)
        return {};
    // TBGRAPixel is an aggregate, so the malloc'd storage holds its objects without a constructor.
    try {
        return std::shared_ptr<TBGRAPixel[]>(static_cast<TBGRAPixel *>(memory),
                                             [bytes](TBGRAPixel *p) { Pool().Give(p, bytes); });
    } catch (const std::bad_alloc &) { // the deleter has already run
        return {};
    }
}

void FillPixels(TBGRAPixel *pixels, std::size_t count, TBGRAPixel color)
{
    if (color.red == color.green && color.green == color.blue && color.blue == color.alpha) {
        std::memset(static_cast<void *>(pixels), color.red, count * sizeof(TBGRAPixel));
        return;
    }
    // A few pixels one by one, then doubling copies up to a block that stays in the first-level
    // cache: memcpy moves whole vectors at a time.
    constexpr std::size_t kHead = 16;
    constexpr std::size_t kBlock = 4096;
    const std::size_t head = std::min(count, kHead);
    for (std::size_t i = 0; i < head; ++i)
        pixels[i] = color;
    for (std::size_t done = head; done < count;) {
        const std::size_t chunk = std::min({done, count - done, kBlock});
        std::memcpy(static_cast<void *>(pixels + done), pixels, chunk * sizeof(TBGRAPixel));
        done += chunk;
    }
}
