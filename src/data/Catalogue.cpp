/*
 * Loads the list of game modes and their levels, answers lookups on it and updates its progress
 * flags. A writable copy is used while its version stamp is current; otherwise the list is rebuilt
 * from the resource file and the progress moves over. modes_ holds the data and index_ holds
 * positions in it, so the index is rebuilt after each change to the list. Lookups by id use the
 * index when it is well formed and walk the list when it is not. Results are copies, empty when
 * nothing fits, so changing one does not change the list.
 */
#include "data/Catalogue.h"

#include <string>
#include <utility>

#include "data/CatalogueKeys.h"
#include "data/ProgressCarryOver.h"
#include "engine/base/Fail.h"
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

void Catalogue::loadModes(const std::string& fileName) {
    const std::string stamp = engine::UserDefault::getInstance()->getStringForKey(fileName);
    const bool current = CatalogueCopy::bUpdatedForItems(fileName);
    const std::string path = CatalogueCopy::writablePath(fileName);
    if (!current && !engine::FileUtils::pathExists(path))
        engine::log(engine::LogLevel::Info, "file path:%s is not exist!", path.c_str());
    bool salvaged = false;
    VariantVector stored = copy_.read(fileName, salvaged);
    // The copy is taken as it is when its stamp is current, it has content and reading it needed
    // no salvage. A salvaged copy is rebuilt even if its stamp is current.
    if (current && !stored.empty() && !salvaged) {
        setModeList(std::move(stored));
        return;
    }
    VariantVector modes = CatalogueCopy::loadDataFromPlist(fileName);
    // Without levels in the resource file, an old copy is better than an empty list. The stamp is
    // not renewed here, so an outdated copy tries the rebuild again at the next load.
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
        // Progress has to move into modes before the write and the hand-over below, or the saved
        // copy and the list in memory would lack it.
        const CarriedProgress carried = carryOverProgress(stored, modes);
        engine::log(
            engine::LogLevel::Warning,
            "warning! catalogue: rebuilt %s from the resource file of version %s (the copy's stamp was "
            "\"%s\"); carried over %d finished levels and %d bought modes",
            path.c_str(), engine::appVersion().c_str(), stamp.c_str(), carried.finished, carried.bought);
        if (!carried.droppedIds.empty()) {
            std::string ids;
            // The separator goes in front of all but the first id, so 12 and 40 are logged as "12,
            // 40".
            for (const std::string& id : carried.droppedIds)
                ids += (ids.empty() ? "" : ", ") + id;
            engine::log(
                engine::LogLevel::Warning,
                "warning! catalogue: dropped the progress of %zu finished levels that the new catalogue "
                "no longer has: %s",
                carried.droppedIds.size(), ids.c_str());
        }
    }
    // The stamp follows the copy: if the app stops between the two, the next load still sees the
    // old stamp and rebuilds. The list is moved into memory last, because modes cannot be used
    // after that.
    copy_.write(fileName, modes);
    CatalogueCopy::saveUpdatedForItems(fileName);
    setModeList(std::move(modes));
}

bool Catalogue::writeModes(const std::string& fileName, const VariantVector& modes) {
    // Saving the in-memory list (the usual case) borrows it for the write instead of copying 1001 records.
    if (&modes == &modes_) return copy_.write(fileName, modes_);
    VariantVector list = modes;
    return copy_.write(fileName, list);
}

void Catalogue::setModeList(VariantVector modes) {
    modes_ = std::move(modes);
    // Positions from the old index would point into the wrong list, so the rebuild belongs to the
    // replacement and runs on modes_ after the move.
    index_.rebuild(modes_);
}

// ---- Lookups

VariantMap Catalogue::levelAt(const LevelIndex::Position& position) const {
    // Nothing is checked here, so the position must come from index_ as it stands since its last
    // rebuild.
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
    // The number serves the range check, with 0 and 1000 both allowed; the lookups below compare
    // the id as text.
    FAIL_COND_RETURN(number < 0 || number > 1000, GameModeNone, "error! curIndex:%d is wrong!", number);
    if (!index_.wellFormed()) return scanModeById(id);
    const int mode = index_.modeOfId(id);
    // Mode indexes count from 0 and game modes from kFirstGameMode, so index 2 becomes
    // kFirstGameMode + 2. A negative index means that no mode has this id.
    return mode < 0 ? GameModeNone : static_cast<GameMode>(mode + kFirstGameMode);
}

VariantMap Catalogue::getNextLevelMap(int fromIndex) const {
    // The search runs from the given mode to the end and does not wrap: with fromIndex 2, modes 0
    // and 1 are not looked at. A negative index starts at mode 0.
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
    // Neither index is advanced: the level at exactly this place is returned, finished or not.
    return (*levels)[static_cast<size_t>(levelIndex)].asMap();
}

VariantMap Catalogue::getNextLevelMapById(const std::string& id) const {
    if (id.empty()) {
        engine::log(engine::LogLevel::Warning, "waring! curMap is null!");
        return {};
    }
    const int number = Variant(id).asInt();
    // An id of -1 is let through and finds the first level numbered 0 or higher, which gives
    // callers a way to ask for the start.
    if (number <= -2) {
        engine::log(engine::LogLevel::Info, "前面没有valueMap 了!");
        return {};
    }
    if (!index_.wellFormed()) return scanNextById(number);
    // Any higher number will do, so gaps are stepped over: after 41 comes 43 if 42 is not listed.
    // The finished flag's value does not matter.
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
    // Unlike the next level, the previous one must be exactly one lower, so a gap gives an empty
    // map. The number is turned back into plain text: "007" searches for "6", which does not match
    // a stored "06".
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
            // The first match in list order wins, not the lowest number. With ids 5, 9, 7 and
            // number 6, the level with id 9 is returned.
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
    // The walk ends at the first mode that is not a map, whereas the other two scans skip a mode
    // without levels and go on.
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
    // A single "0" makes the mode unfinished. Levels with an empty flag are logged and do not
    // count against it, while an empty map or a mode without levels has already returned false.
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
    // Flags are texts, and anything but "1" reads as false.
    return level[key].asString() == "1";
}

// Sets the flag in the list and in the caller's copy of the level, so the two agree. Nothing is
// saved here; that takes a separate call to writeModes.
bool Catalogue::updatebFinished(VariantMap& level, const std::string& key, bool flag) {
    const std::string id = level.get(LevelKey::kId).asString();
    const char* value = flag ? "1" : "0";
    bool found = false;
    for (Variant& mode : modes_) {
        // A mode is either a map holding its levels under a key or itself the vector of levels;
        // anything else is skipped.
        Variant* levels = mode.isMap() ? mode.asMap().find(ModeKey::kLevels) : &mode;
        if (!levels || !levels->isVector()) continue;
        for (Variant& entry : levels->asVector()) {
            if (!entry.isMap() || entry.asMap().get(LevelKey::kId).asString() != id) continue;
            // The loops go on after a match, so an id listed in several places gets the same value
            // in each.
            entry.asMap().set(key, value);
            found = true;
        }
    }
    // An unknown id returns before the caller's map is touched, so it does not show a flag that
    // the list lacks.
    FAIL_COND_RETURN(!found, false, "error! buyId:%s not found in vecBuyList!", id.c_str());
    level.set(key, value);
    index_.rebuild(modes_);
    return true;
}

bool Catalogue::bBuyed(VariantMap& mode) {
    // A mode without a buy value counts as not bought.
    const std::string value = mode.get(ModeKey::kBuy).asString();
    engine::log(engine::LogLevel::Info, "bBuy:%s", value.c_str());
    return value == "1";
}

}  // namespace game
