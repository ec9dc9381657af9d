#pragma once

#include "ledcontrolcore_global.h"

#include "bgrabitmap.h"
#include "ledlook.h"

#include <QImage>

#include <cstddef>
#include <list>
#include <unordered_map>

namespace LedControl {

// A finished look: the buffer's pixels and the premultiplied image painting draws.
struct RenderedLook {
    TBGRABitmap pixels;
    QImage composited;
};

// A process-wide, bounded, least-recently-used store of rendered looks, so that toggling back to
// a state already seen, or a panel of identical LEDs, shares one set of pixels instead of
// drawing and holding them again. Entries are shared, never copied: an LED that adopts a look
// holds the same pixels as the store until one of them is written. Needs no widget; GUI thread
// only, like the controls that use it.
class LEDCONTROLCORE_EXPORT LedLookCache {
public:
    static LedLookCache &Instance();

    // Shares the rendering stored for `look` into `rendered` and marks it as just used; false
    // when there is none.
    bool Find(const TLedLook &look, RenderedLook &rendered);
    // Stores a rendering of `look` unless it is empty, its size disagrees with the look, or it
    // is too large for the store (over a quarter of the capacity); evicts the least recently
    // used to make room.
    void Insert(const TLedLook &look, const TBGRABitmap &pixels, const QImage &composited);
    // The stored rendering of `look`, or one drawn now and stored (as Insert stores it).
    RenderedLook FindOrRender(const TLedLook &look);

    // Bytes of pixels the store may hold; 0 turns it off (every render then draws).
    void SetCapacity(std::size_t bytes);
    std::size_t Capacity() const;
    std::size_t Bytes() const;
    std::size_t Count() const;
    void Clear();

    static constexpr std::size_t DefaultCapacity = std::size_t(64) << 20;

private:
    LedLookCache() = default;

    struct Entry {
        TLedLook look;
        RenderedLook rendered;
        std::size_t bytes = 0;
    };
    void EvictUntil(std::size_t bytes);

    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<TLedLook, std::list<Entry>::iterator> index_;
    std::size_t capacity_ = DefaultCapacity;
    std::size_t bytes_ = 0;
};

} // namespace LedControl
