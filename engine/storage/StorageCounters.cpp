/*
 * Counts disk work in two process-wide atomics; relaxed order loses no increment, but a reading
 * taken during a write may pair totals from different moments.
 */
#include "engine/storage/StorageCounters.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> writes{0};
std::atomic<uint64_t> syncs{0};
}  // namespace

StorageCounters storageCounters() {
    return {writes.load(std::memory_order_relaxed), syncs.load(std::memory_order_relaxed)};
}

void countStorageWrite() {
    writes.fetch_add(1, std::memory_order_relaxed);
}

void countStorageSync() {
    syncs.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace engine
