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
    ThreadStore(std::size_t maxBytes, std::size_t maxEntries) : maxBytes_(maxBytes), maxEntries_(maxEntries) {}

    // The value for `key`, made by make() and kept when it is not there yet. A value larger
    // than the whole store is returned but not kept.
    template <typename Make>
    std::shared_ptr<const Value> Get(const Key &key, Make make)
    {
        if (const std::uint64_t generation = KeptDrawingGeneration(); generation != generation_) {
            entries_.clear();
            bytes_ = 0;
            generation_ = generation;
        }
        ++clock_;
        for (Entry &entry : entries_)
            if (entry.key == key) {
                entry.used = clock_;
                return entry.value;
            }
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
    struct Entry {
        Key key;
        std::shared_ptr<const Value> value;
        std::uint64_t used = 0;
    };
    std::size_t maxBytes_, maxEntries_;
    std::vector<Entry> entries_;
    std::size_t bytes_ = 0;
    std::uint64_t clock_ = 0;
    std::uint64_t generation_ = 0;
};
