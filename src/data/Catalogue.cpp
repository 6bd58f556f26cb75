#include "data/Catalogue.h"

#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "data/CatalogueKeys.h"
#include "data/Counters.h"
#include "data/ProgressCarryOver.h"
#include "engine/base/Fail.h"
#include "engine/base/Log.h"
#include "engine/platform/AppVersion.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/PropertyList.h"
#include "engine/storage/UserDefault.h"
#include "util/Constant.h"

namespace game {

using engine::Variant;
using engine::VariantMap;
using engine::VariantVector;

// ---- Loading and saving

void Catalogue::loadModes(const std::string& fileName) {
    const std::string stamp = engine::UserDefault::getInstance()->getStringForKey(fileName);
    const bool current = bUpdatedForItems(fileName);
    const std::string path = writablePath(fileName);
    if (!current && !engine::FileUtils::pathExists(path))
        engine::log(engine::LogLevel::Info, "file path:%s is not exist!", path.c_str());
    bool salvaged = false;
    VariantVector stored = readWritableCopy(fileName, salvaged);
    if (current && !stored.empty() && !salvaged) {
        setModeList(std::move(stored));
        return;
    }
    VariantVector modes = loadDataFromPlist(fileName);
    if (modes.empty() && !stored.empty()) {
        engine::log(engine::LogLevel::Error,
                    "error! catalogue: the resource file %s has no levels; the writable copy stays in use",
                    fileName.c_str());
        setModeList(std::move(stored));
        return;
    }
    // An outdated copy (or one whose version stamp was lost with the settings) is rebuilt from the resource
    // file, and the player's progress moves over into the new catalogue.
    if (!stored.empty()) {
        const CarriedProgress carried = carryOverProgress(stored, modes);
        engine::log(
            engine::LogLevel::Warning,
            "warning! catalogue: rebuilt %s from the resource file of version %s (the copy's stamp was "
            "\"%s\"); carried over %d finished levels and %d bought modes",
            path.c_str(), engine::appVersion().c_str(), stamp.c_str(), carried.finished, carried.bought);
        if (!carried.droppedIds.empty()) {
            std::string ids;
            for (const std::string& id : carried.droppedIds)
                ids += (ids.empty() ? "" : ", ") + id;
            engine::log(
                engine::LogLevel::Warning,
                "warning! catalogue: dropped the progress of %zu finished levels that the new catalogue "
                "no longer has: %s",
                carried.droppedIds.size(), ids.c_str());
        }
    }
    writeModes(fileName, modes);
    saveUpdatedForItems(fileName);
    setModeList(std::move(modes));
}

VariantVector Catalogue::readWritableCopy(const std::string& fileName, bool& salvaged) {
    salvaged = false;
    const std::string path = writablePath(fileName);
    const bool present = engine::FileUtils::pathExists(path);
    // A copy the program may not read is not damaged: it is left as it is, and nothing is written over it.
    if (present && ::access(path.c_str(), R_OK) != 0 && errno == EACCES) {
        unusableCopies_.insert(fileName);
        engine::log(
            engine::LogLevel::Error,
            "error! catalogue: %s: no permission to read it; it is left as it is and no progress is saved",
            path.c_str());
        return {};
    }
    VariantVector modes = getItems(fileName);
    if (!present || !modes.empty()) {
        if (present) wholeCopies_.insert(fileName);
        return modes;
    }
    // The levels the damage did not touch, and the previous generation of the copy for the rest; the
    // progress of both is carried into a fresh list by the caller.
    size_t lost = 0;
    engine::Variant damaged = engine::plist::salvageFile(path, lost);
    engine::Variant previous = engine::plist::readFile(engine::previousGeneration(path));
    // Mode by mode (a bought mode is known by its place), the levels of both.
    VariantVector sources;
    for (const engine::Variant* source : {&previous, &damaged}) {
        const engine::Variant* list = source->isMap() ? source->asMap().find(CatalogueKey::kModes) : nullptr;
        // A flipped bit in the root's key leaves the list under another name, the root's only array.
        if (!list && source->isMap())
            for (const auto& [key, value] : source->asMap())
                if (value.isVector()) list = &value;
        if (!list || !list->isVector()) continue;
        const VariantVector& modes = list->asVector();
        if (sources.size() < modes.size()) sources.resize(modes.size(), Variant(VariantMap{}));
        for (size_t index = 0; index < modes.size(); ++index) {
            if (!modes[index].isMap()) continue;
            const VariantMap& mode = modes[index].asMap();
            VariantMap& merged = sources[index].asMap();
            if (mode.get(ModeKey::kBuy).asString() == "1") merged.set(ModeKey::kBuy, "1");
            const engine::Variant* levels = mode.find(ModeKey::kLevels);
            if (!levels || !levels->isVector()) continue;
            engine::Variant& into = merged[ModeKey::kLevels];
            if (!into.isVector()) into = Variant(VariantVector{});
            for (const Variant& level : levels->asVector())
                into.asVector().push_back(level);
        }
    }
    const std::string kept = engine::FileUtils::keepAside(path);
    engine::log(
        engine::LogLevel::Error,
        "error! catalogue: the writable copy %s cannot be read as a whole; kept as %s; the progress of what "
        "could be read of it (%zu entries lost) and of %s is carried into a copy rebuilt from the resource "
        "file",
        path.c_str(), kept.empty() ? "(nothing, it could not be moved)" : kept.c_str(), lost,
        previous.isMap() ? "its previous generation" : "no previous generation");
    salvaged = true;
    return sources;
}

VariantVector Catalogue::getItems(const std::string& fileName) {
    const std::string path = writablePath(fileName);
    engine::log(engine::LogLevel::Info, "full path:%s", path.c_str());
    // No copy before the first save is normal: only the line below tells of it, no reader's warning.
    VariantMap root = engine::FileUtils::pathExists(path)
                          ? engine::FileUtils::getInstance().getValueMapFromFile(path)
                          : VariantMap();
    if (root.empty()) {
        engine::log(engine::LogLevel::Info, "get null valueMap!");
        return {};
    }
    logRootEntries(root);
    Variant* modes = root.find(CatalogueKey::kModes);
    if (!modes || !modes->isVector()) return {};
    if (fileName == kWordsItemsFile) {
        const Variant* folded = root.find(CatalogueKey::kPassesFolded);
        foldedInCopy_ = folded && folded->getType() == Variant::Type::Integer && folded->asInt64() >= 0 &&
                                folded->asInt64() <= Counters::kMax
                            ? folded->asInt()
                            : -1;
    }
    return std::move(modes->asVector());
}

VariantVector Catalogue::loadDataFromPlist(const std::string& fileName) {
    VariantMap root = engine::FileUtils::getInstance().getValueMapFromFile(fileName);
    Variant* items = root.find(CatalogueKey::kItems);
    if (!items || !items->isVector()) return {};
    return std::move(items->asVector());
}

bool Catalogue::writeModes(const std::string& fileName, const VariantVector& modes) {
    VariantMap root;
    // Saving the in-memory list (the usual case) borrows it for the write instead of copying 1001 records.
    const bool ownList = &modes == &modes_;
    root.appendUnique(CatalogueKey::kModes, ownList ? Variant(std::move(modes_)) : Variant(modes));
    if (fileName == kWordsItemsFile && foldedInCopy_ >= 0)
        root.appendUnique(CatalogueKey::kPassesFolded, foldedInCopy_);
    logRootEntries(root);
    const std::string path = writablePath(fileName);
    engine::log(engine::LogLevel::Info, "full path:%s", path.c_str());
    // The new copy replaces the old one in one rename, so a crash at any moment leaves a complete catalogue.
    auto& files = engine::FileUtils::getInstance();
    if (unusableCopies_.count(fileName)) {
        engine::log(engine::LogLevel::Error,
                    "error! catalogue: %s not saved: no permission to read the copy there", path.c_str());
        if (ownList) modes_ = std::move(root.find(CatalogueKey::kModes)->asVector());
        return false;
    }
    // The copy on disk becomes the previous generation only when it is known whole.
    if (wholeCopies_.count(fileName)) engine::keepPreviousGeneration(path);
    const bool written = files.writeToFile(root, path) || files.writeToFile(root, path);
    if (written) wholeCopies_.insert(fileName);
    if (ownList) modes_ = std::move(root.find(CatalogueKey::kModes)->asVector());
    return written;
}

bool Catalogue::bUpdatedForItems(const std::string& fileName) {
    const std::string stamp = engine::UserDefault::getInstance()->getStringForKey(fileName);
    return !stamp.empty() && stamp >= engine::appVersion();
}

void Catalogue::saveUpdatedForItems(const std::string& fileName) {
    engine::UserDefault::getInstance()->setStringForKey(fileName, engine::appVersion());
}

void Catalogue::setModeList(VariantVector modes) {
    modes_ = std::move(modes);
    index_.rebuild(modes_);
}

void Catalogue::logRootEntries(const VariantMap& root) {
    for (const auto& [key, value] : root) {
        engine::log(engine::LogLevel::Info, "key:%s", key.c_str());
        engine::log(engine::LogLevel::Info, "value:%s", value.describe().c_str());
    }
}

std::string Catalogue::writablePath(const std::string& fileName) {
    return engine::FileUtils::getInstance().getWritablePath() + fileName;
}

// ---- Lookups

VariantMap Catalogue::levelAt(const LevelIndex::Position& position) const {
    const VariantVector* levels = LevelIndex::levelsOf(modes_[static_cast<size_t>(position.mode)]);
    return (*levels)[static_cast<size_t>(position.level)].asMap();
}

VariantMap Catalogue::getModeMap(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= modes_.size()) {
        engine::log(engine::LogLevel::Error, "error! mode index:%d is out of range!", index);
        return {};
    }
    return std::as_const(modes_)[static_cast<size_t>(index)].asMap();
}

