// Reading the idiom notes, as the first idiom card of a run does, beside the named baseline: reading the
// shipped level catalogue with the same property-list reader in the same run (what every start does).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "data/IdiomNotes.h"
#include "support/WordsFolder.h"

namespace {

// Baseline.
void BM_CatalogueRead(benchmark::State& state) {
    bench_support::readCatalogue(state, game::IdiomNotes::kFile);
}

// A fresh IdiomNotes loading "IdiomNotes.plist" through the search paths: the file read, its 3,856 entries
// split and sorted for lookup.
void BM_IdiomNotesLoad(benchmark::State& state) {
    bench_support::useWordsFolder(game::IdiomNotes::kFile);
    for (auto _ : state) {
        game::IdiomNotes notes;
        if (!notes.load()) state.SkipWithError("no notes");
        benchmark::DoNotOptimize(notes.size());
    }
}

// One card's lookups once the notes are read: the six idioms of a mode-12 level.
void BM_IdiomNotesFindSix(benchmark::State& state) {
    bench_support::useWordsFolder(game::IdiomNotes::kFile);
    game::IdiomNotes notes;
    if (!notes.load()) std::abort();
    const char* const idioms[] = {"正本清源", "汗如雨下", "泰然处之", "深宅大院", "满山遍野", "甚嚣尘上"};
    for (auto _ : state)
        for (const char* idiom : idioms)
            benchmark::DoNotOptimize(notes.find(idiom));
}

BENCHMARK(BM_CatalogueRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdiomNotesLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdiomNotesFindSix)->Unit(benchmark::kMicrosecond);

}  // namespace
