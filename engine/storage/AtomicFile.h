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

// Keeps the file at path as it is under the name previousGeneration(path) (a second name, no copy), replacing
// the one kept before, so that the next write of path leaves the last generation beside it. Call it right
// before writeFileAtomically(path, ...): each name changes in one rename, and that write's directory fsync
// makes them durable. True when there was nothing to keep; false with one log line when it fails.
bool keepPreviousGeneration(const std::string& path);
std::string previousGeneration(const std::string& path);

// fsync of a directory, so that files created or renamed in it stay after a crash. False when it fails.
bool syncDirectory(const std::string& dir);

// Removes the temporary files that writes killed halfway left in dir (hidden names with ".tmp-"); returns how
// many. Only safe while no other process writes there, that is with the directory's lock held
// (DataDirectoryLock).
int removeStaleTemporaryFiles(const std::string& dir);

}  // namespace engine
