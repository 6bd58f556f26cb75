#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/storage/FileUtils.h"
#include "engine/storage/PropertyList.h"

namespace bench_support {

// Makes the shipped words folder the only search path (once a process) and gives the level catalogue's full
// path. Aborts when the catalogue or `file` beside it is missing: a benchmark without its data would measure
// nothing real.
inline const std::string& useWordsFolder(const char* file) {
    static const std::string cataloguePath = [file] {
        auto& files = engine::FileUtils::getInstance();
        files.setSearchPaths({std::string(BENCH_SOURCE_DIR) + "/resources/words"});
        std::string path = files.fullPathForFilename("WordsItems.plist");
        if (path.empty() || files.fullPathForFilename(file).empty()) std::abort();
        return path;
    }();
    return cataloguePath;
}

// The baseline of the readers of the words folder: the shipped level catalogue read with the same
// property-list reader in the same run (what every start does).
inline void readCatalogue(benchmark::State& state, const char* file) {
    const std::string& path = useWordsFolder(file);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::plist::readFile(path));
}

}  // namespace bench_support
