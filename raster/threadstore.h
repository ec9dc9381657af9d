#pragma once

// A small store of things worked out once and used again, kept per thread (so it needs no
// locks): at most a given number of entries and bytes, the least recently used going first.
// Value must tell its size with Bytes().

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Drawing data kept between drawings (masks, gradient indexes, blend levels) is let go by every
// thread at its next use after this call. What is drawn stays the same; this is for measuring a
// first drawing.
void ForgetKeptDrawingData();
// How many times that was asked for: a store that last saw another count starts over.
std::uint64_t KeptDrawingGeneration();

template <typename Key, typename Value>
class ThreadStore {
public:
    // `onSecondRequest`: a value costlier to make than one drawing without it is made only when
    // its key is asked for again (a control redrawn at its size), not for a one-off (each step
    // of a resize).
    ThreadStore(std::size_t maxBytes, std::size_t maxEntries, bool onSecondRequest = false)
        : maxBytes_(maxBytes), maxEntries_(maxEntries), onSecondRequest_(onSecondRequest)
    {
    }

    // The value for `key`, made by make() and kept when it is not there yet (or null, the first
    // time a key is asked for, when values are made on the second request). A value larger
    // than the whole store is returned but not kept.
    template <typename Make>
    std::shared_ptr<const Value> Get(const Key &key, Make make)
    {
        if (const std::uint64_t generation = KeptDrawingGeneration(); generation != generation_) {
            entries_.clear();
            bytes_ = 0;
            seen_.clear();
            generation_ = generation;
        }
        ++clock_;
        for (Entry &entry : entries_)
            if (entry.key == key) {
                entry.used = clock_;
                return entry.value;
            }
        if (onSecondRequest_ && !SeenBefore(key))
            return nullptr;
        std::shared_ptr<const Value> value = make();
        const std::size_t bytes = value->Bytes();
        if (bytes > maxBytes_)
            return value;
        while (!entries_.empty() && (bytes_ + bytes > maxBytes_ || entries_.size() >= maxEntries_)) {
            const auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                                 [](const Entry &a, const Entry &b) { return a.used < b.used; });
            bytes_ -= oldest->value->Bytes();
            entries_.erase(oldest);
        }
        entries_.push_back({key, value, clock_});
        bytes_ += bytes;
        return value;
    }

private:
    // Whether the key was asked for lately; remembers it when not.
    bool SeenBefore(const Key &key)
    {
        constexpr std::size_t kRemembered = 16;
        for (const Key &seen : seen_)
            if (seen == key)
                return true;
        if (seen_.size() < kRemembered)
            seen_.push_back(key);
        else
            seen_[nextSeen_++ % kRemembered] = key;
        return false;
    }

    struct Entry {
        Key key;
        std::shared_ptr<const Value> value;
        std::uint64_t used = 0;
    };
    std::size_t maxBytes_, maxEntries_;
    bool onSecondRequest_;
    std::vector<Key> seen_;  // keys asked for once, not made yet
    std::size_t nextSeen_ = 0;
    std::vector<Entry> entries_;
    std::size_t bytes_ = 0;
    std::uint64_t clock_ = 0;
    std::uint64_t generation_ = 0;
};
