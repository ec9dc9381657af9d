#include "ledlookcache_p.h"

#include "ledlookrender_p.h"

#include <utility>

namespace LedControl {

namespace {

std::size_t LookBytes(const TBGRABitmap &pixels, const QImage &composited)
{
    return std::size_t(pixels.Width()) * std::size_t(pixels.Height()) * sizeof(TBGRAPixel)
        + std::size_t(composited.sizeInBytes());
}

// The same look lit the other way.
TLedLook Flipped(TLedLook look)
{
    look.lit = !look.lit;
    return look;
}

} // namespace

LedLookCache &LedLookCache::Instance()
{
    // Never destroyed: an LED that outlives static destruction still gives its look back.
    static LedLookCache &cache = *new LedLookCache;
    return cache;
}

SharedLook LedLookCache::Hold(Entry &entry)
{
    if (SharedLook held = entry.held.lock())
        return held;
    if (entry.recent != recent_.end()) {
        recentBytes_ -= entry.bytes;
        recent_.erase(std::exchange(entry.recent, recent_.end()));
    }
    // One count of holders per look: when the last goes, the store hears of it. The deleter
    // keeps the pixels alive by itself, so a look forgotten while held stays valid.
    SharedLook held(entry.rendered.get(), [rendered = entry.rendered](const RenderedLook *) {
        Instance().LetGo(rendered);
    });
    entry.held = held;
    return held;
}

SharedLook LedLookCache::Find(const TLedLook &look)
{
    const auto found = entries_.find(look);
    return found == entries_.end() ? nullptr : Hold(found->second);
}

SharedLook LedLookCache::Insert(const TLedLook &look, const TBGRABitmap &pixels, const QImage &composited)
{
    if (!enabled_ || pixels.Empty() || pixels.Width() != look.width || pixels.Height() != look.height
        || composited.size() != QSize(look.width, look.height))
        return nullptr;
    if (const auto old = entries_.find(look); old != entries_.end())
        Forget(old);
    Entry entry;
    entry.rendered = std::make_shared<RenderedLook>(RenderedLook{look, pixels.Share(), composited});
    entry.recent = recent_.end();
    entry.bytes = LookBytes(pixels, composited);
    bytes_ += entry.bytes;
    return Hold(entries_.emplace(look, std::move(entry)).first->second);
}

SharedLook LedLookCache::FindOrRender(const TLedLook &look)
{
    if (SharedLook found = Find(look))
        return found;
    TBGRABitmap pixels;
    QImage composited;
    RenderLedLook(look, pixels, composited);
    if (SharedLook stored = Insert(look, pixels, composited))
        return stored;
    // Not stored (the store is off, or the look is empty): the caller's own.
    return std::make_shared<const RenderedLook>(RenderedLook{look, std::move(pixels), std::move(composited)});
}

void LedLookCache::LetGo(const std::shared_ptr<RenderedLook> &rendered)
{
    const auto found = entries_.find(rendered->look);
    // A look forgotten or replaced while held has nothing more to do with the store.
    if (found == entries_.end() || found->second.rendered != rendered)
        return;
    Entry &entry = found->second;
    if (entry.bytes > recentCapacity_) {
        Forget(found);
        return;
    }
    TrimRecent(recentCapacity_ - entry.bytes);
    recent_.push_front(rendered->look);
    entry.recent = recent_.begin();
    recentBytes_ += entry.bytes;
}

void LedLookCache::Forget(std::unordered_map<TLedLook, Entry>::iterator entry)
{
    if (entry->second.recent != recent_.end()) {
        recentBytes_ -= entry->second.bytes;
        recent_.erase(entry->second.recent);
    }
    bytes_ -= entry->second.bytes;
    entries_.erase(entry);
}

void LedLookCache::TrimRecent(std::size_t bytes)
{
    while (recentBytes_ > bytes && !recent_.empty())
        Forget(entries_.find(recent_.back()));
}

void LedLookCache::SetRecentCapacity(std::size_t bytes)
{
    recentCapacity_ = bytes;
    TrimRecent(recentCapacity_);
}

void LedLookCache::SetEnabled(bool on)
{
    enabled_ = on;
    if (on)
        return;
    while (!entries_.empty())
        Forget(entries_.begin());
}

void LedLookCache::Clear()
{
    TrimRecent(0);
}

bool IsOtherState(const TLedLook &look, const TLedLook &of)
{
    return look == Flipped(of);
}

void HeldLooks::Show(SharedLook next)
{
    if (shown && next && shown->look != next->look)
        other = IsOtherState(next->look, shown->look) ? std::move(shown) : nullptr;
    else if (!next)
        other = nullptr;
    shown = std::move(next);
}

void HeldLooks::HoldOther()
{
    LedLookCache &store = LedLookCache::Instance();
    if (other || !shown || shown->pixels.Empty() || !store.Enabled())
        return;
    other = store.FindOrRender(Flipped(shown->look));
}

} // namespace LedControl
