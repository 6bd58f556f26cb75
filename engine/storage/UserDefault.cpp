#include "engine/storage/UserDefault.h"

#include <unistd.h>

#include <cerrno>

#include "engine/base/Log.h"
#include "engine/storage/AtomicFile.h"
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
    fileWhole_ = false;
    unusable_.clear();
    unsaved_ = false;
    groups_ = 0;
    values_.clear();
    path_.clear();
}

void UserDefault::ensureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    unsaved_ = false;
    fileWhole_ = false;
    unusable_.clear();
    values_.clear();
    FileUtils& files = FileUtils::getInstance();
    path_ = files.getWritablePath() + kFileName;
    // No file yet is the normal first start and not worth a log line; anything else the reader reports.
    if (!FileUtils::pathExists(path_)) return;
    // A file the program may not read is not damaged: it is left as it is, and nothing is written over it.
    if (::access(path_.c_str(), R_OK) != 0 && errno == EACCES) {
        unusable_ = path_ + ": no permission to read it";
        log(LogLevel::Error, "error! settings: %s; it is left as it is and no setting is saved",
            unusable_.c_str());
        return;
    }
    Variant root =
        files.isFileExist(path_) ? plist::readFile(path_, plist::BadValues::SkipRootEntries) : Variant();
    if (root.isMap()) {
        values_ = std::move(root.asMap());
        // A value left out (an "error!" line each) is taken from the previous generation, if it has one; the
        // file then is no longer whole and is written anew.
        fileWhole_ = plist::parseFragment(files.getStringFromFile(path_)).isMap();
        if (!fileWhole_ && takeFromPrevious() > 0) save();
        return;
    }
    salvage(root.isNull() ? std::string("cannot be read")
                          : std::string("holds a ") + typeName(root.getType()) + ", not a dictionary");
}

void UserDefault::salvage(const std::string& what) {
    // The values the damage did not touch, then those of the previous generation the damaged file lacks.
    size_t lost = 0;
    Variant salvaged =
        FileUtils::getInstance().isFileExist(path_) ? plist::salvageFile(path_, lost) : Variant();
    if (salvaged.isMap()) values_ = std::move(salvaged.asMap());
    const size_t fromFile = values_.size();
    const size_t fromPrevious = takeFromPrevious();
    const std::string kept = FileUtils::keepAside(path_);
    log(LogLevel::Error,
        "error! settings: %s %s; kept as %s; %zu values read from it (%zu entries lost), %zu taken from its "
        "previous generation",
        path_.c_str(), what.c_str(), kept.empty() ? "(nothing, it could not be moved)" : kept.c_str(),
        fromFile, lost, fromPrevious);
    // What was recovered becomes a whole file again.
    if (!values_.empty()) save();
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    ensureLoaded();
    const Variant* value = values_.find(key);
    return value ? value->asString() : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    ensureLoaded();
    const Variant* value = values_.find(key);
    // The default stands in only for an absent key; a stored value of another type goes through
    // asInt instead.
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
    // Erasing an absent key writes nothing, unless an earlier change is still unsaved.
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
    // With two nested groups the count goes 2, 1, 0 and only the last end can save. The check for
    // zero covers a Group that outlives reset, which clears the count.
    if (groups_ > 0 && --groups_ == 0 && end == Group::End::Write && unsaved_ && loaded_) save();
}

size_t UserDefault::takeFromPrevious() {
    const std::string previousPath = previousGeneration(path_);
    if (!FileUtils::pathExists(previousPath)) return 0;
    Variant previous = plist::readFile(previousPath, plist::BadValues::SkipRootEntries);
    if (!previous.isMap()) return 0;
    size_t taken = 0;
    for (auto& [key, value] : previous.asMap())
        if (!values_.find(key)) {
            values_.appendUnique(key, std::move(value));
            ++taken;
        }
    if (taken > 0)
        log(LogLevel::Warning, "warning! settings: %zu values taken from %s", taken, previousPath.c_str());
    return taken;
}

bool UserDefault::save() {
    if (!unusable_.empty()) {
        log(LogLevel::Error, "error! settings: not saved: %s", unusable_.c_str());
        unsaved_ = true;
        return false;
    }
    // The file on disk becomes the previous generation only when it is known whole.
    if (fileWhole_) keepPreviousGeneration(path_);
    unsaved_ = !plist::writeFile(path_, values_);
    if (!unsaved_) fileWhole_ = true;
    return !unsaved_;
}

bool UserDefault::flush() {
    ensureLoaded();
    return unsaved_ ? save() : true;
}

}  // namespace engine
