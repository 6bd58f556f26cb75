#include "tests/support/DataDirectory.h"

#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"

namespace testing_support {

DataDirectory::DataDirectory() {
    auto& files = engine::FileUtils::getInstance();
    files.setWritablePath(str());
    files.setSearchPaths({"res", "common", "buy", "music", "words"});
    engine::UserDefault::getInstance()->reload();
}

DataDirectory::~DataDirectory() {
    auto& files = engine::FileUtils::getInstance();
    files.setWritablePath("");
    files.setSearchPaths({});
    engine::UserDefault::getInstance()->reload();
}

}  // namespace testing_support
