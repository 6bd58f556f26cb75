// The pass journal's reader on arbitrary file contents: it must neither crash nor hang, it leaves the file as
// it was or keeps it aside whole before writing the good records anew, and the passes it understands come
// back the same after writing them to a new journal.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/PassJournal.h"
#include "engine/base/Log.h"
#include "support/ScratchFile.h"

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool same(const game::PassJournal::Pass& a, const game::PassJournal::Pass& b) {
    return a.seq == b.seq && a.levelId == b.levelId && a.credited == b.credited && a.points == b.points &&
           a.guideCount == b.guideCount;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    const std::string dir = fuzz_support::scratchDirectory("pass-journal-fuzz");
    const std::string path = dir + game::PassJournal::kFileName;
    fuzz_support::writeInput(path, data, size);
    game::PassJournal journal;
    std::vector<game::PassJournal::Pass> passes;
    if (!journal.open(dir, passes)) std::abort();
    const std::string input(reinterpret_cast<const char*>(data), size);
    if (readAll(path) != input) {
        int kept = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            if (entry.path().filename().string().find(".corrupt-") == std::string::npos) continue;
            if (readAll(entry.path().string()) != input) std::abort();
            std::filesystem::remove(entry.path());
            ++kept;
        }
        if (kept != 1) std::abort();
    }
    if (!journal.clear()) std::abort();
    for (const auto& pass : passes)
        if (!journal.append(pass)) std::abort();
    journal.close();
    std::vector<game::PassJournal::Pass> again;
    if (!journal.open(dir, again) || again.size() != passes.size()) std::abort();
    for (size_t i = 0; i < passes.size(); ++i)
        if (!same(passes[i], again[i])) std::abort();
    return 0;
}
