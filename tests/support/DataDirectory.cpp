#include "tests/support/DataDirectory.h"

#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"

namespace testing_support {

DataDirectory::DataDirectory() {
    enter();
}

void DataDirectory::enter() {
    auto& files = engine::FileUtils::getInstance();
    files.setWritablePath(str());
    files.setSearchPaths({"res", "common", "buy", "music", "words"});
    engine::UserDefault::getInstance()->reload();
}

// The settings store is not read again from the default directory: a later test that forgot its own directory
// then fails to write instead of writing into the user's real settings.
DataDirectory::~DataDirectory() {
    auto& files = engine::FileUtils::getInstance();
    files.setWritablePath("");
    files.setSearchPaths({});
}

}  // namespace testing_support
