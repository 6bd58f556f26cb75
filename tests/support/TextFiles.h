#pragma once

#include <string>
#include <vector>

namespace testing_support {

// The whole file, byte for byte; empty when it cannot be read.
std::string readFile(const std::string& path);

// Replaces the file's bytes with `bytes` (creating it).
void writeFile(const std::string& path, const std::string& bytes);

// The lines of a text, without their line ends.
std::vector<std::string> lines(const std::string& text);

}  // namespace testing_support