VariantMap Catalogue::getModeMapByGameMode(GameMode mode) const {
    const int index = Constant::getIndexByGameMode(mode);
    if (index < 0) {
        engine::log(engine::LogLevel::Error, "error! map is not null!");
        return {};
    }
    return getModeMap(index);
}

GameMode Catalogue::getModeMapByLevelId(const std::string& id) const {
    WARN_COND_RETURN(id.empty(), GameModeNone, "waring! curMap is null!");
    const int number = Variant(id).asInt();
    FAIL_COND_RETURN(number < 0 || number > 1000, GameModeNone, "error! curIndex:%d is wrong!", number);
    if (!index_.wellFormed()) return scanModeById(id);
    const int mode = index_.modeOfId(id);
    return mode < 0 ? GameModeNone : static_cast<GameMode>(mode + kFirstGameMode);
}

VariantMap Catalogue::getNextLevelMap(int fromIndex) const {
    for (size_t m = fromIndex > 0 ? static_cast<size_t>(fromIndex) : 0; m < modes_.size(); ++m) {
        const VariantVector* levels = LevelIndex::levelsOf(modes_[m]);
        if (!levels) {
            engine::log(engine::LogLevel::Info, "type:%d", static_cast<int>(modes_[m].getType()));
            continue;
        }
        for (const Variant& level : *levels)
            if (level.asMap().get(LevelKey::kFinished).asString() == "0") return level.asMap();
    }
    return {};
}

