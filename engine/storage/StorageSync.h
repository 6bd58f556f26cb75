#pragma once

#include <functional>

namespace engine {

// Where files live in memory until the platform copies them to lasting storage (the browser keeps the
// writable directory in memory and mirrors it to IndexedDB), the platform installs a hook here; every
// completed atomic write (settings, writable property lists) and every journal append or emptying calls it,
// so a save reaches lasting storage at once instead of when the page closes. Without a hook nothing happens:
// files on a disk need no copy. Main thread only.
using StorageSyncHook = std::function<void()>;

// Installs the hook (an empty function removes it).
void setStorageSyncHook(StorageSyncHook hook);
// Calls the hook, if one is installed.
void syncStorage();

}  // namespace engine
