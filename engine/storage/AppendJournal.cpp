#include "engine/storage/AppendJournal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "engine/base/Fail.h"
#include "engine/base/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/StorageCounters.h"
#include "engine/storage/StorageSync.h"

namespace engine {

namespace {

uint32_t checksum(std::string_view payload) {
    return static_cast<uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(payload.data()), static_cast<uInt>(payload.size())));
}

std::string encode(std::string_view payload) {
    char header[32];
    const int length = std::snprintf(header, sizeof header, "%zx %08x ", payload.size(), checksum(payload));
    std::string line(header, static_cast<size_t>(length));
    line.append(payload);
    line.push_back('\n');
    return line;
}

// Reads one hexadecimal field followed by a space at text[at], moving at past it.
bool hexField(std::string_view text, size_t& at, uint64_t& value) {
    const char* begin = text.data() + at;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(begin, end, value, 16);
    if (error != std::errc() || stop == begin || stop == end || *stop != ' ') return false;
    at = static_cast<size_t>(stop - text.data()) + 1;
    return true;
}

// The complete records of contents in order; validEnd is where the last of them ends.
std::vector<std::string> decode(std::string_view contents, size_t& validEnd) {
    std::vector<std::string> records;
    size_t at = 0;
    validEnd = 0;
    while (at < contents.size()) {
        uint64_t length = 0;
        uint64_t crc = 0;
        if (!hexField(contents, at, length) || !hexField(contents, at, crc)) break;
        if (length > contents.size() - at || at + length >= contents.size() || contents[at + length] != '\n')
            break;
        const std::string_view payload = contents.substr(at, length);
        if (checksum(payload) != crc) break;
        records.emplace_back(payload);
        at += length + 1;
        validEnd = at;
    }
    return records;
}

bool readAll(int fd, std::string& out) {
    char buffer[8192];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        out.append(buffer, static_cast<size_t>(got));
    }
}

bool syncData(int fd) {
    countStorageSync();
    return ::fdatasync(fd) == 0;
}

}  // namespace

AppendJournal::~AppendJournal() {
    close();
}

void AppendJournal::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool AppendJournal::open(const std::string& path, std::vector<std::string>& records) {
    close();
    path_ = path;
    records.clear();
    struct stat before {};
    const bool existed = ::lstat(path.c_str(), &before) == 0;
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    FAIL_COND_RETURN(fd_ < 0, false, "error! journal: cannot open %s: %s", path.c_str(),
                     std::strerror(errno));
    struct stat info {};
    std::string contents;
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode) || !readAll(fd_, contents)) {
        log(LogLevel::Error, "error! journal: cannot read %s: %s", path.c_str(),
            S_ISREG(info.st_mode) ? std::strerror(errno) : "not a regular file");
        close();
        return false;
    }
    // A new journal is only durable once its directory entry is.
    if (!existed) {
        const size_t slash = path.rfind('/');
        syncDirectory(slash == std::string::npos ? "." : path.substr(0, slash ? slash : 1));
    }
    size_t validEnd = 0;
    records = decode(contents, validEnd);
    if (validEnd < contents.size()) {
        log(LogLevel::Warning,
            "warning! journal: %s: cut off %zu bytes of a torn record after %zu complete ones", path.c_str(),
            contents.size() - validEnd, records.size());
        if (::ftruncate(fd_, static_cast<off_t>(validEnd)) != 0 || !syncData(fd_)) {
            log(LogLevel::Error, "error! journal: cannot cut %s: %s", path.c_str(), std::strerror(errno));
            close();
            return false;
        }
    }
    return true;
}

bool AppendJournal::append(std::string_view payload) {
    FAIL_COND_RETURN(fd_ < 0, false, "error! journal: %s is not open", path_.c_str());
    const std::string line = encode(payload);
    countStorageWrite();
    const char* data = line.data();
    size_t left = line.size();
    while (left > 0) {
        ssize_t written = ::write(fd_, data, left);
        if (written < 0 && errno == EINTR) continue;
        FAIL_COND_RETURN(written < 0, false, "error! journal: cannot write to %s: %s", path_.c_str(),
                         std::strerror(errno));
        data += written;
        left -= static_cast<size_t>(written);
    }
    FAIL_COND_RETURN(!syncData(fd_), false, "error! journal: cannot flush %s: %s", path_.c_str(),
                     std::strerror(errno));
    syncStorage();
    return true;
}

bool AppendJournal::clear() {
    if (fd_ < 0) return false;
    FAIL_COND_RETURN(::ftruncate(fd_, 0) != 0 || !syncData(fd_), false, "error! journal: cannot empty %s: %s",
                     path_.c_str(), std::strerror(errno));
    syncStorage();
    return true;
}

}  // namespace engine
