#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// An append-only file of small text records, for facts that must survive a crash and cost one disk flush:
// each append is one write followed by one fdatasync. A record is a line "LENGTH CRC32 PAYLOAD" (length and
// checksum of the payload in hexadecimal), so a record torn by a crash or a power loss is recognised when the
// file is opened: the complete records before it are kept, it and anything after it are cut off. Main thread
// only; the file stays open between appends.
class AppendJournal {
public:
    AppendJournal() = default;
    ~AppendJournal();
    AppendJournal(const AppendJournal&) = delete;
    AppendJournal& operator=(const AppendJournal&) = delete;

    // Opens (creating) the journal at path and returns its complete records in order; a torn tail is cut off
    // with one "warning!" line. False with one "error!" line when the file cannot be opened or read; the
    // journal is then closed and append() fails.
    bool open(const std::string& path, std::vector<std::string>& records);
    bool isOpen() const { return fd_ >= 0; }
    void close();
    const std::string& path() const { return path_; }

    // Adds one record (payload without line breaks) and flushes it to disk; true once it is durable.
    bool append(std::string_view payload);
    // Empties the journal durably, once what it held is kept elsewhere.
    bool clear();

private:
    int fd_ = -1;
    std::string path_;
};

}  // namespace engine
