// The notebook's reader on arbitrary file contents: it must neither crash nor hang, never grows the file (but
// for the record marks a rewrite adds),
// lists each idiom once, and the idioms it lists come back the same, in order, from a new notebook they are
// written to.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "data/IdiomNotebook.h"
#include "engine/base/Log.h"
#include "support/ScratchFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    const std::string dir = fuzz_support::scratchDirectory("notebook-fuzz");
    const std::string path = dir + game::IdiomNotebook::kFileName;
    fuzz_support::writeInput(path, data, size);
    std::vector<std::string> idioms;
    {
        game::IdiomNotebook notebook;
        if (!notebook.open(dir)) std::abort();
        // Only ever cut, never grown, but for the mark a damaged journal's rewrite puts before each record.
        const size_t records = static_cast<size_t>(std::count(data, data + size, '\n')) + 1;
        if (std::filesystem::file_size(path) > size + records) std::abort();
        idioms = notebook.idioms();
    }
    if (std::set<std::string>(idioms.begin(), idioms.end()).size() != idioms.size()) std::abort();
    std::filesystem::remove(path);
    {
        game::IdiomNotebook notebook;
        if (!notebook.open(dir)) std::abort();
        for (const std::string& idiom : idioms)
            if (!notebook.add(idiom)) std::abort();
    }
    game::IdiomNotebook again;
    if (!again.open(dir) || again.idioms() != idioms) std::abort();
    return 0;
}
