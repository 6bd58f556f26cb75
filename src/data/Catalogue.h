#pragma once

#include <set>
#include <string>

#include "data/LevelIndex.h"
#include "engine/base/Variant.h"
#include "util/GameMode.h"

namespace game {

// The level catalogue: resource file, name of its writable copy and key of its version stamp.
constexpr const char* kWordsItemsFile = "WordsItems.plist";
constexpr const char* kSquareItemsFile = "squareItems.plist";

// The list of game modes with their levels and the player's progress in it: read from the resource file and
// its writable copy (rebuilt, with the progress carried over, when outdated or damaged), saved crash-safely,
// looked up by index and id.
class Catalogue {
public:
    // The "item" array of the resource file, found through the search paths.
    static engine::VariantVector loadDataFromPlist(const std::string& fileName);

    // ---- Loading and saving

    // The mode list from the writable copy, rebuilding the copy from the resource file when it is outdated
    // or unusable; it becomes the in-memory list.
    void loadModes(const std::string& fileName);
    // The "modes" of the writable copy; empty when it is missing, damaged or has none.
    engine::VariantVector getItems(const std::string& fileName);
    // Writes {"modes": modes} to the writable copy, crash-safely, trying once more on failure; true when one
    // write succeeded.
    bool writeModes(const std::string& fileName, const engine::VariantVector& modes);
    // writeModes of the in-memory list.
    bool writeList(const std::string& fileName) { return writeModes(fileName, modes_); }
    // The writable copy was written by this version or a later one (text comparison of version stamps).
    static bool bUpdatedForItems(const std::string& fileName);
    static void saveUpdatedForItems(const std::string& fileName);

    // The number of the last pass the copy of "WordsItems.plist" includes: read with it, written with it; -1
    // when it has none.
    int foldedInCopy() const { return foldedInCopy_; }
    void setFoldedInCopy(int seq) { foldedInCopy_ = seq; }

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
    // The writable copy's mode list. A copy that does not read as a whole is moved aside, and what could be
    // read of it and of its previous generation comes back with salvaged set: progress to carry into a list
    // rebuilt from the resource file, not a list to use. A copy without read permission is left alone and
    // never written.
    engine::VariantVector readWritableCopy(const std::string& fileName, bool& salvaged);
    static void logRootEntries(const engine::VariantMap& root);
    static std::string writablePath(const std::string& fileName);
    engine::VariantMap levelAt(const LevelIndex::Position& position) const;
    // The walks in catalogue order, for lists the index cannot answer exactly.
    engine::VariantMap scanNextById(int number) const;
    engine::VariantMap scanPreById(const std::string& id) const;
    GameMode scanModeById(const std::string& id) const;

    engine::VariantVector modes_;
    LevelIndex index_;
    std::string defaultDirectory_;
    // Writable copies read whole or written by this run (they may become the previous generation), and
    // copies this run may not read (never written over).
    std::set<std::string> wholeCopies_;
    std::set<std::string> unusableCopies_;
    int foldedInCopy_ = -1;
};

}  // namespace game
