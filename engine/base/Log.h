#pragma once

#include <string>
#include <vector>

namespace engine {

// How much a log line matters; passed with the line.
enum class LogLevel { Info, Warning, Error };

// Writes one printf-style line to the log: to standard error when its level reaches the threshold, to the log
// file when one is open, and to every capture sink. A trailing newline is added.
void log(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The lowest level that still reaches standard error; Info (every line) until set. The log file and the
// captures get every line whatever the threshold.
void setLogThreshold(LogLevel threshold);

// From now on every line is also appended to the file at path, which is emptied first; an empty path closes
// the file. False when the file cannot be opened (no file is open then).
bool setLogFile(const std::string& path);

// Sends one formatted line at its level to standard error, the log file and the captures.
void writeLogLine(LogLevel level, std::string line);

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
    // Number of lines that contain text anywhere.
    size_t countContaining(const std::string& text) const;
    void clear() { lines_.clear(); }

private:
    friend void writeLogLine(LogLevel level, std::string line);
    std::vector<std::string> lines_;
    bool silence_;
};

}  // namespace engine
