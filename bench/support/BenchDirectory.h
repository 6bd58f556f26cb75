#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace bench_support {

// A fresh directory for one benchmark's files, removed with the object. Under /var/tmp rather than /tmp,
// which may be a RAM disk where fsync costs nothing. Aborts when none can be made: a benchmark without its
// directory would measure nothing real.
class BenchDirectory {
public:
    BenchDirectory() {
        std::string pattern = "/var/tmp/idiom-bench-XXXXXX";
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern + "/";
    }
    ~BenchDirectory() { std::filesystem::remove_all(path_); }
    BenchDirectory(const BenchDirectory&) = delete;
    BenchDirectory& operator=(const BenchDirectory&) = delete;

    // The directory, ending in "/".
    const std::string& path() const { return path_; }
    std::string file(const char* name) const { return path_ + name; }

private:
    std::string path_;
};

}  // namespace bench_support
