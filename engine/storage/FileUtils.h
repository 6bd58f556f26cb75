#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Variant.h"

namespace engine {

// Where the application's files are: the read-only resources (found through search paths) and the writable
// directory (settings, saved progress). Main thread only.
//
// Resources: the resource root (the repository's resources/ folder unless set) is always the first search
// path; addSearchPath("res") appends resource root + "res/". A relative file name is looked up in each search
// path in order.
//
// Writable directory, first that applies: setWritablePath (the program's command-line flag), the environment
// variable IDIOM_WORDS_DATA_DIR, $XDG_DATA_HOME/idiom-words/, ~/.local/share/idiom-words/. It is created when
// first asked for and always ends in "/".
//
// Readers return an empty value plus one "error!" log line when the file is missing or unreadable, except
// that a missing property list is only a "warning!" (a writable copy is missing until its first save);
// writers replace files crash-safely (see AtomicFile.h) and return false plus one log line on failure.
class FileUtils {
public:
    static FileUtils& getInstance();

    // Back to the built-in resource root, no added search paths and the default writable directory.
    void reset();

    // root gets a trailing "/" when it lacks one; an empty root restores the built-in one.
    void setResourceRoot(const std::string& root);
    const std::string& getResourceRoot() const { return resourceRoot_; }

    // A relative name is taken under the resource root, an absolute path as it is; a name already present is
    // not added again.
    void addSearchPath(const std::string& path);
    // Replaces the added search paths (the resource root stays first).
    void setSearchPaths(const std::vector<std::string>& paths);
    // Full directory paths in lookup order, each ending in "/", the resource root first.
    std::vector<std::string> getSearchPaths() const;

    // An absolute path to an existing file is returned as it is; a relative name gives the first search path
    // that holds it; "" when there is no such file.
    std::string fullPathForFilename(const std::string& filename) const;
    // Regular files only, resolved as fullPathForFilename does.
    bool isFileExist(const std::string& filename) const;
    // Removes the file at path (no search-path lookup); false plus one log line when that fails.
    bool removeFile(const std::string& path);
    // Something other than a regular file, or any file at all, is at path (no search-path lookup).
    static bool pathExists(const std::string& path);
    // Moves a file (or whatever else is there) that cannot be used out of the way for inspection: it becomes
    // path + ".corrupt-YYYYMMDD-HHMMSS" (local time, with "-2", "-3" ... when that name is taken) in the
    // same directory. Returns the new path, or "" plus one log line when nothing could be moved.
    static std::string keepAside(const std::string& path);

    // Overrides the writable directory (a relative path is taken from the current directory); an empty path
    // restores the default.
    void setWritablePath(const std::string& path);
    // Creates the directory when it does not exist yet; on failure logs one line and still returns the path.
    std::string getWritablePath();

    // Whole-file reads of a file found as fullPathForFilename finds it.
    std::string getStringFromFile(const std::string& filename) const;
    std::vector<uint8_t> getDataFromFile(const std::string& filename) const;
    // A property list whose root is a dictionary (an array); empty plus one log line otherwise.
    VariantMap getValueMapFromFile(const std::string& filename) const;
    VariantVector getValueVectorFromFile(const std::string& filename) const;

    // Crash-safe writes to the path given (no search-path lookup).
    bool writeStringToFile(const std::string& contents, const std::string& fullPath);
    bool writeToFile(const VariantMap& dict, const std::string& fullPath);
    bool writeValueVectorToFile(const VariantVector& vector, const std::string& fullPath);

private:
    FileUtils();
    template <typename Bytes>
    Bytes readBytes(const std::string& filename) const;

    std::string resourceRoot_;
    std::vector<std::string> addedPaths_;  // as given to addSearchPath
    std::string writablePathOverride_;
    std::string createdWritablePath_;  // the last writable directory made sure of
};

}  // namespace engine
