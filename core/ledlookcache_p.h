#pragma once

#include "ledcontrolcore_global.h"

#include "bgrabitmap.h"
#include "ledlook_p.h"

#include <QImage>

#include <cstddef>
#include <list>
#include <memory>
#include <unordered_map>

namespace LedControl {

// A finished look: the buffer's pixels and the premultiplied image painting draws.
struct RenderedLook {
    TLedLook look;
    TBGRABitmap pixels;
    QImage composited;
};

// A rendered look as its users hold it. The look stays in the store while anyone holds it.
using SharedLook = std::shared_ptr<const RenderedLook>;

// A process-wide store of rendered looks whose memory follows what is shown: a look stays while
// an LED holds it (the look it shows, and its other state's look while it may come back), and,
// once no LED holds it any more, among a few recently let go, bounded in bytes, so that a look
// shown again soon (a dialog reopened, a colour come back) is not drawn again. Older ones are
// let go. LEDs that show the same look share one set of pixels; an LED that adopts a look holds
// the same pixels as the store until one of them is written. Needs no widget; GUI thread only,
// like the controls that use it.
class LEDCONTROLCORE_AUTOTEST_EXPORT LedLookCache {
public:
    static LedLookCache &Instance();

    // The stored rendering of `look`, held by the caller while it keeps it; null when there is
    // none.
    SharedLook Find(const TLedLook &look);
    // Stores a rendering of `look` and returns it; null (nothing stored) when the store is off,
    // the rendering is empty or its size disagrees with the look. Replaces a stored one.
    SharedLook Insert(const TLedLook &look, const TBGRABitmap &pixels, const QImage &composited);
    // The stored rendering of `look`, or one drawn now (and stored as Insert stores it).
    SharedLook FindOrRender(const TLedLook &look);

    // Off, nothing is stored or found and every render draws; turning it off forgets every look.
    void SetEnabled(bool on);
    bool Enabled() const { return enabled_; }
    // Bytes of looks that no one holds, kept for reuse; the least recently let go goes first.
    void SetRecentCapacity(std::size_t bytes);
    std::size_t RecentCapacity() const { return recentCapacity_; }

    // Every look stored: held, and kept for reuse.
    std::size_t Bytes() const { return bytes_; }
    std::size_t Count() const { return entries_.size(); }
    // Forgets the looks no one holds.
    void Clear();

    // A 24 x 24 look takes 4.5 KiB, a 256 x 256 one 512 KiB.
    static constexpr std::size_t DefaultRecentCapacity = std::size_t(1) << 20;

private:
    LedLookCache() = default;

    struct Entry {
        std::shared_ptr<RenderedLook> rendered;
        std::weak_ptr<const RenderedLook> held;  // what the holders share, while any holds it
        std::list<TLedLook>::iterator recent;    // in recent_ while no one holds it
        std::size_t bytes = 0;
    };
    SharedLook Hold(Entry &entry);
    // The last holder of `rendered` let it go.
    void LetGo(const std::shared_ptr<RenderedLook> &rendered);
    void Forget(std::unordered_map<TLedLook, Entry>::iterator entry);
    void TrimRecent(std::size_t bytes);

    std::unordered_map<TLedLook, Entry> entries_;
    std::list<TLedLook> recent_;  // looks no one holds, most recently let go first
    std::size_t recentBytes_ = 0;
    std::size_t bytes_ = 0;
    std::size_t recentCapacity_ = DefaultRecentCapacity;
    bool enabled_ = true;
};

// Whether `look` is `of` lit the other way, and otherwise the same: its other state.
LEDCONTROLCORE_AUTOTEST_EXPORT bool IsOtherState(const TLedLook &look, const TLedLook &of);

// The looks one LED holds: the one it shows, and its other state's look while that may come
// back (after a toggle, and while blinking), so that switching back draws nothing.
struct LEDCONTROLCORE_AUTOTEST_EXPORT HeldLooks {
    SharedLook shown;
    SharedLook other;

    // Shows `next`: the look shown until now is kept if it is `next`'s other state; a look of
    // another kind (another colour, size, ...) drops both.
    void Show(SharedLook next);
    // Holds the other state of the look shown, from the store or drawn now (not while the store
    // is off).
    void HoldOther();
};

} // namespace LedControl
