// Property-list reading and crash-safe writing against the raw file operations on the same bytes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <pugixml.hpp>
#include <string>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/PropertyList.h"
#include "support/BenchDirectory.h"

namespace {

using engine::Variant;
using engine::VariantMap;
using engine::VariantVector;

// The 40 entries are used as a ring by makeCatalogue, so the table can grow freely, but a change
// here alters the bytes that the benchmarks measure.
constexpr const char* kIdioms[] = {
    "无论如何", "名胜古迹", "大展宏图", "大吃一惊", "九曲回肠", "实事求是", "不好意思", "名副其实",
    "胡说八道", "浩浩荡荡", "前所未有", "长治久安", "无可奈何", "四通八达", "不知不觉", "莫名其妙",
    "引人注目", "四面八方", "成千上万", "比比皆是", "焕然一新", "天下第一", "独立自主", "驰名中外",
    "一模一样", "山珍海味", "不由自主", "非同小可", "流芳百世", "神来之笔", "截然不同", "小心翼翼",
    "拨乱反正", "咬牙切齿", "可想而知", "不动声色", "目瞪口呆", "大街小巷", "不可思议", "至高无上",
};
constexpr size_t kIdiomCount = sizeof kIdioms / sizeof kIdioms[0];

// The "paths" text of a mode: path sets separated by "?", paths by "/", cell numbers by ",".
std::string pathSets(int cells, int sets) {
    // The stride of 7 shares no factor with the cell counts used here (4 to 24 in steps of 4), so
    // each set names every cell exactly once, and set * 5 shifts its starting cell. For 8 cells
    // and 2 sets the text is 0,7,6,5/4,3,2,1?5,4,3,2/1,0,7,6.
    std::string text;
    for (int set = 0; set < sets; ++set) {
        if (set > 0) text += '?';
        for (int cell = 0; cell < cells; ++cell) {
            if (cell > 0) text += (cell % 4 == 0) ? '/' : ',';
            text += std::to_string((cell * 7 + set * 5) % cells);
        }
    }
    return text;
}

// A level catalogue of the size the game ships: six modes (4 to 24 cells, one idiom per four cells), 1001
// levels in all, each mode with its path sets. About 320 KB of XML.
Variant makeCatalogue() {
    VariantVector modes;
    int id = 0;
    // Runs on across levels and modes instead of restarting, so neighbouring levels get different
    // words.
    size_t idiom = 0;
    for (int mode = 0; mode < 6; ++mode) {
        const int cells = 4 * (mode + 1);
        // The last mode takes the remainder, 1001 - 5 * 167 = 166 levels, so the ids run from 0 to
        // 1000.
        const int levelCount = mode < 5 ? 167 : 1001 - 5 * 167;
        VariantVector levels;
        for (int i = 0; i < levelCount; ++i) {
            std::string words;
            for (int w = 0; w <= mode; ++w) {
                if (w > 0) words += ',';
                words += kIdioms[idiom++ % kIdiomCount];
            }
            levels.push_back(VariantMap{
                {"id", std::to_string(id++)}, {"words", words}, {"bFinished", "0"}, {"try_times", 0}});
        }
        // With 4 cells one path set is 7 characters, so 290 sets and their separators give 7 * 290
        // + 289 = 2319.
        modes.push_back(VariantMap{{"levels", std::move(levels)},
                                   {"paths", pathSets(cells, 290)},
                                   {"bBuy", "0"},
                                   {"dir", "mode" + std::to_string(mode) + "/"}});
    }
    return VariantMap{{"modes", std::move(modes)}};
}

// The raw read every reader must do: open, size, read into one buffer, close.
size_t rawRead(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    ::fstat(fd, &info);
    // Left uninitialised, because zeroing the buffer first would add another pass over the bytes
    // to the time.
    auto buffer = std::make_unique_for_overwrite<char[]>(static_cast<size_t>(info.st_size));
    ssize_t got = ::read(fd, buffer.get(), static_cast<size_t>(info.st_size));
    ::close(fd);
    benchmark::DoNotOptimize(buffer.get());
    return static_cast<size_t>(got);
}

// The least a crash-safe writer can do: temporary file, write, fsync, rename (no directory fsync).
void baselineWrite(const std::string& path, const std::string& bytes) {
    // The temporary file lies in the target's directory, so rename stays within one file system
    // and replaces the target in one step. fsync comes before it, or the new name could reach the
    // disk ahead of the bytes.
    const std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    // A short write ends the program, so no timing is taken from a partial file.
    if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
    ::fsync(fd);
    ::close(fd);
    ::rename(temp.c_str(), path.c_str());
}

void BM_RawRead(benchmark::State& state) {
    bench_support::BenchDirectory dir;
    const std::string path = dir.file("WordsItems.plist");
    // Only the loop body is timed; building, serialising and writing the catalogue happen once
    // before it.
    engine::writeFileAtomically(path, engine::plist::serialize(makeCatalogue()));
    size_t bytes = 0;
    for (auto _ : state)
        bytes = rawRead(path);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_RawRead)->Unit(benchmark::kMicrosecond);

// The floor under any reader built on pugixml's DOM: the raw read plus the parse, no variant tree.
void BM_PugixmlDomOnly(benchmark::State& state) {
    bench_support::BenchDirectory dir;
    const std::string path = dir.file("WordsItems.plist");
    engine::writeFileAtomically(path, engine::plist::serialize(makeCatalogue()));
    for (auto _ : state) {
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat info {};
        ::fstat(fd, &info);
        const size_t size = static_cast<size_t>(info.st_size);
        auto buffer = std::make_unique_for_overwrite<char[]>(size);
        if (::read(fd, buffer.get(), size) != static_cast<ssize_t>(size)) state.SkipWithError("short read");
        ::close(fd);
        // Parsing in place alters the buffer and leaves the tree pointing into it, so each pass
        // needs a fresh read. Declared after the buffer, the document is destroyed before it.
        pugi::xml_document document;
        // The two extra flags keep whitespace that is an element's only content, and store text in
        // the element itself instead of in a separate node.
        benchmark::DoNotOptimize(document.load_buffer_inplace(
            buffer.get(), size,
            pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_embed_pcdata));
    }
}
BENCHMARK(BM_PugixmlDomOnly)->Unit(benchmark::kMicrosecond);

void BM_ReadCatalogue(benchmark::State& state) {
    bench_support::BenchDirectory dir;
    const std::string path = dir.file("WordsItems.plist");
    const std::string text = engine::plist::serialize(makeCatalogue());
    engine::writeFileAtomically(path, text);
    for (auto _ : state) {
        Variant tree = engine::plist::readFile(path);
        // The tree is local to the pass, so freeing it is part of the measured time.
        benchmark::DoNotOptimize(tree);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["file_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ReadCatalogue)->Unit(benchmark::kMicrosecond);

void BM_SerializeCatalogue(benchmark::State& state) {
    // Built once, so the loop holds only the conversion to text, with no file access.
    const Variant tree = makeCatalogue();
    for (auto _ : state) {
        std::string text = engine::plist::serialize(tree);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_SerializeCatalogue)->Unit(benchmark::kMicrosecond);

void BM_BaselineWrite(benchmark::State& state) {
    bench_support::BenchDirectory dir;
    const std::string path = dir.file("WordsItems.plist");
    const std::string text = engine::plist::serialize(makeCatalogue());
    for (auto _ : state)
        baselineWrite(path, text);
}
// Uses wall-clock time, because a thread waiting in fsync consumes almost no CPU time and the
// default clock would miss the wait.
BENCHMARK(BM_BaselineWrite)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_AtomicWrite(benchmark::State& state) {
    bench_support::BenchDirectory dir;
    const std::string path = dir.file("WordsItems.plist");
    // The same bytes as in BM_BaselineWrite, so the two results differ by the writer alone.
    const std::string text = engine::plist::serialize(makeCatalogue());
    for (auto _ : state)
        if (!engine::writeFileAtomically(path, text)) state.SkipWithError("write failed");
}
BENCHMARK(BM_AtomicWrite)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_WriteCatalogue(benchmark::State& state) {
    bench_support::BenchDirectory dir;
    const std::string path = dir.file("WordsItems.plist");
    // The loop passes the tree and not its text, so, unlike in BM_AtomicWrite, each pass also pays
    // for serialising.
    const Variant tree = makeCatalogue();
    for (auto _ : state)
        if (!engine::plist::writeFile(path, tree)) state.SkipWithError("write failed");
}
BENCHMARK(BM_WriteCatalogue)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
