#pragma once

#include <string>
#include <vector>

namespace engine {

// Writes one printf-style line to the log (standard error, plus any capture sinks). A trailing newline is
// added.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Collects every log line written while it lives, for tests that check exact log lines. Captures nest; each
// sees all lines. Lines still go to standard error unless `silence` is set.
class LogCapture {
public:
    explicit LogCapture(bool silence = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& line) const;
    // Number of lines equal to line.
    size_t count(const std::string& line) const;
    // Number of lines beginning with prefix.
    size_t countPrefix(const std::string& prefix) const;
    void clear() { lines_.clear(); }

private:
    friend void log(const char*, ...);
    std::vector<std::string> lines_;
    bool silence_;
};

}  // namespace engine
