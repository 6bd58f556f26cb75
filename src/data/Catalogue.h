#pragma once

#include <string>

#include "data/CatalogueCopy.h"
#include "data/LevelIndex.h"
#include "engine/base/Variant.h"
#include "util/GameMode.h"

namespace game {

// The list of game modes with their levels and the player's progress in it, in memory: which file it comes
// from (the resource file or the writable copy, with the progress carried over), its lookups by index and
// id, and its progress flags.
class Catalogue {
public:
    // ---- Loading and saving

    // The mode list from the writable copy, rebuilding the copy from the resource file when it is outdated
    // or unusable (the progress of the old copy carried over); it becomes the in-memory list.
    void loadModes(const std::string& fileName);
    // Writes {"modes": modes} to the writable copy (see CatalogueCopy::write).
    bool writeModes(const std::string& fileName, const engine::VariantVector& modes);
    // writeModes of the in-memory list.
    bool writeList(const std::string& fileName) { return writeModes(fileName, modes_); }
    // The files behind the list.
    CatalogueCopy& copy() { return copy_; }

    // The in-memory mode list, and its replacement.
    const engine::VariantVector& getModeList() const { return modes_; }
    void setModeList(engine::VariantVector modes);

    // ---- Lookups; each returns a copy, an empty map when nothing was found.

    engine::VariantMap getModeMap(int index) const;
    engine::VariantMap getModeMapByGameMode(GameMode mode) const;
    // The mode (list index + 7) holding the level with exactly this id; GameModeNone when none does.
    GameMode getModeMapByLevelId(const std::string& id) const;
    // The first unfinished level from mode fromIndex on.
    engine::VariantMap getNextLevelMap(int fromIndex) const;
    engine::VariantMap getNextLevelMapAtIndex(int modeIndex, int levelIndex) const;
    // The level after the one with this id, across mode boundaries.
    engine::VariantMap getNextLevelMapById(const std::string& id) const;
    // The level whose id is one less.
    engine::VariantMap getPreLevelMap(const std::string& id) const;
    static bool gameModeFinished(engine::VariantMap& modeMap);
    const std::string& getDefaultDirectory() const { return defaultDirectory_; }
    void setDefaultDirectory(const std::string& directory) { defaultDirectory_ = directory; }

    // ---- Progress flags

    // The record's value under key is "1" (a missing key is added, empty).
    static bool bExcute(engine::VariantMap& level, const std::string& key);
    // Sets key to "1" or "0" in every catalogue level with level's id, and then in level; memory only.
    bool updatebFinished(engine::VariantMap& level, const std::string& key, bool flag);
    // The mode record's "bBuy" is "1"; logs the value.
    static bool bBuyed(engine::VariantMap& mode);

private:
    engine::VariantMap levelAt(const LevelIndex::Position& position) const;
    // The walks in catalogue order, for lists the index cannot answer exactly.
    engine::VariantMap scanNextById(int number) const;
    engine::VariantMap scanPreById(const std::string& id) const;
    GameMode scanModeById(const std::string& id) const;

    engine::VariantVector modes_;
    LevelIndex index_;
    std::string defaultDirectory_;
    CatalogueCopy copy_;
};

}  // namespace game
