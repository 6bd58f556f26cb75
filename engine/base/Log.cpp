/*
 * Formats log lines and hands each one, under a single lock, to the live captures, standard error
 * and the open log file. log() builds the text before the lock is taken; writeLogLine() delivers
 * it. Captures register on construction and leave on destruction. The mutex is not recursive, so
 * code holding it must not log.
 */
#include "engine/base/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {
// Built on first use, so logging from another file's static initialiser works.
std::mutex& logMutex() {
    static std::mutex mutex;
    return mutex;
}
std::vector<LogCapture*>& captures() {
    static std::vector<LogCapture*> list;
    return list;
}
// Both guarded by logMutex().
LogLevel threshold = LogLevel::Info;
std::FILE* logFile = nullptr;
}  // namespace

void setLogThreshold(LogLevel level) {
    std::lock_guard<std::mutex> lock(logMutex());
    threshold = level;
}

bool setLogFile(const std::string& path) {
    std::lock_guard<std::mutex> lock(logMutex());
    if (logFile) std::fclose(logFile);
    logFile = path.empty() ? nullptr : std::fopen(path.c_str(), "w");
    return path.empty() || logFile;
}

namespace {
std::string formatLine(const char* format, va_list args) {
    char stackBuffer[512];
    va_list copy;
    // The first vsnprintf uses up args, so the second pass for long text needs its own copy.
    va_copy(copy, args);
    int length = std::vsnprintf(stackBuffer, sizeof stackBuffer, format, args);
    std::string line;
    if (length < 0) {
        line = format;
    } else if (static_cast<size_t>(length) < sizeof stackBuffer) {
        line.assign(stackBuffer, static_cast<size_t>(length));
    } else {
        // A length of 512 already lands here, as the terminator needs a byte too: the string grows
        // to 513, is filled, then drops back to 512.
        line.resize(static_cast<size_t>(length) + 1);
        std::vsnprintf(line.data(), line.size(), format, copy);
        line.resize(static_cast<size_t>(length));
    }
    va_end(copy);
    return line;
}
}  // namespace

void writeLogLine(LogLevel level, std::string line) {
    std::lock_guard<std::mutex> lock(logMutex());
    bool silenced = false;
    for (LogCapture* capture : captures()) {
        capture->lines_.push_back(line);
        // One silencing capture keeps the line off standard error, even when others are not
        // silent; the log file still gets it.
        silenced = silenced || capture->silence_;
    }
    if (!silenced && level >= threshold) std::fprintf(stderr, "%s\n", line.c_str());
    // Flushed line by line, so the file is whole even when the program is killed.
    if (logFile) {
        std::fprintf(logFile, "%s\n", line.c_str());
        std::fflush(logFile);
    }
}

void log(LogLevel level, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = formatLine(format, args);
    va_end(args);
    writeLogLine(level, std::move(line));
}

LogCapture::LogCapture(bool silence) : silence_(silence) {
    std::lock_guard<std::mutex> lock(logMutex());
    captures().push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard<std::mutex> lock(logMutex());
    auto& list = captures();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

bool LogCapture::contains(const std::string& line) const {
    return count(line) > 0;
}

size_t LogCapture::count(const std::string& line) const {
    return static_cast<size_t>(std::count(lines_.begin(), lines_.end(), line));
}

size_t LogCapture::countPrefix(const std::string& prefix) const {
    return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& l) {
        // compare clips to the line's length, so a line shorter than prefix does not match; an
        // empty prefix matches every line.
        return l.compare(0, prefix.size(), prefix) == 0;
    }));
}

size_t LogCapture::countContaining(const std::string& text) const {
    return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& l) {
        return l.find(text) != std::string::npos;
    }));
}

}  // namespace engine