VariantMap Catalogue::getNextLevelMapAtIndex(int modeIndex, int levelIndex) const {
    if (modeIndex < 0 || static_cast<size_t>(modeIndex) >= modes_.size()) return {};
    const VariantVector* levels = LevelIndex::levelsOf(modes_[static_cast<size_t>(modeIndex)]);
    if (!levels || levelIndex < 0 || static_cast<size_t>(levelIndex) >= levels->size()) {
        engine::log(engine::LogLevel::Error, "error! level index:%d is out of range!", levelIndex);
        return {};
    }
    return (*levels)[static_cast<size_t>(levelIndex)].asMap();
}

VariantMap Catalogue::getNextLevelMapById(const std::string& id) const {
    if (id.empty()) {
        engine::log(engine::LogLevel::Warning, "waring! curMap is null!");
        return {};
    }
    const int number = Variant(id).asInt();
    if (number <= -2) {
        engine::log(engine::LogLevel::Info, "前面没有valueMap 了!");
        return {};
    }
    if (!index_.wellFormed()) return scanNextById(number);
    const auto position = index_.firstAbove(number);
    return position ? levelAt(*position) : VariantMap();
}

VariantMap Catalogue::getPreLevelMap(const std::string& id) const {
    if (id.empty()) {
        engine::log(engine::LogLevel::Warning, "waring! curMap is null!");
        return {};
    }
    const int number = Variant(id).asInt();
    if (number <= 0) {
        engine::log(engine::LogLevel::Info, "前面没有valueMap 了!");
        return {};
    }
    if (!index_.wellFormed()) return scanPreById(std::to_string(number - 1));
    const auto position = index_.firstWithPlainId(number - 1);
    return position ? levelAt(*position) : VariantMap();
}

