#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace engine {

// Writes for outputs that are not the program's own state (screenshots, dumps, recordings), where the path
// may be a device, a pipe or /dev/stdout and so cannot be replaced through a temporary file as AtomicFile
// does. Every step is checked through the close, so a full disk or a closed pipe is a failure and not a
// truncated file. Each returns false and fills `reason` with the system's message ("No space left on
// device").

// Creates or empties the file at path and writes contents into it.
bool writeFileInPlace(const std::string& path, std::string_view contents, std::string& reason);

// Writes contents to an open stream such as stdout and flushes it.
bool writeToStream(std::FILE* stream, std::string_view contents, std::string& reason);

}  // namespace engine
