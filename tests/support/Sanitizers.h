#pragma once

namespace testing_support {

// True in a build with AddressSanitizer or ThreadSanitizer (scripts/sanitize): their shadow memory and the
// freed blocks they hold back make resident memory no measure of what the program keeps, so tests of memory
// bounds skip there.
constexpr bool memoryIsInstrumented() {
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    return true;
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return true;
#endif
    return false;
}

}  // namespace testing_support
