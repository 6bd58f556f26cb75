/*
 * Chooses texts and picture names by device language. init() reads the language, then the script,
 * then loads the table; the order matters because localizeFile() depends on both fields. Later
 * lookups use what was stored, and the free functions at the end reach them through the singleton.
 */
#include "util/LocalizeUtils.h"

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/PropertyList.h"
#include "util/TextUtils.h"

namespace game {

namespace {

// Never destroyed: a layer released after main returns would reach the engine's scheduler and event
// dispatcher, which may be gone by then. destroyInstance drops the singleton while the engine runs.
engine::RefPtr<LocalizeUtils>& instance() {
    static auto* held = new engine::RefPtr<LocalizeUtils>();
    return *held;
}

}  // namespace

LocalizeUtils* LocalizeUtils::getInstance() {
    // If creation fails the holder stays null, and the next call tries again.
    if (!instance()) instance() = engine::createAutoreleased<LocalizeUtils>();
    return instance().get();
}

void LocalizeUtils::destroyInstance() {
    instance().reset();
}

bool LocalizeUtils::init() {
    if (!Layer::init()) return false;
    language_ = getLanguageType();
    // Asked for Chinese only; for other languages script_ keeps Simplified, so isTraditional() is
    // false.
    if (language_ == engine::Language::Chinese) script_ = engine::deviceScript();
    const std::string path = engine::FileUtils::getInstance().fullPathForFilename(localizeFile());
    // An absent or unreadable table leaves every text equal to its key.
    const engine::Variant root = path.empty() ? engine::Variant() : engine::plist::readFile(path);
    table_ = root.asMap();
    return true;
}

engine::Language LocalizeUtils::getLanguageType() const {
    return engine::deviceLanguage();
}

std::string LocalizeUtils::localizeFile() const {
    if (language_ != engine::Language::Chinese) return "en.plist";
    return isTraditional() ? "tw.plist" : "cn.plist";
}

std::string LocalizeUtils::valueByKey(const std::string& key) {
    if (const engine::Variant* value = table_.find(key)) {
        std::string text = value->asString();
        return text.empty() ? key : text;
    }
    // The next lookup of this key finds the empty entry and returns the key through the branch
    // above, so the answer stays the same while table() also shows the keys that were lacking.
    table_.set(key, std::string());
    return key;
}

std::string LocalizeUtils::localizeFileImage(const std::string& name) const {
    // True for every language but Chinese, matching the "en.plist" choice in localizeFile().
    const bool english = language_ != engine::Language::Chinese;
    const engine::VariantVector parts = split(name, ".");
    std::string file = parts[0].asString();
    // The parentheses matter: + binds tighter than ?:, and without them the extension would be
    // lost in one case.
    if (parts.size() >= 2)
        file += (english ? "_en." : ".") + parts[1].asString();
    else
        file += english ? "_en.png" : ".png";
    engine::log(engine::LogLevel::Info, "file:%s", file.c_str());
    return file;
}

std::string localized(const std::string& key) {
    LocalizeUtils* utils = LocalizeUtils::getInstance();
    return utils ? utils->valueByKey(key) : key;
}

std::string localizeFileImage(const std::string& name) {
    LocalizeUtils* utils = LocalizeUtils::getInstance();
    return utils ? utils->localizeFileImage(name) : name;
}

}  // namespace game
