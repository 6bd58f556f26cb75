/*
 * Keeps one program-wide assertion handler that assertFailed calls; it is atomic, so one thread
 * may replace it while others check, and the default logs and asks for an abort.
 */
#include "engine/base/Assert.h"

#include <atomic>

#include "engine/base/Log.h"

namespace engine {

namespace {
bool logAndAbort(const char* condition, const char* file, int line) {
    log(LogLevel::Error, "error! assertion failed: %s at %s:%d", condition, file, line);
    return true;
}

std::atomic<AssertHandler> handler{logAndAbort};
}  // namespace

void setAssertHandler(AssertHandler replacement) {
    handler = replacement ? replacement : logAndAbort;
}

bool assertFailed(const char* condition, const char* file, int line) {
    return handler.load()(condition, file, line);
}

}  // namespace engine
