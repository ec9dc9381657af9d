#pragma once

#include "bgrabitmap.h"

#include <QImage>
#include <QSize>

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>

class TbgraLedEx;

// Everything a render of the LED depends on, colours resolved to plain RGB: two LEDs with equal
// keys render identical buffers.
struct LedLookKey {
    int width = 0;
    int height = 0;
    std::uint32_t color = 0;      // the lamp colour, as red | green << 8 | blue << 16
    std::uint32_t darkColor = 0;  // the unlit lamp's colour, likewise
    bool square = false;
    bool active = false;
    bool bright = false;
    bool reflection = false;
    bool debug = false;

    friend bool operator==(const LedLookKey &a, const LedLookKey &b)
    {
        return a.width == b.width && a.height == b.height && a.color == b.color && a.darkColor == b.darkColor
            && a.square == b.square && a.active == b.active && a.bright == b.bright && a.reflection == b.reflection
            && a.debug == b.debug;
    }
};

// The key for `led` rendered into a buffer of `bufferSize`.
LedLookKey LedLookKeyOf(const TbgraLedEx &led, QSize bufferSize);

// A finished look: the buffer's pixels and the premultiplied image painting draws.
struct LedLook {
    TBGRABitmap pixels;
    QImage composited;
};

// A process-wide, bounded, least-recently-used store of rendered looks, so that toggling back to
// a state already seen, or a panel of identical LEDs, shares one set of pixels instead of
// drawing and holding them again. Entries are shared, never copied: an LED that adopts a look
// holds the same pixels as the store until one of them is written. GUI thread only, like the
// widgets that use it.
class LedLookCache {
public:
    static LedLookCache &Instance();

    // Shares the look stored under `key` into `look` and marks it as just used; false when
    // there is none.
    bool Find(const LedLookKey &key, LedLook &look);
    // Stores a look unless it is empty, its size disagrees with the key, or it is too large for
    // the store (over a quarter of the capacity); evicts the least recently used to make room.
    void Insert(const LedLookKey &key, const TBGRABitmap &pixels, const QImage &composited);

    // Bytes of pixels the store may hold; 0 turns it off (every render then draws).
    void SetCapacity(std::size_t bytes);
    std::size_t Capacity() const;
    std::size_t Bytes() const;
    std::size_t Count() const;
    void Clear();

    static constexpr std::size_t DefaultCapacity = std::size_t(64) << 20;

private:
    LedLookCache() = default;

    struct KeyHash {
        std::size_t operator()(const LedLookKey &key) const;
    };
    struct Entry {
        LedLookKey key;
        LedLook look;
        std::size_t bytes = 0;
    };
    void EvictUntil(std::size_t bytes);

    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<LedLookKey, std::list<Entry>::iterator, KeyHash> index_;
    std::size_t capacity_ = DefaultCapacity;
    std::size_t bytes_ = 0;
};
