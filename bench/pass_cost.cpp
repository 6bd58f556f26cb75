// What one passed level costs on the main thread: disk writes, fsyncs and time. The named baseline,
// BM_PassBaseline_FourWrites, is how a pass was saved before the pass journal: the guide count, the
// catalogue copy, the score and the best score, each its own crash-safe file replacement. The floor,
// BM_PassFloor_BareAppendFdatasync, is the least a durable pass can cost: the same record's bytes appended to
// an open file with one write and one fdatasync, nothing else. Against both, in the same run: the journaled
// pass (one record, one fdatasync), the fold that later writes the files at a quiet moment, and the two
// together with one fold per GameData::kPassesPerFold passes.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "data/CatalogueKeys.h"
#include "data/GameData.h"
#include "data/PassJournal.h"
#include "data/SettingsKeys.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/StorageCounters.h"
#include "engine/storage/UserDefault.h"
#include "support/BenchDirectory.h"

namespace {

using game::GameData;

struct Setup {
    Setup() {
        auto& files = engine::FileUtils::getInstance();
        files.setWritablePath(directory.path());
        files.setSearchPaths({"buy", "words"});
        engine::UserDefault::getInstance()->reload();
        GameData::getInstance()->preLoadLocalData();
    }

    bench_support::BenchDirectory directory;
    engine::LogCapture quiet;
};

Setup& setup() {
    static Setup instance;
    return instance;
}

// The level passed in every iteration (the cost does not depend on which).
engine::VariantMap someLevel() {
    return GameData::getInstance()->getNextLevelMapAtIndex(2, 5);
}

void reportPerPass(benchmark::State& state, const engine::StorageCounters& before) {
    const engine::StorageCounters after = engine::storageCounters();
    const double passes = static_cast<double>(state.iterations());
    state.counters["writes"] = static_cast<double>(after.writes - before.writes) / passes;
    state.counters["fsyncs"] = static_cast<double>(after.syncs - before.syncs) / passes;
}

void BM_PassBaseline_FourWrites(benchmark::State& state) {
    setup();
    GameData* data = GameData::getInstance();
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    engine::VariantMap level = someLevel();
    const engine::StorageCounters before = engine::storageCounters();
    for (auto _ : state) {
        data->saveLeadTime(data->getLeadGameTimes() + 1);
        data->updatebFinished(level, game::LevelKey::kFinished, true);
        data->saveItems(game::kWordsItemsFile, data->getModeList());
        data->curScore += 30;
        settings->setIntegerForKey(game::kTotalScoreKey, data->curScore);
        settings->setIntegerForKey(game::kHighestScoreKey, data->curScore);
    }
    reportPerPass(state, before);
}
BENCHMARK(BM_PassBaseline_FourWrites)->Unit(benchmark::kMillisecond);

// The bytes of one journal record of a pass like those below, as the journal writes them.
std::string passRecordBytes() {
    GameData* data = GameData::getInstance();
    engine::VariantMap level = someLevel();
    data->foldPasses();
    data->recordPass(level, true, 30);
    std::ifstream in(setup().directory.path() + game::PassJournal::kFileName, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    data->foldPasses();
    return text.str();
}

void BM_PassFloor_BareAppendFdatasync(benchmark::State& state) {
    setup();
    const std::string record = passRecordBytes();
    const std::string path = setup().directory.path() + "floor.journal";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) {
        state.SkipWithError("cannot open the floor's file");
        return;
    }
    for (auto _ : state) {
        if (::write(fd, record.data(), record.size()) != static_cast<ssize_t>(record.size()) ||
            ::fdatasync(fd) != 0) {
            state.SkipWithError("the floor's append failed");
            break;
        }
    }
    ::close(fd);
    ::unlink(path.c_str());
    state.counters["bytes"] = static_cast<double>(record.size());
}
BENCHMARK(BM_PassFloor_BareAppendFdatasync)->Unit(benchmark::kMillisecond);

void BM_PassJournaled(benchmark::State& state) {
    setup();
    GameData* data = GameData::getInstance();
    engine::VariantMap level = someLevel();
    data->foldPasses();
    engine::StorageCounters before = engine::storageCounters();
    engine::StorageCounters folds{};
    for (auto _ : state) {
        data->recordPass(level, true, 30);
        state.PauseTiming();
        // The quiet moment's fold is measured on its own below.
        const engine::StorageCounters start = engine::storageCounters();
        data->foldPassesIfDue();
        const engine::StorageCounters end = engine::storageCounters();
        folds.writes += end.writes - start.writes;
        folds.syncs += end.syncs - start.syncs;
        state.ResumeTiming();
    }
    before.writes += folds.writes;
    before.syncs += folds.syncs;
    reportPerPass(state, before);
}
BENCHMARK(BM_PassJournaled)->Unit(benchmark::kMillisecond);

// One fold of kPassesPerFold passes: the catalogue copy, the settings file, the journal emptied.
void BM_FoldOfPasses(benchmark::State& state) {
    setup();
    GameData* data = GameData::getInstance();
    engine::VariantMap level = someLevel();
    engine::StorageCounters excluded{};
    const engine::StorageCounters before = engine::storageCounters();
    for (auto _ : state) {
        state.PauseTiming();
        const engine::StorageCounters start = engine::storageCounters();
        for (int i = 0; i < GameData::kPassesPerFold; ++i)
            data->recordPass(level, true, 30);
        const engine::StorageCounters end = engine::storageCounters();
        excluded.writes += end.writes - start.writes;
        excluded.syncs += end.syncs - start.syncs;
        state.ResumeTiming();
        data->foldPasses();
    }
    engine::StorageCounters adjusted = before;
    adjusted.writes += excluded.writes;
    adjusted.syncs += excluded.syncs;
    reportPerPass(state, adjusted);
}
BENCHMARK(BM_FoldOfPasses)->Unit(benchmark::kMillisecond);

// The journaled pass with its share of the folds: what a long run of levels costs per level.
void BM_PassJournaledWithFoldsAmortized(benchmark::State& state) {
    setup();
    GameData* data = GameData::getInstance();
    engine::VariantMap level = someLevel();
    data->foldPasses();
    const engine::StorageCounters before = engine::storageCounters();
    for (auto _ : state) {
        data->recordPass(level, true, 30);
        data->foldPassesIfDue();
    }
    reportPerPass(state, before);
}
BENCHMARK(BM_PassJournaledWithFoldsAmortized)->Unit(benchmark::kMillisecond);

}  // namespace
