#include "engine/storage/UserDefault.h"

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/PropertyList.h"

namespace engine {

namespace {
constexpr const char* kFileName = "settings.plist";
}

UserDefault* UserDefault::getInstance() {
    static UserDefault instance;
    return &instance;
}

void UserDefault::reload() {
    loaded_ = false;
    ensureLoaded();
}

void UserDefault::reset() {
    loaded_ = false;
    unsaved_ = false;
    groups_ = 0;
    values_.clear();
    path_.clear();
}

void UserDefault::ensureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    unsaved_ = false;
    values_.clear();
    FileUtils& files = FileUtils::getInstance();
    path_ = files.getWritablePath() + kFileName;
    // No file yet is the normal first start and not worth a log line; anything else the reader reports.
    if (!FileUtils::pathExists(path_)) return;
    Variant root =
        files.isFileExist(path_) ? plist::readFile(path_, plist::BadValues::SkipRootEntries) : Variant();
    if (root.isMap()) {
        values_ = std::move(root.asMap());
        return;
    }
    const std::string what = root.isNull()
                                 ? std::string("cannot be read")
                                 : std::string("holds a ") + typeName(root.getType()) + ", not a dictionary";
    const std::string kept = FileUtils::keepAside(path_);
    log(LogLevel::Error, "error! settings: %s %s; kept as %s, starting from the defaults", path_.c_str(),
        what.c_str(), kept.empty() ? "(nothing, it could not be moved)" : kept.c_str());
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    ensureLoaded();
    const Variant* value = values_.find(key);
    return value ? value->asString() : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    ensureLoaded();
    const Variant* value = values_.find(key);
    return value ? value->asInt() : defaultValue;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    ensureLoaded();
    const Variant* value = values_.find(key);
    return value ? value->asBool() : defaultValue;
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    set(key, Variant(value));
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    set(key, Variant(value));
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    set(key, Variant(value));
}

void UserDefault::deleteValueForKey(const std::string& key) {
    ensureLoaded();
    if (!values_.erase(key) && !unsaved_) return;
    if (groups_ > 0)
        unsaved_ = true;
    else
        save();
}

void UserDefault::set(const std::string& key, Variant value) {
    ensureLoaded();
    Variant& slot = values_[key];
    if (slot == value && !unsaved_) return;
    slot = std::move(value);
    if (groups_ > 0)
        unsaved_ = true;
    else
        save();
}

UserDefault::Group::Group(End end) : end_(end) {
    ++getInstance()->groups_;
}

UserDefault::Group::~Group() {
    getInstance()->endGroup(end_);
}

void UserDefault::endGroup(Group::End end) {
    if (groups_ > 0 && --groups_ == 0 && end == Group::End::Write && unsaved_ && loaded_) save();
}

bool UserDefault::save() {
    unsaved_ = !plist::writeFile(path_, values_);
    return !unsaved_;
}

bool UserDefault::flush() {
    ensureLoaded();
    return unsaved_ ? save() : true;
}

}  // namespace engine
