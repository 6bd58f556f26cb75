#pragma once

#include "engine/base/Log.h"

// Checks that end a function early: when cond holds, one line is logged at its level and the function returns
// (value, for the _RETURN forms). The message is a printf-style format and its arguments, logged word for
// word; a value with commas in it goes in parentheses.
#define FAIL_COND_RETURN(cond, value, ...) ENGINE_COND_RETURN_(Error, cond, (value), __VA_ARGS__)
#define FAIL_COND_RETURN_VOID(cond, ...) ENGINE_COND_RETURN_(Error, cond, , __VA_ARGS__)
#define WARN_COND_RETURN(cond, value, ...) ENGINE_COND_RETURN_(Warning, cond, (value), __VA_ARGS__)
#define WARN_COND_RETURN_VOID(cond, ...) ENGINE_COND_RETURN_(Warning, cond, , __VA_ARGS__)

#define ENGINE_COND_RETURN_(level, cond, value, ...)               \
    do {                                                           \
        if (cond) {                                                \
            ::engine::log(::engine::LogLevel::level, __VA_ARGS__); \
            return value;                                          \
        }                                                          \
    } while (false)
