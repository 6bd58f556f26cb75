#include "engine/storage/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "engine/base/Fail.h"
#include "engine/base/Log.h"
#include "engine/storage/StorageCounters.h"
#include "engine/storage/StorageSync.h"

namespace engine {

namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";

// The directory part of path, for the directory fsync ("." for a bare file name).
std::string directoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    // A file directly under the root, such as "/words", would otherwise give an empty directory
    // name.
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// A hidden name beside path that no other writer uses: the pid tells processes apart, the counter tells calls
// of this process apart, and the clock tells apart a later process that reuses the pid.
std::string temporaryNameFor(const std::string& path, unsigned attempt) {
    static std::atomic<unsigned> counter{0};
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    // The name stays in path's own directory because rename cannot cross file systems. For
    // "save/words" it can be "save/.words.tmp-812-0-5000-0": pid 812, counter 0, 5000 nanoseconds,
    // attempt 0.
    return dir + "." + base + std::string(kTemporaryMark) + std::to_string(getpid()) + "-" +
           std::to_string(counter++) + "-" + std::to_string(now.tv_nsec) + "-" + std::to_string(attempt);
}

bool writeAll(int fd, std::string_view contents) {
    const char* data = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

bool fsyncDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    // Some file systems cannot sync a directory and say EINVAL; the rename is as durable as they allow.
    countStorageSync();
    bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return ok;
}

}  // namespace

bool writeFileAtomically(const std::string& path, std::string_view contents) {
    FAIL_COND_RETURN(path.empty(), false, "error! atomic write: empty path");
    std::string temp;
    int fd = -1;
    for (unsigned attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = temporaryNameFor(path, attempt);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    FAIL_COND_RETURN(fd < 0, false, "error! atomic write: cannot create a temporary file for %s: %s",
                     path.c_str(), std::strerror(errno));

    countStorageWrite();
    const char* failedStep = nullptr;
    if (!writeAll(fd, contents))
        failedStep = "write";
    else if (countStorageSync(), ::fsync(fd) != 0)
        failedStep = "fsync";
    int savedErrno = errno;
    if (::close(fd) != 0 && !failedStep) {
        failedStep = "close";
        savedErrno = errno;
    }
    if (!failedStep && ::rename(temp.c_str(), path.c_str()) != 0) {
        failedStep = "rename";
        savedErrno = errno;
    }
    if (failedStep) {
        ::unlink(temp.c_str());
        log(LogLevel::Error, "error! atomic write: %s of %s failed: %s", failedStep, path.c_str(),
            std::strerror(savedErrno));
        return false;
    }
    FAIL_COND_RETURN(!fsyncDirectory(directoryOf(path)), false,
                     "error! atomic write: fsync of the directory of %s failed: %s", path.c_str(),
                     std::strerror(errno));
    syncStorage();
    return true;
}

std::string previousGeneration(const std::string& path) {
    return path + ".previous";
}

namespace {

bool copyTo(const std::string& from, const std::string& to) {
    const int fd = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT;
    std::string contents;
    char buffer[8192];
    ssize_t got = 0;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR))
        if (got > 0) contents.append(buffer, static_cast<size_t>(got));
    ::close(fd);
    return got == 0 && writeFileAtomically(to, contents);
}

}  // namespace

bool keepPreviousGeneration(const std::string& path) {
    // The new name is made under a temporary one first, so that the old previous generation is replaced in
    // one step; a kill in between leaves a temporary file that the next lock holder removes.
    const std::string temp = temporaryNameFor(path, 0);
    if (::link(path.c_str(), temp.c_str()) != 0) {
        if (errno == ENOENT) return true;
        // File systems without hard links (the browser's) get a copy.
        const int reason = errno;
        if (copyTo(path, previousGeneration(path))) return true;
        errno = reason;
        log(LogLevel::Error, "error! atomic write: cannot keep the previous generation of %s: %s",
            path.c_str(), std::strerror(errno));
        return false;
    }
    const bool renamed = ::rename(temp.c_str(), previousGeneration(path).c_str()) == 0;
    if (!renamed)
        log(LogLevel::Error, "error! atomic write: cannot keep the previous generation of %s: %s",
            path.c_str(), std::strerror(errno));
    // A rename between two names of one file does nothing and leaves the temporary name behind.
    ::unlink(temp.c_str());
    return renamed;
}

bool syncDirectory(const std::string& dir) {
    return fsyncDirectory(dir);
}

int removeStaleTemporaryFiles(const std::string& dir) {
    DIR* listing = ::opendir(dir.c_str());
    if (!listing) return 0;
    const std::string prefix = dir.empty() || dir.back() == '/' ? dir : dir + "/";
    int removed = 0;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (name.size() < 2 || name.front() != '.' || name.find(kTemporaryMark) == std::string_view::npos)
            continue;
        const std::string path = prefix + std::string(name);
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        if (::unlink(path.c_str()) == 0)
            ++removed;
        else
            log(LogLevel::Error, "error! atomic write: cannot remove the stale temporary file %s: %s",
                path.c_str(), std::strerror(errno));
    }
    ::closedir(listing);
    return removed;
}

}  // namespace engine
