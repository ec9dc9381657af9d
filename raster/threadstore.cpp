/*
 * A process-wide count that per-thread stores poll; relaxed order suffices, as it publishes no
 * other data.
 */
#include "threadstore.h"

#include <atomic>

namespace {

std::atomic<std::uint64_t> generation{0};

} // namespace

void ForgetKeptDrawingData()
{
    generation.fetch_add(1, std::memory_order_relaxed);
}

std::uint64_t KeptDrawingGeneration()
{
    return generation.load(std::memory_order_relaxed);
}
