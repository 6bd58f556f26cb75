#pragma once

#include <cstdint>

namespace engine {

// How much the storage layer has asked of the disk since the program started: files written (each crash-safe
// replacement and each journal append counts once) and fsync or fdatasync calls. Benchmarks and tests read
// these to see what one user action costs.
struct StorageCounters {
    uint64_t writes = 0;
    uint64_t syncs = 0;
};

StorageCounters storageCounters();
void countStorageWrite();
void countStorageSync();

}  // namespace engine
