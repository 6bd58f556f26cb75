/*
 * Resolves resource names against an ordered list of directories, picks and creates the writable
 * directory, and reads or writes whole files. Each reader first turns its name into a path with
 * fullPathForFilename(), which tries the directories of getSearchPaths() in order; the writers
 * take their path as given. Paths are kept in the form they were set and worked out on each call,
 * so a change of root or override takes effect at the next lookup. Directory strings carry a
 * trailing "/", which lets a file name simply be appended.
 */
#include "engine/storage/FileUtils.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "engine/base/Fail.h"
#include "engine/base/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/PropertyList.h"

namespace engine {

namespace {

constexpr const char* kDataDirVariable = "IDIOM_WORDS_DATA_DIR";
constexpr const char* kAppDirName = "idiom-words";

bool isAbsolute(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

// An empty path becomes "/", the root of the file system, so setResourceRoot and setWritablePath
// deal with an empty argument before calling this.
std::string withSlash(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isDirectory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A HOME that is set but empty counts as unset. The user database comes next, and the system's
// temporary directory is the last resort.
std::string homeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && *entry->pw_dir)
        return entry->pw_dir;
    return std::filesystem::temp_directory_path().string();
}

// Reads the environment on each call and keeps nothing. A relative value of the first variable is
// kept relative, so it follows the current directory, unlike a path given to setWritablePath.
std::string defaultWritablePath() {
    if (const char* dir = std::getenv(kDataDirVariable); dir && *dir) return withSlash(dir);
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return withSlash(xdg) + kAppDirName + "/";
    return homeDirectory() + "/.local/share/" + kAppDirName + "/";
}

// The whole file, or false when it cannot be opened or read.
template <typename Bytes>
bool readWhole(const std::string& path, Bytes& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    // tellg gives -1 on failure, which the cast below would turn into an enormous size for resize.
    if (size < 0) return false;
    in.seekg(0, std::ios::beg);
    out.resize(static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(out.data()), size);
    // A file that shrank after it was measured gives fewer bytes and counts as a failure; bytes
    // added since then are not read. An empty file succeeds with 0 of 0.
    return static_cast<std::streamoff>(in.gcount()) == size;
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

FileUtils::FileUtils() {
    reset();
}

void FileUtils::reset() {
    resourceRoot_ = withSlash(ENGINE_RESOURCE_ROOT);
    addedPaths_.clear();
    writablePathOverride_.clear();
    createdWritablePath_.clear();
}

void FileUtils::setResourceRoot(const std::string& root) {
    resourceRoot_ = withSlash(root.empty() ? std::string(ENGINE_RESOURCE_ROOT) : root);
}

// Names are compared as text, so "res" and "res/" count as two entries; the second only repeats
// lookups that already failed.
void FileUtils::addSearchPath(const std::string& path) {
    for (const std::string& added : addedPaths_)
        if (added == path) return;
    addedPaths_.push_back(path);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    addedPaths_.clear();
    for (const std::string& path : paths)
        addSearchPath(path);
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::vector<std::string> paths;
    paths.reserve(addedPaths_.size() + 1);
    paths.push_back(resourceRoot_);
    // With the root "/r/", an added "res" gives "/r/res/" and an added "/data" gives "/data/".
    // Because the root is joined here and not in addSearchPath, a later setResourceRoot moves the
    // relative entries with it.
    for (const std::string& added : addedPaths_)
        paths.push_back(isAbsolute(added) ? withSlash(added) : withSlash(resourceRoot_ + added));
    return paths;
}

// The first match wins, so a file under the resource root hides one of the same name in an added
// path. Directories and other non-regular files are passed over; a symbolic link to a regular file
// is accepted, since stat follows it.
std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return std::string();
    if (isAbsolute(filename)) return isRegularFile(filename) ? filename : std::string();
    for (const std::string& dir : getSearchPaths()) {
        std::string candidate = dir + filename;
        if (isRegularFile(candidate)) return candidate;
    }
    return std::string();
}

bool FileUtils::isFileExist(const std::string& filename) const {
    return !fullPathForFilename(filename).empty();
}

// A file that is already gone counts as a failure too, so callers that expect this should ask
// pathExists first.
bool FileUtils::removeFile(const std::string& path) {
    if (::unlink(path.c_str()) == 0) return true;
    log(LogLevel::Error, "error! file utils: cannot remove %s: %s", path.c_str(), std::strerror(errno));
    return false;
}

// lstat looks at the link itself, so a symbolic link whose target is gone still counts as present.
bool FileUtils::pathExists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

std::string FileUtils::keepAside(const std::string& path) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + ".corrupt-" + stamp;
    for (int attempt = 1; attempt < 100; ++attempt) {
        const std::string target = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        // rename would silently replace an existing file, so a taken name has to be skipped
        // beforehand. Two files set aside within the same second become "...-120000" and
        // "...-120000-2".
        if (pathExists(target)) continue;
        if (::rename(path.c_str(), target.c_str()) == 0) {
            syncDirectory(std::filesystem::path(path).parent_path().string());
            return target;
        }
        // A rename that fails for one free name is not retried under another; only taken names
        // move the loop on.
        break;
    }
    log(LogLevel::Error, "error! file utils: cannot move %s aside: %s", path.c_str(), std::strerror(errno));
    return std::string();
}

void FileUtils::setWritablePath(const std::string& path) {
    // Made absolute now, so a later change of the current directory does not move the writable
    // files.
    writablePathOverride_ =
        path.empty() ? std::string() : withSlash(std::filesystem::absolute(path).string());
}

std::string FileUtils::getWritablePath() {
    std::string dir = writablePathOverride_.empty() ? defaultWritablePath() : writablePathOverride_;
    // The remembered path saves the creation step, but the directory is still checked, so one
    // deleted while the program runs is made again.
    if (dir == createdWritablePath_ && isDirectory(dir)) return dir;
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    // What counts is whether a directory is there afterwards, not what create_directories
    // reported.
    if (isDirectory(dir))
        createdWritablePath_ = dir;
    else
        log(LogLevel::Error, "error! file utils: cannot create the writable directory %s: %s", dir.c_str(),
            error ? error.message().c_str() : "not a directory");
    return dir;
}

template <typename Bytes>
Bytes FileUtils::readBytes(const std::string& filename) const {
    std::string path = fullPathForFilename(filename);
    Bytes contents;
    if (path.empty()) {
        log(LogLevel::Error, "error! file utils: %s not found", filename.c_str());
    } else if (!readWhole(path, contents)) {
        log(LogLevel::Error, "error! file utils: cannot read %s", path.c_str());
        // A short read leaves the buffer at full size with a partly filled tail; clearing it keeps
        // callers from taking that for the file. An empty result therefore means either a failure
        // or an empty file.
        contents.clear();
    }
    return contents;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    return readBytes<std::string>(filename);
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& filename) const {
    return readBytes<std::vector<uint8_t>>(filename);
}

VariantMap FileUtils::getValueMapFromFile(const std::string& filename) const {
    std::string path = fullPathForFilename(filename);
    if (path.empty()) {
        // A property list may be absent for good reason (a writable copy before its first save), so this is a
        // warning; a damaged one is an error.
        log(LogLevel::Warning, "warning! file utils: %s not found", filename.c_str());
        return VariantMap();
    }
    Variant root = plist::readFile(path);
    if (root.isMap()) return std::move(root.asMap());
    // A null root returns the empty map without a further line from here; only a value of the
    // wrong type is reported.
    if (!root.isNull())
        log(LogLevel::Error, "error! file utils: %s holds a %s, not a dictionary", path.c_str(),
            typeName(root.getType()));
    return VariantMap();
}

VariantVector FileUtils::getValueVectorFromFile(const std::string& filename) const {
    std::string path = fullPathForFilename(filename);
    WARN_COND_RETURN(path.empty(), VariantVector(), "warning! file utils: %s not found", filename.c_str());
    Variant root = plist::readFile(path);
    if (root.isVector()) return std::move(root.asVector());
    if (!root.isNull())
        log(LogLevel::Error, "error! file utils: %s holds a %s, not an array", path.c_str(),
            typeName(root.getType()));
    return VariantVector();
}

bool FileUtils::writeStringToFile(const std::string& contents, const std::string& fullPath) {
    return writeFileAtomically(fullPath, contents);
}

bool FileUtils::writeToFile(const VariantMap& dict, const std::string& fullPath) {
    return plist::writeFile(fullPath, dict);
}

bool FileUtils::writeValueVectorToFile(const VariantVector& vector, const std::string& fullPath) {
    return plist::writeFile(fullPath, vector);
}

}  // namespace engine
