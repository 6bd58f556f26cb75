// What an idiom traced for the first time costs on the main thread: one record appended to the notebook's
// journal and flushed. The named baseline, BM_PassJournalAppend, is the pass journal's append (one record,
// one fdatasync), what a passed level costs at the moment of the pass; both run in the same directory under
// /var/tmp, so the fdatasyncs are real.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/IdiomNotebook.h"
#include "data/PassJournal.h"
#include "engine/base/Log.h"
#include "support/BenchDirectory.h"

namespace {

bench_support::BenchDirectory& directory() {
    static bench_support::BenchDirectory instance;
    return instance;
}

void BM_PassJournalAppend(benchmark::State& state) {
    engine::LogCapture quiet;
    game::PassJournal journal;
    std::vector<game::PassJournal::Pass> passes;
    if (!journal.open(directory().path(), passes) || !journal.clear()) state.SkipWithError("no journal");
    game::PassJournal::Pass pass;
    pass.levelId = "305";
    pass.credited = true;
    pass.points = 30;
    for (auto _ : state) {
        ++pass.seq;
        if (!journal.append(pass)) state.SkipWithError("append failed");
    }
}
BENCHMARK(BM_PassJournalAppend)->Unit(benchmark::kMicrosecond);

void BM_NotebookIdiomFound(benchmark::State& state) {
    engine::LogCapture quiet;
    static int run = 0;
    const std::string dir = directory().path() + "notebook-" + std::to_string(++run) + "/";
    std::filesystem::create_directories(dir);
    game::IdiomNotebook notebook;
    if (!notebook.open(dir)) state.SkipWithError("no notebook");
    int n = 0;
    for (auto _ : state) {
        // A new idiom each time: one found again writes nothing.
        if (!notebook.add("idiom" + std::to_string(++n))) state.SkipWithError("add failed");
    }
}
BENCHMARK(BM_NotebookIdiomFound)->Unit(benchmark::kMicrosecond);

}  // namespace
