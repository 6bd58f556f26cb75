// The notebook's reader on arbitrary file contents: it must neither crash nor hang, never grows the file,
// lists each idiom once, and the idioms it lists come back the same, in order, from a new notebook they are
// written to.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "data/IdiomNotebook.h"
#include "engine/base/Log.h"

namespace {

std::string scratchDirectory() {
    static const std::string dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "notebook-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return pattern + "/";
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    const std::string dir = scratchDirectory();
    const std::string path = dir + game::IdiomNotebook::kFileName;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::vector<std::string> idioms;
    {
        game::IdiomNotebook notebook;
        if (!notebook.open(dir)) std::abort();
        if (std::filesystem::file_size(path) > size) std::abort();  // only ever cut, never grown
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
