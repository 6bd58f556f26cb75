/*
 * Tries the name as given, then the resource root and its listed subfolders in order, so the first
 * match wins when several folders hold the same name.
 */
#include "engine/scene/ResourcePath.h"

#include <filesystem>

namespace engine {

std::string findResource(const std::string& name) {
    namespace fs = std::filesystem;
    if (name.empty()) return {};
    std::error_code error;
    if (fs::is_regular_file(name, error)) return name;
    const fs::path root = ENGINE_RESOURCE_ROOT;
    for (const char* folder : {"", "res", "common", "buy", "music", "words"}) {
        const fs::path candidate = root / folder / name;
        if (fs::is_regular_file(candidate, error)) return candidate.string();
    }
    return {};
}

}  // namespace engine
