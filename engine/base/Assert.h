#pragma once

#include <cstdlib>

// Invariant checks that stay on in every build: a broken invariant is a bug that the program cannot recover
// from. The handler decides what a failure does; the default one logs
// "error! assertion failed: COND at FILE:LINE" and aborts. A handler that returns false lets the program go
// on (tests that check an invariant is caught).
namespace engine {

using AssertHandler = bool (*)(const char* condition, const char* file, int line);

// Null restores the default handler.
void setAssertHandler(AssertHandler handler);

// Calls the handler; true when the program should abort.
bool assertFailed(const char* condition, const char* file, int line);

}  // namespace engine

#define ENGINE_ASSERT(cond)                                                             \
    do {                                                                                \
        if (!(cond) && ::engine::assertFailed(#cond, __FILE__, __LINE__)) std::abort(); \
    } while (false)
