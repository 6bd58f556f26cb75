#include "engine/storage/AppendJournal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>

#include "engine/base/Fail.h"
#include "engine/base/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/StorageCounters.h"
#include "engine/storage/StorageSync.h"

namespace engine {

namespace {

// The first byte of every record: a reader that meets a bad record finds the next good one at the next mark,
// even when the bad one is torn and has no line break. Payloads never hold it.
constexpr char kRecordMark = '\x1e';

uint32_t checksum(std::string_view payload) {
    return static_cast<uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(payload.data()), static_cast<uInt>(payload.size())));
}

std::string encode(std::string_view payload) {
    char header[32];
    const int length =
        std::snprintf(header, sizeof header, "%c%zx %08x ", kRecordMark, payload.size(), checksum(payload));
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
    // Reaching the end without a space means the field was cut short, and *stop must not be read
    // there. A number too large for 64 bits is an error from from_chars and is refused the same
    // way.
    if (error != std::errc() || stop == begin || stop == end || *stop != ' ') return false;
    at = static_cast<size_t>(stop - text.data()) + 1;
    return true;
}

// The record starting at contents[at] (its mark is optional: records of older files have none); on success
// at moves past it.
std::optional<std::string_view> recordAt(std::string_view contents, size_t& at) {
    size_t field = at;
    if (contents[field] == kRecordMark) ++field;
    uint64_t length = 0;
    uint64_t crc = 0;
    if (!hexField(contents, field, length) || !hexField(contents, field, crc)) return {};
    if (length >= contents.size() - field || contents[field + length] != '\n') return {};
    const std::string_view payload = contents.substr(field, length);
    if (checksum(payload) != crc) return {};
    at = field + length + 1;
    return payload;
}

// Where the next record can start after a bad one at contents[at]: at a mark, or at the start of a line
// (records of older files).
size_t nextRecordStart(std::string_view contents, size_t at) {
    for (size_t next = at + 1; next < contents.size(); ++next)
        if (contents[next] == kRecordMark || contents[next - 1] == '\n') return next;
    return contents.size();
}

// The good records of contents in order; skipped counts the bytes of bad ones left out.
std::vector<std::string> decode(std::string_view contents, size_t& skipped) {
    std::vector<std::string> records;
    size_t at = 0;
    skipped = 0;
    while (at < contents.size()) {
        if (std::optional<std::string_view> payload = recordAt(contents, at)) {
            records.emplace_back(*payload);
            continue;
        }
        const size_t next = nextRecordStart(contents, at);
        skipped += next - at;
        at = next;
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

std::string directoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash ? slash : 1);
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
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd_ < 0) {
        const int reason = errno;
        log(LogLevel::Error, "error! journal: cannot open %s: %s", path.c_str(), std::strerror(reason));
        if (reason == EROFS || reason == EACCES) readOnly(path, records);
        return false;
    }
    struct stat info {};
    std::string contents;
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode) || !readAll(fd_, contents)) {
        log(LogLevel::Error, "error! journal: cannot read %s: %s", path.c_str(),
            S_ISREG(info.st_mode) ? std::strerror(errno) : "not a regular file");
        close();
        return false;
    }
    // A new journal is only durable once its directory entry is.
    if (!existed) syncDirectory(directoryOf(path));
    size_t skipped = 0;
    records = decode(contents, skipped);
    end_ = static_cast<off_t>(contents.size());
    if (skipped == 0) return true;
    return rewrite(records, skipped);
}

void AppendJournal::readOnly(const std::string& path, std::vector<std::string>& records) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return;
    struct stat info {};
    std::string contents;
    size_t skipped = 0;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && readAll(fd, contents))
        records = decode(contents, skipped);
    ::close(fd);
}

bool AppendJournal::rewrite(const std::vector<std::string>& records, size_t skipped) {
    close();
    // The damaged file stays for inspection; the good records go on in a new one.
    const std::string kept = FileUtils::keepAside(path_);
    log(LogLevel::Error,
        "error! journal: %s: left out %zu bytes of damaged records and kept %zu good ones; the damaged file "
        "is kept as %s",
        path_.c_str(), skipped, records.size(),
        kept.empty() ? "(nothing, it could not be moved)" : kept.c_str());
    std::string contents;
    for (const std::string& record : records)
        contents += encode(record);
    if (!writeFileAtomically(path_, contents)) return false;
    fd_ = ::open(path_.c_str(), O_RDWR | O_APPEND | O_CLOEXEC | O_NOFOLLOW);
    FAIL_COND_RETURN(fd_ < 0, false, "error! journal: cannot open %s: %s", path_.c_str(),
                     std::strerror(errno));
    end_ = static_cast<off_t>(contents.size());
    return true;
}

bool AppendJournal::append(std::string_view payload) {
    FAIL_COND_RETURN(fd_ < 0, false, "error! journal: %s is not open", path_.c_str());
    FAIL_COND_RETURN(payload.find_first_of(std::string_view("\n\0", 2)) != std::string_view::npos ||
                         payload.find(kRecordMark) != std::string_view::npos,
                     false, "error! journal: a record for %s holds a line break or a control byte",
                     path_.c_str());
    const std::string line = encode(payload);
    countStorageWrite();
    const char* data = line.data();
    size_t left = line.size();
    while (left > 0) {
        ssize_t written = ::write(fd_, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return cutBack("write to");
        data += written;
        left -= static_cast<size_t>(written);
    }
    if (!syncData(fd_)) return cutBack("flush");
    end_ += static_cast<off_t>(line.size());
    syncStorage();
    return true;
}

bool AppendJournal::cutBack(const char* failedStep) {
    const int reason = errno;
    // Whatever part of the record reached the file goes, so that the file ends with its last whole record
    // and the next append starts on a clean end.
    const bool cut = ::ftruncate(fd_, end_) == 0 && syncData(fd_);
    log(LogLevel::Error, "error! journal: cannot %s %s: %s%s", failedStep, path_.c_str(),
        std::strerror(reason),
        cut ? "; the partial record was cut off" : "; the partial record could not be cut off");
    if (!cut) close();
    return false;
}

bool AppendJournal::clear() {
    if (fd_ < 0) return false;
    FAIL_COND_RETURN(::ftruncate(fd_, 0) != 0 || !syncData(fd_), false, "error! journal: cannot empty %s: %s",
                     path_.c_str(), std::strerror(errno));
    end_ = 0;
    syncStorage();
    return true;
}

}  // namespace engine
