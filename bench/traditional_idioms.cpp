// Reading the Traditional forms of the idioms, as the first board of a run in Traditional characters does,
// beside the named baseline: reading the shipped level catalogue with the same property-list reader in the
// same run (what every start does).
#include <benchmark/benchmark.h>

#include "data/TraditionalIdioms.h"
#include "support/WordsFolder.h"

namespace {

// Baseline.
void BM_CatalogueRead(benchmark::State& state) {
    bench_support::readCatalogue(state, game::TraditionalIdioms::kFile);
}

// A fresh table loading "IdiomsTraditional.plist" through the search paths: the file read, its 3,856 entries
// split and indexed both ways.
void BM_TraditionalIdiomsLoad(benchmark::State& state) {
    bench_support::useWordsFolder(game::TraditionalIdioms::kFile);
    for (auto _ : state) {
        game::TraditionalIdioms table;
        if (!table.load()) state.SkipWithError("no table");
        benchmark::DoNotOptimize(table.size());
    }
}

BENCHMARK(BM_CatalogueRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TraditionalIdiomsLoad)->Unit(benchmark::kMillisecond);

}  // namespace
