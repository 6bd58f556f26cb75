// GameData's catalogue lookups and progress updates on any writable copy a damaged disk could hold: none may
// crash, and every level a lookup finds must be a level of the list.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "data/GameData.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/PropertyList.h"

namespace {

using engine::Variant;
using engine::VariantMap;

game::GameData& freshData() {
    static bool ready = [] {
        // Settings written while the store starts must not reach the user's data directory.
        const auto directory = std::filesystem::temp_directory_path() / "idiom-fuzz-data";
        std::filesystem::create_directories(directory);
        engine::FileUtils::getInstance().setWritablePath(directory.string());
        return true;
    }();
    (void)ready;
    return *game::GameData::getInstance();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    engine::LogCapture quiet;
    game::GameData& data = freshData();
    const Variant root =
        engine::plist::parse(std::string_view(reinterpret_cast<const char*>(bytes), size), "fuzz");
    data.setModeList(root.asMap().get("modes").asVector());

    const char* ids[] = {"", "-3", "-2", "-1", "0", "1", "2", "07", " 3", "+4", "999", "1000", "1001", "x"};
    for (const char* id : ids) {
        data.getNextLevelMapById(id);
        data.getPreLevelMap(id);
        data.getModeMapByLevelId(id);
    }
    const int modes = static_cast<int>(data.getModeList().size());
    for (int m = -1; m <= modes; ++m) {
        data.getNextLevelMap(m);
        data.getNextLevelMapAtIndex(m, 0);
        VariantMap mode = data.getModeMap(m);
        data.gameModeFinished(mode);
        data.bBuyed(mode);
    }
    for (const char* id : {"0", "1", ""}) {
        VariantMap level{{"id", id}};
        data.updatebFinished(level, "bFinished", true);
        data.bExcute(level, "bFinished");
    }
    // Every level found must be one of the list's levels.
    auto isListed = [&](const VariantMap& found) {
        for (const Variant& mode : data.getModeList()) {
            const auto& levels = mode.isMap() ? mode.asMap().get("levels").asVector() : mode.asVector();
            for (const Variant& level : levels)
                if (level.asMap() == found) return true;
        }
        return false;
    };
    for (const char* id : ids) {
        const VariantMap next = data.getNextLevelMapById(id);
        const VariantMap previous = data.getPreLevelMap(id);
        if ((!next.empty() && !isListed(next)) || (!previous.empty() && !isListed(previous))) std::abort();
    }
    return 0;
}
