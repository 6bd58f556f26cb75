// Reading the Traditional forms of the idioms, as the first board of a run in Traditional characters does,
// beside the named baseline: reading the shipped level catalogue with the same property-list reader in the
// same run (what every start does).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "data/TraditionalIdioms.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/PropertyList.h"

namespace {

struct Setup {
    Setup() {
        auto& files = engine::FileUtils::getInstance();
        files.setSearchPaths({std::string(BENCH_SOURCE_DIR) + "/resources/words"});
        cataloguePath = files.fullPathForFilename("WordsItems.plist");
        if (cataloguePath.empty() || files.fullPathForFilename(game::TraditionalIdioms::kFile).empty())
            std::abort();
    }
    std::string cataloguePath;
};

Setup& setup() {
    static Setup instance;
    return instance;
}

// Baseline.
void BM_CatalogueRead(benchmark::State& state) {
    const Setup& s = setup();
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::plist::readFile(s.cataloguePath));
}

// A fresh table loading "IdiomsTraditional.plist" through the search paths: the file read, its 3,856 entries
// split and indexed both ways.
void BM_TraditionalIdiomsLoad(benchmark::State& state) {
    setup();
    for (auto _ : state) {
        game::TraditionalIdioms table;
        if (!table.load()) state.SkipWithError("no table");
        benchmark::DoNotOptimize(table.size());
    }
}

BENCHMARK(BM_CatalogueRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TraditionalIdiomsLoad)->Unit(benchmark::kMillisecond);

}  // namespace
