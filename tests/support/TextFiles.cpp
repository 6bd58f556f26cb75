/*
 * Copies whole files to and from strings and splits text at newlines.
 */
#include "tests/support/TextFiles.h"

#include <fstream>
#include <sstream>

namespace testing_support {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    // The temporary stream flushes and closes as this statement ends, before any later read.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    // "a\n\nb\n" gives "a", "", "b"; the final newline adds no empty line.
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

}  // namespace testing_support
