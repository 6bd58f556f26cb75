// The level catalogue of GameData: loading with the version stamp, the writable copy, lookups, progress
// flags.
#include <string>
#include <utility>

#include "data/CatalogueKeys.h"
#include "data/GameData.h"
#include "data/ProgressCarryOver.h"
#include "engine/base/Log.h"
#include "engine/platform/AppVersion.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "util/Constant.h"

namespace game {

using engine::Variant;
using engine::VariantMap;
using engine::VariantVector;

// ---- Loading and saving

void GameData::preLoadLocalData() {
    buyList_ = loadDataFromPlist(kAndroidBuyItemsFile);
    // Runs before the journal is opened, because replaceModes() swaps the whole list and would
    // discard passes already marked in it.
    loadModes(kWordsItemsFile);
    // Passes journaled by a run that ended before folding them go into the list just loaded.
    journal_.close();
    openJournal();
}

VariantVector GameData::getVecModes(const std::string& fileName) {
    loadModes(fileName);
    return modes_;
}

// Chooses between the writable copy and the resource file. A current copy with modes is used as it
// is; an outdated one only lends its progress to a fresh list; and if the resource file yields
// nothing, the old copy serves on. Each way ends in replaceModes(), which keeps the index in step.
void GameData::loadModes(const std::string& fileName) {
    const std::string stamp = engine::UserDefault::getInstance()->getStringForKey(fileName);
    const bool current = bUpdatedForItems(fileName);
    const std::string path = writablePath(fileName);
    if (!current && !engine::FileUtils::pathExists(path))
        engine::log("file path:%s is not exist!", path.c_str());
    // Read even when the stamp is outdated, since the player's progress is in it. A copy without
    // modes is moved aside here, before saveItems() below writes to the same path.
    VariantVector stored = readWritableCopy(fileName);
    // The stamp alone is not enough: it lives in the settings, so it can say "current" while the
    // copy itself is missing or empty, and then the list is rebuilt.
    if (current && !stored.empty()) {
        replaceModes(std::move(stored));
        return;
    }
    VariantVector modes = loadDataFromPlist(fileName);
    if (modes.empty() && !stored.empty()) {
        engine::log("error! catalogue: the resource file %s has no levels; the writable copy stays in use",
                    fileName.c_str());
        // The stamp is left as it was, so an outdated copy stays outdated and the next load tries
        // the resource file again.
        replaceModes(std::move(stored));
        return;
    }
    // An outdated copy (or one whose version stamp was lost with the settings) is rebuilt from the resource
    // file, and the player's progress moves over into the new catalogue.
    if (!stored.empty()) {
        // Has to run before saveItems(), so that the list written to disk already holds the old
        // progress.
        const CarriedProgress carried = carryOverProgress(stored, modes);
        engine::log(
            "warning! catalogue: rebuilt %s from the resource file of version %s (the copy's stamp was "
            "\"%s\"); carried over %d finished levels and %d bought modes",
            path.c_str(), engine::appVersion().c_str(), stamp.c_str(), carried.finished, carried.bought);
        if (!carried.droppedIds.empty()) {
            std::string ids;
            for (const std::string& id : carried.droppedIds)
                ids += (ids.empty() ? "" : ", ") + id;
            engine::log(
                "warning! catalogue: dropped the progress of %zu finished levels that the new catalogue "
                "no longer has: %s",
                carried.droppedIds.size(), ids.c_str());
        }
    }
    // The copy is written before its stamp. If the program is killed in between, the next load
    // merely rebuilds once more from a copy that has the progress; the other order could leave an
    // old copy marked as current.
    saveItems(fileName, modes);
    saveUpdatedForItems(fileName);
    // Moved only now: saveItems() took the list by reference, and as it is not modes_ itself,
    // writeModes() worked on a copy and left this one whole.
    replaceModes(std::move(modes));
}

// Tells a missing copy, which is normal, from one that is there but gives no modes. Only the
// second is moved aside, so that the rebuilt copy does not overwrite it; both return an empty
// list.
VariantVector GameData::readWritableCopy(const std::string& fileName) {
    const std::string path = writablePath(fileName);
    const bool present = engine::FileUtils::pathExists(path);
    VariantVector modes = getItems(fileName);
    if (present && modes.empty()) {
        const std::string kept = engine::FileUtils::keepAside(path);
        engine::log(
            "error! catalogue: the writable copy %s cannot be read or holds no modes; kept as %s; the "
            "progress it held is lost and the copy is rebuilt from the resource file",
            path.c_str(), kept.empty() ? "(nothing, it could not be moved)" : kept.c_str());
    }
    return modes;
}

VariantVector GameData::getItems(const std::string& fileName) {
    const std::string path = writablePath(fileName);
    engine::log("full path:%s", path.c_str());
    // No copy before the first save is normal: only the line below tells of it, no reader's warning.
    VariantMap root = engine::FileUtils::pathExists(path)
                          ? engine::FileUtils::getInstance().getValueMapFromFile(path)
                          : VariantMap();
    if (root.empty()) {
        engine::log("get null valueMap!");
        return {};
    }
    logRootEntries(root);
    // find() points into the local root, which is about to be discarded, so the array can be moved
    // out instead of copied.
    Variant* modes = root.find(CatalogueKey::kModes);
    if (!modes || !modes->isVector()) return {};
    return std::move(modes->asVector());
}

// Resource files keep their records under "item", while the writable copy uses "modes", so the two
// readers are not interchangeable. A missing key or a value that is not an array gives an empty
// list.
VariantVector GameData::loadDataFromPlist(const std::string& fileName) {
    VariantMap root = engine::FileUtils::getInstance().getValueMapFromFile(fileName);
    Variant* items = root.find(CatalogueKey::kItems);
    if (!items || !items->isVector()) return {};
    return std::move(items->asVector());
}

void GameData::saveItems(const std::string& fileName, const VariantVector& modes) {
    writeModes(fileName, modes);
}

bool GameData::writeModes(const std::string& fileName, const VariantVector& modes) {
    VariantMap root;
    // Saving the in-memory list (the usual case) borrows it for the write instead of copying 1001 records.
    const bool ownList = &modes == &modes_;
    // With ownList, modes_ is empty from here until it is moved back, and modes names that same
    // object, so neither may be read in between.
    root.appendUnique(CatalogueKey::kModes, ownList ? Variant(std::move(modes_)) : Variant(modes));
    logRootEntries(root);
    const std::string path = writablePath(fileName);
    engine::log("full path:%s", path.c_str());
    // The new copy replaces the old one in one rename, so a crash at any moment leaves a complete catalogue.
    auto& files = engine::FileUtils::getInstance();
    // The second attempt runs only when the first one fails.
    const bool written = files.writeToFile(root, path) || files.writeToFile(root, path);
    // Done whether or not the write succeeded, or a failed save would empty the catalogue in
    // memory. The records come back in the same order, so index_ needs no rebuild.
    if (ownList) modes_ = std::move(root.find(CatalogueKey::kModes)->asVector());
    return written;
}

void GameData::saveGameOfItems(const std::string& fileName) {
    saveItems(fileName, modes_);
}

void GameData::saveSquareItems() {
    saveItems(kSquareItemsFile, modes_);
}

bool GameData::bUpdatedForItems(const std::string& fileName) {
    const std::string stamp = engine::UserDefault::getInstance()->getStringForKey(fileName);
    // An empty stamp counts as outdated. Otherwise the texts are compared: a stamp "1.3" under
    // version "1.4" is outdated, "1.4" is current.
    return !stamp.empty() && stamp >= engine::appVersion();
}

void GameData::saveUpdatedForItems(const std::string& fileName) {
    engine::UserDefault::getInstance()->setStringForKey(fileName, engine::appVersion());
}

void GameData::setModeList(VariantVector modes) {
    replaceModes(std::move(modes));
}

// Swaps the list and rebuilds the index together: index_ holds positions into modes_, and old
// positions could point at the wrong level or past the end of a new list.
void GameData::replaceModes(VariantVector modes) {
    modes_ = std::move(modes);
    index_.rebuild(modes_);
}

void GameData::logRootEntries(const VariantMap& root) {
    for (const auto& [key, value] : root) {
        engine::log("key:%s", key.c_str());
        engine::log("value:%s", value.describe().c_str());
    }
}

std::string GameData::writablePath(const std::string& fileName) const {
    // No separator is added, so the writable path has to end with one.
    return engine::FileUtils::getInstance().getWritablePath() + fileName;
}

// ---- Lookups

VariantMap GameData::levelAt(const LevelIndex::Position& position) const {
    // Nothing is checked here: the position must come from index_ as built for the present modes_,
    // which makes both subscripts and the levels pointer valid.
    const VariantVector* levels = LevelIndex::levelsOf(modes_[static_cast<size_t>(position.mode)]);
    return (*levels)[static_cast<size_t>(position.level)].asMap();
}

VariantMap GameData::getModeMap(int index) {
    if (index < 0 || static_cast<size_t>(index) >= modes_.size()) {
        engine::log("error! mode index:%d is out of range!", index);
        return {};
    }
    // std::as_const selects the const accessors, so the lookup cannot alter the list; the caller
    // gets a copy of the record.
    return std::as_const(modes_)[static_cast<size_t>(index)].asMap();
}

VariantMap GameData::getModeMapByGameMode(GameMode mode) {
    const int index = Constant::getIndexByGameMode(mode);
    // Only a negative index is caught here; one past the end is left to getModeMap().
    if (index < 0) {
        engine::log("error! map is not null!");
        return {};
    }
    return getModeMap(index);
}

GameMode GameData::getModeMapByLevelId(const std::string& id) {
    if (id.empty()) {
        engine::log("waring! curMap is null!");
        return GameModeNone;
    }
    const int number = Variant(id).asInt();
    // The number serves only for this range check; the search itself uses the text. An id "007"
    // passes as 7 but matches only a level whose id is written that way.
    if (number < 0 || number > 1000) {
        engine::log("error! curIndex:%d is wrong!", number);
        return GameModeNone;
    }
    if (!index_.wellFormed()) return scanModeById(id);
    const int mode = index_.modeOfId(id);
    // Turns a list index into a mode value: with kFirstGameMode at 7, index 0 gives 7 and index 2
    // gives 9.
    return mode < 0 ? GameModeNone : static_cast<GameMode>(mode + kFirstGameMode);
}

VariantMap GameData::getNextLevelMap(int fromIndex) {
    // A negative fromIndex starts at the first mode; one at or beyond the list's size skips the
    // loop and returns an empty map.
    for (size_t m = fromIndex > 0 ? static_cast<size_t>(fromIndex) : 0; m < modes_.size(); ++m) {
        const VariantVector* levels = LevelIndex::levelsOf(modes_[m]);
        if (!levels) {
            engine::log("type:%d", static_cast<int>(modes_[m].getType()));
            continue;
        }
        // Only the exact text "0" counts as unfinished, so a level with no flag is passed over.
        for (const Variant& level : *levels)
            if (level.asMap().get(LevelKey::kFinished).asString() == "0") return level.asMap();
    }
    return {};
}

VariantMap GameData::getNextLevelMapAtIndex(int modeIndex, int levelIndex) {
    if (modeIndex < 0 || static_cast<size_t>(modeIndex) >= modes_.size()) return {};
    const VariantVector* levels = LevelIndex::levelsOf(modes_[static_cast<size_t>(modeIndex)]);
    if (!levels || levelIndex < 0 || static_cast<size_t>(levelIndex) >= levels->size()) {
        engine::log("error! level index:%d is out of range!", levelIndex);
        return {};
    }
    return (*levels)[static_cast<size_t>(levelIndex)].asMap();
}

VariantMap GameData::getNextLevelMapById(const std::string& id) {
    if (id.empty()) {
        engine::log("waring! curMap is null!");
        return {};
    }
    const int number = Variant(id).asInt();
    // -1 is let through on purpose of the search: the first number above it is 0, so "-1" leads to
    // the first level. Likewise "41" leads to 42, whichever mode holds it.
    if (number <= -2) {
        engine::log("前面没有valueMap 了!");
        return {};
    }
    if (!index_.wellFormed()) return scanNextById(number);
    const auto position = index_.firstAbove(number);
    return position ? levelAt(*position) : VariantMap();
}

VariantMap GameData::getPreLevelMap(const std::string& id) {
    if (id.empty()) {
        engine::log("waring! curMap is null!");
        return {};
    }
    const int number = Variant(id).asInt();
    // Level "0" has no predecessor, so the smallest id that gets further is "1", which looks for
    // "0".
    if (number <= 0) {
        engine::log("前面没有valueMap 了!");
        return {};
    }
    // to_string writes the number without leading zeros, and scanPreById() compares text, so "10"
    // looks for exactly "9".
    if (!index_.wellFormed()) return scanPreById(std::to_string(number - 1));
    const auto position = index_.firstWithPlainId(number - 1);
    return position ? levelAt(*position) : VariantMap();
}

VariantMap GameData::scanNextById(int number) {
    for (const Variant& mode : modes_) {
        const VariantVector* levels = LevelIndex::levelsOf(mode);
        if (!levels) {
            engine::log("type:%d", static_cast<int>(mode.getType()));
            continue;
        }
        for (const Variant& entry : *levels) {
            const VariantMap& level = entry.asMap();
            const std::string levelId = level.get(LevelKey::kId).asString();
            if (levelId.empty() || level.get(LevelKey::kFinished).asString().empty()) {
                engine::log("waring! valuempa idx is null");
                continue;
            }
            // Returns the first larger id in list order, not the smallest: for ids 3, 9, 5 and
            // number 4 the result is 9.
            if (Variant(levelId).asInt() > number) return level;
        }
    }
    return {};
}

VariantMap GameData::scanPreById(const std::string& id) {
    for (const Variant& mode : modes_) {
        const VariantVector* levels = LevelIndex::levelsOf(mode);
        if (!levels) {
            engine::log("type:%d", static_cast<int>(mode.getType()));
            continue;
        }
        for (const Variant& entry : *levels) {
            const std::string levelId = entry.asMap().get(LevelKey::kId).asString();
            if (levelId.empty()) {
                engine::log("waring! valuempa idx is null");
                continue;
            }
            if (levelId == id) return entry.asMap();
        }
    }
    return {};
}

GameMode GameData::scanModeById(const std::string& id) {
    const VariantVector& modes = modes_;
    // The walk ends at the first entry that is not a map, whereas the two scans above log such an
    // entry and go on.
    for (size_t m = 0; m < modes.size() && modes[m].isMap(); ++m) {
        for (const Variant& entry : modes[m].asMap().get(ModeKey::kLevels).asVector()) {
            const std::string levelId = entry.asMap().get(LevelKey::kId).asString();
            if (levelId.empty()) {
                engine::log("waring! valuempa idx is null");
                continue;
            }
            if (levelId == id) return static_cast<GameMode>(static_cast<int>(m) + kFirstGameMode);
        }
    }
    return GameModeNone;
}

// An empty map or level list is not finished. Otherwise one "0" decides against it, while levels
// without a flag are logged and have no say.
bool GameData::gameModeFinished(VariantMap& modeMap) {
    if (modeMap.empty()) return false;
    const VariantVector& levels = modeMap.get(ModeKey::kLevels).asVector();
    if (levels.empty()) return false;
    for (const Variant& level : levels) {
        const std::string finished = level.asMap().get(LevelKey::kFinished).asString();
        if (finished.empty()) {
            engine::log("waring! valuempa idx is null");
            continue;
        }
        if (finished == "0") return false;
    }
    return true;
}

// ---- Progress flags

bool GameData::bExcute(VariantMap& level, const std::string& key) {
    return level[key].asString() == "1";
}

bool GameData::updatebFinished(VariantMap& level, const std::string& key, bool flag) {
    const std::string id = level.get(LevelKey::kId).asString();
    const char* value = flag ? "1" : "0";
    bool found = false;
    // The walk does not stop at the first match, so duplicates of an id all get the same value.
    for (Variant& mode : modes_) {
        // A mode may be a record with a "levels" array or the bare array itself; the check below
        // drops everything else.
        Variant* levels = mode.isMap() ? mode.asMap().find(ModeKey::kLevels) : &mode;
        if (!levels || !levels->isVector()) continue;
        for (Variant& entry : levels->asVector()) {
            if (!entry.isMap() || entry.asMap().get(LevelKey::kId).asString() != id) continue;
            entry.asMap().set(key, value);
            found = true;
        }
    }
    // Without a match the caller's level stays unchanged too, so it cannot differ from the list.
    if (!found) {
        engine::log("error! buyId:%s not found in vecBuyList!", id.c_str());
        return false;
    }
    level.set(key, value);
    // key may name any field, including the id that the index is built from, so the index is
    // renewed after every change.
    index_.rebuild(modes_);
    return true;
}

bool GameData::bBuyed(VariantMap& mode) {
    // get() leaves the record as it is when the key is missing, unlike the subscript in bExcute(),
    // which adds it.
    const std::string value = mode.get(ModeKey::kBuy).asString();
    engine::log("bBuy:%s", value.c_str());
    return value == "1";
}

}  // namespace game
