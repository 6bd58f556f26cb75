/*
 * Keeps the one hook in a function-local static, built on first use, so even static initialisers
 * can install it.
 */
#include "engine/storage/StorageSync.h"

#include <utility>

namespace engine {

namespace {

StorageSyncHook& installedHook() {
    static StorageSyncHook hook;
    return hook;
}

}  // namespace

void setStorageSyncHook(StorageSyncHook hook) {
    installedHook() = std::move(hook);
}

void syncStorage() {
    if (const StorageSyncHook& hook = installedHook()) hook();
}

}  // namespace engine
