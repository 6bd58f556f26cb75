#pragma once

#include <string>
#include <string_view>

namespace engine {

// Replaces the file at path with contents so that a crash or power loss at any moment leaves either the old
// or the new file, never a mix: the bytes go to a temporary file in the same directory, are flushed to disk
// with fsync, the temporary file is renamed over path, and the directory is fsynced so the rename itself is
// durable. Returns false with one log line when any step fails; the temporary file is removed and the old
// file is kept.
bool writeFileAtomically(const std::string& path, std::string_view contents);

}  // namespace engine
