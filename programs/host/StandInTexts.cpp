#include "programs/host/StandInTexts.h"

#include "engine/platform/Language.h"
#include "engine/storage/FileUtils.h"

namespace host {

// Read at each notice: the Java part's screens follow the device language whenever they open.
std::string standInText(const std::string& key) {
    const char* table =
        engine::deviceLanguage() == engine::Language::Chinese ? "javapart_cn.plist" : "javapart_en.plist";
    const engine::VariantMap texts = engine::FileUtils::getInstance().getValueMapFromFile(table);
    const engine::Variant* text = texts.find(key);
    const std::string found = text ? text->asString() : std::string();
    return found.empty() ? key : found;
}

}  // namespace host
