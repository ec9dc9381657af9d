/*
 * Stores finished renders under a key of everything that shapes them. The list owns the entries in
 * order of use, the index finds an entry's list node by its key, and a running byte total decides
 * eviction; the three must change together. One key built from the LED serves both Find() and,
 * after a miss, Insert(). Nothing here locks.
 */
#include "ledlookcache.h"

#include "bgraexled.h"
#include "bgraexutils.h"

namespace {

std::size_t LookBytes(const TBGRABitmap &pixels, const QImage &composited)
{
    return std::size_t(pixels.Width()) * std::size_t(pixels.Height()) * sizeof(TBGRAPixel)
        + std::size_t(composited.sizeInBytes());
}

} // namespace

LedLookKey LedLookKeyOf(const TbgraLedEx &led, QSize bufferSize)
{
    LedLookKey key;
    key.width = bufferSize.width();
    key.height = bufferSize.height();
    const QPalette &palette = led.palette();  // not free: it settles the active colour group
    // Resolved against the palette, so that a palette change that alters the colours also changes
    // the key.
    key.color = ColorToRGB(led.Color(), palette).Value();
    const TBGRAPixel dark = Darken(led.Color(), 80, palette);
    key.darkColor = RGBToColor(dark.red, dark.green, dark.blue).Value();
    key.square = led.LedType() == ledSquare;
    key.active = led.Active();
    key.bright = led.Bright();
    key.reflection = led.Reflection();
    key.debug = led.Debug();
    return key;
}

std::size_t LedLookCache::KeyHash::operator()(const LedLookKey &key) const
{
    std::uint64_t h = std::uint64_t(std::uint32_t(key.width)) << 32 | std::uint32_t(key.height);
    // Each colour takes 24 bits, so the two sit side by side in 48 without overlapping.
    h ^= (std::uint64_t(key.color) << 24 | key.darkColor) * 0x9E3779B97F4A7C15ull;
    h ^= std::uint64_t(key.square | key.active << 1 | key.bright << 2 | key.reflection << 3 | key.debug << 4) << 59;
    return std::size_t(h ^ (h >> 29));
}

LedLookCache &LedLookCache::Instance()
{
    static LedLookCache cache;
    return cache;
}

bool LedLookCache::Find(const LedLookKey &key, LedLook &look)
{
    const auto found = index_.find(key);
    if (found == index_.end())
        return false;
    // Relinks the node without moving it, so the iterators in the index stay valid.
    entries_.splice(entries_.begin(), entries_, found->second);
    look.pixels = found->second->look.pixels.Share();
    look.composited = found->second->look.composited;
    return true;
}

void LedLookCache::Insert(const LedLookKey &key, const TBGRABitmap &pixels, const QImage &composited)
{
    if (pixels.Empty() || pixels.Width() != key.width || pixels.Height() != key.height
        || composited.size() != QSize(key.width, key.height))
        return;
    const std::size_t bytes = LookBytes(pixels, composited);
    // This also keeps the subtraction below from wrapping and, at capacity 0, turns every look
    // away.
    if (bytes > capacity_ / 4)
        return;
    if (const auto old = index_.find(key); old != index_.end()) {
        bytes_ -= old->second->bytes;
        entries_.erase(old->second);
        index_.erase(old);
    }
    // Room is made before the look goes in, so the total stays within the capacity: at 64 MiB, a 1
    // MiB look first evicts down to 63.
    EvictUntil(capacity_ - bytes);
    entries_.push_front(Entry{key, LedLook{pixels.Share(), composited}, bytes});
    index_.emplace(key, entries_.begin());
    bytes_ += bytes;
}

void LedLookCache::EvictUntil(std::size_t bytes)
{
    while (bytes_ > bytes && !entries_.empty()) {
        bytes_ -= entries_.back().bytes;
        // The key is read from the entry itself, so the index is cleared before the node is
        // destroyed.
        index_.erase(entries_.back().key);
        entries_.pop_back();
    }
}

void LedLookCache::SetCapacity(std::size_t bytes)
{
    capacity_ = bytes;
    EvictUntil(capacity_);
}

std::size_t LedLookCache::Capacity() const
{
    return capacity_;
}

std::size_t LedLookCache::Bytes() const
{
    return bytes_;
}

std::size_t LedLookCache::Count() const
{
    return entries_.size();
}

void LedLookCache::Clear()
{
    EvictUntil(0);
}