VariantMap Catalogue::scanNextById(int number) const {
    for (const Variant& mode : modes_) {
        const VariantVector* levels = LevelIndex::levelsOf(mode);
        if (!levels) {
            engine::log(engine::LogLevel::Info, "type:%d", static_cast<int>(mode.getType()));
            continue;
        }
        for (const Variant& entry : *levels) {
            const VariantMap& level = entry.asMap();
            const std::string levelId = level.get(LevelKey::kId).asString();
            if (levelId.empty() || level.get(LevelKey::kFinished).asString().empty()) {
                engine::log(engine::LogLevel::Warning, "waring! valuempa idx is null");
                continue;
            }
            if (Variant(levelId).asInt() > number) return level;
        }
    }
    return {};
}

VariantMap Catalogue::scanPreById(const std::string& id) const {
    for (const Variant& mode : modes_) {
        const VariantVector* levels = LevelIndex::levelsOf(mode);
        if (!levels) {
            engine::log(engine::LogLevel::Info, "type:%d", static_cast<int>(mode.getType()));
            continue;
        }
        for (const Variant& entry : *levels) {
            const std::string levelId = entry.asMap().get(LevelKey::kId).asString();
            if (levelId.empty()) {
                engine::log(engine::LogLevel::Warning, "waring! valuempa idx is null");
                continue;
            }
            if (levelId == id) return entry.asMap();
        }
    }
    return {};
}

GameMode Catalogue::scanModeById(const std::string& id) const {
    const VariantVector& modes = modes_;
    for (size_t m = 0; m < modes.size() && modes[m].isMap(); ++m) {
        for (const Variant& entry : modes[m].asMap().get(ModeKey::kLevels).asVector()) {
            const std::string levelId = entry.asMap().get(LevelKey::kId).asString();
            if (levelId.empty()) {
                engine::log(engine::LogLevel::Warning, "waring! valuempa idx is null");
                continue;
            }
            if (levelId == id) return static_cast<GameMode>(static_cast<int>(m) + kFirstGameMode);
        }
    }
    return GameModeNone;
}

bool Catalogue::gameModeFinished(VariantMap& modeMap) {
    if (modeMap.empty()) return false;
    const VariantVector& levels = modeMap.get(ModeKey::kLevels).asVector();
    if (levels.empty()) return false;
    for (const Variant& level : levels) {
        const std::string finished = level.asMap().get(LevelKey::kFinished).asString();
        if (finished.empty()) {
            engine::log(engine::LogLevel::Warning, "waring! valuempa idx is null");
            continue;
        }
        if (finished == "0") return false;
    }
    return true;
}

// ---- Progress flags

bool Catalogue::bExcute(VariantMap& level, const std::string& key) {
    return level[key].asString() == "1";
}

bool Catalogue::updatebFinished(VariantMap& level, const std::string& key, bool flag) {
    const std::string id = level.get(LevelKey::kId).asString();
    const char* value = flag ? "1" : "0";
    bool found = false;
    for (Variant& mode : modes_) {
        Variant* levels = mode.isMap() ? mode.asMap().find(ModeKey::kLevels) : &mode;
        if (!levels || !levels->isVector()) continue;
        for (Variant& entry : levels->asVector()) {
            if (!entry.isMap() || entry.asMap().get(LevelKey::kId).asString() != id) continue;
            entry.asMap().set(key, value);
            found = true;
        }
    }
    FAIL_COND_RETURN(!found, false, "error! buyId:%s not found in vecBuyList!", id.c_str());
    level.set(key, value);
    index_.rebuild(modes_);
    return true;
}

bool Catalogue::bBuyed(VariantMap& mode) {
    const std::string value = mode.get(ModeKey::kBuy).asString();
    engine::log(engine::LogLevel::Info, "bBuy:%s", value.c_str());
    return value == "1";
}

}  // namespace game
