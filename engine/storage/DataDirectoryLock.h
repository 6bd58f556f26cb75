#pragma once

#include <memory>
#include <string>

namespace engine {

// Keeps one program at a time on a writable directory: an advisory lock (flock) on the file ".lock" in it,
// which the kernel drops the moment the holding process ends, however it ends, so a killed program never
// leaves the directory locked. The holder's process id is written into the file for the message of the next
// one. While it holds the lock a program is the only writer there, so taking it also removes the temporary
// files that killed writes left behind.
class DataDirectoryLock {
public:
    // The lock on dir (a directory path ending in "/" or not), or null with error set: "in use by process
    // N" when another program holds it, the reason otherwise (a ".lock" that cannot be opened, or is a
    // symbolic link, a directory or another file's second name: none is opened through or written).
    static std::unique_ptr<DataDirectoryLock> acquire(const std::string& dir, std::string& error);
    ~DataDirectoryLock();
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

    // How many stale temporary files acquire() removed.
    int removedTemporaryFiles() const { return removed_; }

private:
    explicit DataDirectoryLock(int fd) : fd_(fd) {}
    int fd_;
    int removed_ = 0;
};

}  // namespace engine
