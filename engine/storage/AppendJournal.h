#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// An append-only file of small text records, for facts that must survive a crash and cost one disk flush:
// each append is one write followed by one fdatasync. A record is a line "MARK LENGTH CRC32 PAYLOAD" (the
// byte 0x1E, then length and checksum of the payload in hexadecimal; files written before the mark existed
// have lines without it and read the same). Main thread only; the file stays open between appends.
//
// Why damage costs only the record it touches: an append that fails part-way (a full disk) cuts the file
// back to its last whole record before it reports the failure, so later appends never follow a partial one.
// A torn tail (power loss) fails its length or checksum and is left out. A flipped bit fails the checksum of
// the record it lands in; in a length field it points the record's end at a byte that is no line break or
// fails the checksum; in a mark or a line break it spoils the record that mark or break belongs to. After
// a bad record the reader goes on at the next mark (or line start), where the next whole record begins.
class AppendJournal {
public:
    AppendJournal() = default;
    ~AppendJournal();
    AppendJournal(const AppendJournal&) = delete;
    AppendJournal& operator=(const AppendJournal&) = delete;

    // Opens (creating) the journal at path and returns its good records in order. When any bytes had to be
    // left out, the file is moved aside as path + ".corrupt-DATE" and a new one with the good records takes
    // its place (one "error!" line). False with one "error!" line when the file cannot be opened, read or
    // rewritten, or is a link; the journal is then closed and append() fails. A journal that can only be
    // read (a read-only directory) still gives its good records, though open() returns false.
    bool open(const std::string& path, std::vector<std::string>& records);
    bool isOpen() const { return fd_ >= 0; }
    void close();
    const std::string& path() const { return path_; }

    // Adds one record (payload without line breaks, NUL or 0x1E bytes) and flushes it to disk; true once it
    // is durable. On failure whatever part of it reached the file is cut off again.
    bool append(std::string_view payload);
    // Empties the journal durably, once what it held is kept elsewhere.
    bool clear();

private:
    // The good records of a file that cannot be opened for writing, read-only.
    static void readOnly(const std::string& path, std::vector<std::string>& records);
    // Keeps the damaged file aside and writes the good records into a new one.
    bool rewrite(const std::vector<std::string>& records, size_t skipped);
    // After a failed write or flush: back to the file's last whole record; returns false.
    bool cutBack(const char* failedStep);

    int fd_ = -1;
    // The size of the file up to its last whole record.
    off_t end_ = 0;
    std::string path_;
};

}  // namespace engine
