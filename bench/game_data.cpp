// GameData with the shipped catalogue: loading, saving and the lookups by level id, each beside a baseline
// measured in the same run (a raw read of the files that loading reads, a crash-safe write of the bytes that
// saving writes).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "engine/base/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/PropertyList.h"
#include "engine/storage/UserDefault.h"
#include "support/BenchDirectory.h"

namespace {

using game::GameData;

// A writable directory of its own with a current copy of the catalogue, as on every start after the first.
struct Setup {
    Setup() {
        auto& files = engine::FileUtils::getInstance();
        files.setWritablePath(directory.path());
        files.setSearchPaths({"buy", "words"});
        engine::UserDefault::getInstance()->reload();
        GameData::getInstance()->preLoadLocalData();
        copyPath = directory.path() + game::kWordsItemsFile;
        shopPath = files.fullPathForFilename(game::kAndroidBuyItemsFile);
        copyBytes = files.getStringFromFile(copyPath);
        for (int id = 0; id <= 1000; ++id)
            ids.push_back(std::to_string(id));
    }
    bench_support::BenchDirectory directory;
    engine::LogCapture quiet;  // GameData logs a few lines per load and save
    std::string copyPath, shopPath, copyBytes;
    std::vector<std::string> ids;
};

Setup& setup() {
    static Setup instance;
    return instance;
}

std::string readRaw(const std::string& path) {
    std::string bytes;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || fstat(fd, &info) != 0) std::abort();
    bytes.resize(static_cast<size_t>(info.st_size));
    if (read(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
    close(fd);
    return bytes;
}

void BM_RawReadBothFiles(benchmark::State& state) {
    Setup& s = setup();
    for (auto _ : state) {
        benchmark::DoNotOptimize(readRaw(s.copyPath));
        benchmark::DoNotOptimize(readRaw(s.shopPath));
    }
}

// The engine's property-list reader on the same two files: what loading costs before GameData does anything.
void BM_PlistReadBothFiles(benchmark::State& state) {
    Setup& s = setup();
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::plist::readFile(s.copyPath));
        benchmark::DoNotOptimize(engine::plist::readFile(s.shopPath));
    }
}

// As at start-up: a new GameData loads the shop list and the current writable copy.
void BM_PreLoadLocalData(benchmark::State& state) {
    Setup& s = setup();
    for (auto _ : state) {
        state.PauseTiming();
        GameData::destroyInstance();
        GameData* data = GameData::getInstance();
        s.quiet.clear();
        state.ResumeTiming();
        data->preLoadLocalData();
    }
}

// Heap bytes held by a freshly loaded GameData (catalogue, index, shop list).
void BM_CatalogueMemory(benchmark::State& state) {
    Setup& s = setup();
    size_t bytes = 0;
    for (auto _ : state) {
        GameData::destroyInstance();
        s.quiet.clear();
        const size_t before = mallinfo2().uordblks;
        GameData::getInstance()->preLoadLocalData();
        bytes = mallinfo2().uordblks - before;
    }
    state.counters["heap_bytes"] = static_cast<double>(bytes);
}

void BM_CrashSafeWriteBaseline(benchmark::State& state) {
    Setup& s = setup();
    for (auto _ : state)
        if (!engine::writeFileAtomically(s.copyPath, s.copyBytes)) state.SkipWithError("write failed");
}

void BM_SaveItems(benchmark::State& state) {
    Setup& s = setup();
    GameData* data = GameData::getInstance();
    for (auto _ : state) {
        data->saveItems(game::kWordsItemsFile, data->getModeList());
        s.quiet.clear();
    }
}

// What every record lookup pays at least: a copy of each of the 1001 level records.
void BM_CopyEveryLevelRecord(benchmark::State& state) {
    setup();
    GameData* data = GameData::getInstance();
    std::vector<const engine::VariantMap*> records;
    for (const engine::Variant& mode : data->getModeList())
        for (const engine::Variant& level : mode.asMap().get("levels").asVector())
            records.push_back(&level.asMap());
    for (auto _ : state)
        for (const engine::VariantMap* record : records) {
            engine::VariantMap copy = *record;
            benchmark::DoNotOptimize(copy);
        }
}

void BM_SweepNextLevelMapById(benchmark::State& state) {
    Setup& s = setup();
    GameData* data = GameData::getInstance();
    for (auto _ : state)
        for (const std::string& id : s.ids)
            benchmark::DoNotOptimize(data->getNextLevelMapById(id));
}

void BM_SweepPreLevelMap(benchmark::State& state) {
    Setup& s = setup();
    GameData* data = GameData::getInstance();
    s.quiet.clear();
    for (auto _ : state)
        for (const std::string& id : s.ids)
            benchmark::DoNotOptimize(data->getPreLevelMap(id));
    s.quiet.clear();  // "0" logs that there is no level before it
}

void BM_SweepModeMapByLevelId(benchmark::State& state) {
    Setup& s = setup();
    GameData* data = GameData::getInstance();
    for (auto _ : state)
        for (const std::string& id : s.ids)
            benchmark::DoNotOptimize(data->getModeMapByLevelId(id));
}

constexpr int kRepetitions = 12;

BENCHMARK(BM_RawReadBothFiles)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlistReadBothFiles)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PreLoadLocalData)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CatalogueMemory)->Iterations(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrashSafeWriteBaseline)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->MinTime(0.2)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveItems)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->MinTime(0.2)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyEveryLevelRecord)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SweepNextLevelMapById)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SweepPreLevelMap)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SweepModeMapByLevelId)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
