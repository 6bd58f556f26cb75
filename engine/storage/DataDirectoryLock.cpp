/*
 * Turns a ".lock" file into one program's claim on a directory: acquire() opens the file, checks
 * what it opened, takes flock without waiting, writes its process id and clears out the leftovers
 * of killed writes. Nothing in the file changes before the lock is held, so a refused program
 * leaves the holder's id readable. The claim lives in the open descriptor, which the returned
 * object owns.
 */
#include "engine/storage/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/storage/AtomicFile.h"

namespace engine {

namespace {

constexpr const char* kLockName = ".lock";

// Gives "" when the read fails or the file is empty, as it can be between a new holder's flock and
// its pwrite; acquire() then reports "(unknown)".
std::string readHolder(int fd) {
    char buffer[32] = {};
    const ssize_t got = ::pread(fd, buffer, sizeof buffer - 1, 0);
    std::string text(buffer, got > 0 ? static_cast<size_t>(got) : 0);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

}  // namespace

std::unique_ptr<DataDirectoryLock> DataDirectoryLock::acquire(const std::string& dir, std::string& error) {
    const std::string path = (dir.empty() || dir.back() == '/' ? dir : dir + "/") + kLockName;
    // Never through a link: a ".lock" pointing at a file of the game would have that file emptied below.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
    if (fd < 0) {
        error = "cannot open " + path + ": " +
                (errno == ELOOP ? std::string("it is a symbolic link") : std::strerror(errno));
        return nullptr;
    }
    struct stat info {};
    // A second hard link would mean that the ftruncate below empties a file known under another
    // name too. A failed fstat leaves info zeroed, so it is reported as not a regular file.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1) {
        error = "cannot use " + path + ": " +
                (S_ISREG(info.st_mode) ? "it has other names (hard links)" : "it is not a regular file");
        ::close(fd);
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int reason = errno;
        if (reason == EWOULDBLOCK) {
            const std::string holder = readHolder(fd);
            error = "in use by process " + (holder.empty() ? std::string("(unknown)") : holder);
        } else {
            error = "cannot lock " + path + ": " + std::strerror(reason);
        }
        ::close(fd);
        return nullptr;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0 ||
        ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size()))
        log(LogLevel::Warning, "warning! data directory lock: cannot write the process id into %s",
            path.c_str());
    std::unique_ptr<DataDirectoryLock> lock(new DataDirectoryLock(fd));
    lock->removed_ = removeStaleTemporaryFiles(dir);
    if (lock->removed_ > 0)
        log(LogLevel::Warning,
            "warning! data directory lock: removed %d temporary files of interrupted writes in %s",
            lock->removed_, dir.c_str());
    return lock;
}

// Closing the descriptor gives up the flock. The file stays: if it were unlinked, one program
// could hold the old file while another locks a newly created one.
DataDirectoryLock::~DataDirectoryLock() {
    ::close(fd_);
}

}  // namespace engine
