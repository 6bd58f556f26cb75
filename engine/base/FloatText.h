#pragma once

#include <charconv>

namespace engine {

// std::from_chars and the shortest round-trip std::to_chars for doubles. C++ libraries without their
// floating-point forms (emscripten's libc++) get the same results from the portable forms below.

// As std::from_chars(first, last, value) in the general format.
std::from_chars_result parseDouble(const char* first, const char* last, double& value);
// As std::to_chars(first, last, value): the shortest text that reads back as the same double.
std::to_chars_result formatShortest(char* first, char* last, double value);

// The same built on strtod and printf (in the "C" locale the program runs in). Tests compare them with the
// standard library's.
std::from_chars_result parseDoublePortably(const char* first, const char* last, double& value);
std::to_chars_result formatShortestPortably(char* first, char* last, double value);

}  // namespace engine
