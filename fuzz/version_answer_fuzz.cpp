// The version check's reading of any answer body the service (or something in its place) could send: none may
// crash, and only an answer whose "content" reads as 3 may store the version under the rated key.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "store/VersionCheck.h"
#include "util/RatedKey.h"

namespace {

void useScratchSettings() {
    static bool ready = [] {
        // The accepted version must not reach the user's data directory.
        const auto directory = std::filesystem::temp_directory_path() / "idiom-fuzz-version";
        std::filesystem::create_directories(directory);
        engine::FileUtils::getInstance().setWritablePath(directory.string());
        engine::UserDefault::getInstance()->reload();
        return true;
    }();
    (void)ready;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    engine::LogCapture quiet;
    useScratchSettings();
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    settings->deleteValueForKey(game::ratedKey());

    engine::VariantMap answer = {{"results", std::string(reinterpret_cast<const char*>(bytes), size)}};
    auto* check = new game::VersionCheck();
    check->serverCheckCallBack(true, answer);
    check->release();

    const bool accepted = !settings->getStringForKey(game::ratedKey()).empty();
    const bool saidSo = quiet.countPrefix("msg:") == 0 && quiet.countPrefix("服务器返回的数据异常") == 0;
    if (accepted != saidSo) std::abort();
    return 0;
}
