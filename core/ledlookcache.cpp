#include "ledlookcache.h"

#include "ledlookrender.h"

namespace LedControl {

namespace {

std::size_t LookBytes(const TBGRABitmap &pixels, const QImage &composited)
{
    return std::size_t(pixels.Width()) * std::size_t(pixels.Height()) * sizeof(TBGRAPixel)
        + std::size_t(composited.sizeInBytes());
}

} // namespace

LedLookCache &LedLookCache::Instance()
{
    static LedLookCache cache;
    return cache;
}

bool LedLookCache::Find(const TLedLook &look, RenderedLook &rendered)
{
    const auto found = index_.find(look);
    if (found == index_.end())
        return false;
    entries_.splice(entries_.begin(), entries_, found->second);
    rendered.pixels = found->second->rendered.pixels.Share();
    rendered.composited = found->second->rendered.composited;
    return true;
}

void LedLookCache::Insert(const TLedLook &look, const TBGRABitmap &pixels, const QImage &composited)
{
    if (pixels.Empty() || pixels.Width() != look.width || pixels.Height() != look.height
        || composited.size() != QSize(look.width, look.height))
        return;
    const std::size_t bytes = LookBytes(pixels, composited);
    if (bytes > capacity_ / 4)
        return;
    if (const auto old = index_.find(look); old != index_.end()) {
        bytes_ -= old->second->bytes;
        entries_.erase(old->second);
        index_.erase(old);
    }
    EvictUntil(capacity_ - bytes);
    entries_.push_front(Entry{look, RenderedLook{pixels.Share(), composited}, bytes});
    index_.emplace(look, entries_.begin());
    bytes_ += bytes;
}

RenderedLook LedLookCache::FindOrRender(const TLedLook &look)
{
    RenderedLook rendered;
    if (Find(look, rendered))
        return rendered;
    RenderLedLook(look, rendered.pixels, rendered.composited);
    Insert(look, rendered.pixels, rendered.composited);
    return rendered;
}

void LedLookCache::EvictUntil(std::size_t bytes)
{
    while (bytes_ > bytes && !entries_.empty()) {
        bytes_ -= entries_.back().bytes;
        index_.erase(entries_.back().look);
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

} // namespace LedControl
