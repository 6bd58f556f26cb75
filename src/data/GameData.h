#pragma once

#include <set>
#include <string>

#include "data/IdiomNotebook.h"
#include "data/IdiomNotes.h"
#include "data/LevelIndex.h"
#include "data/PassJournal.h"
#include "data/TraditionalIdioms.h"
#include "engine/base/Variant.h"
#include "util/GameMode.h"

namespace game {

// The leaderboard the best score goes to.
constexpr const char* kLeaderboardId = "com.tanglefox.words.paihangbang";
// The level catalogue: resource file, name of its writable copy and key of its version stamp.
constexpr const char* kWordsItemsFile = "WordsItems.plist";
constexpr const char* kSquareItemsFile = "squareItems.plist";
// The shop list kept in memory to price finished purchases.
constexpr const char* kAndroidBuyItemsFile = "buyItems-android.plist";

// The game's data store: persisted switches and counters in the settings store, the level catalogue with the
// player's progress (resource file plus a writable copy), and the shop list. Main thread only.
class GameData {
public:
    // Created on first use, which runs init().
    static GameData* getInstance();
    // Drops the singleton; the next getInstance() builds a fresh one against the current writable directory
    // and settings store. For tests and for a driver that switches data directories.
    static void destroyInstance();

    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    // ---- Settings and counters

    void init();
    // Every change of the coin balance goes through here; a rise posts "kStarsAddEvent".
    void setStars(int n);
    bool isCoinsEnough(int n) const { return stars >= n; }
    // Negative scores become 0; also offers the score as the best one.
    void setCurScore(int s);
    // Saves and submits s to the leaderboard when it beats the stored best and is at most 100000.
    void setHistoryScore(int s);
    void saveHighestScore();
    int getHistoryScore();
    int getLeadGameTimes();
    void saveLeadTime(int n);
    bool bSoundOn();
    void saveSoundOff(bool off);
    bool bMusicOn();
    void saveMusicOff(bool off);
    bool bSoundAllOn();
    // The daily prize was already taken today (or on a later date, when the clock was set back).
    bool bPlayForEveryDay();
    void savePlayForVeryDay();
    // Marks today's prize taken and credits its coins, in one write of the settings file.
    void takeDailyPrize(int coins);
    // Fewer than five rewarded videos were started today.
    bool bLookAdsForResume();
    void saveLookAdsForResume();
    // A rewarded video ended; watched credits coins. Posts "kLookAdsCallBackEvent" with 1 or 0 (0 also for
    // a reward out of range, which credits nothing).
    void viewAdsCallBack(bool watched, int coins);
    // Coins from outside (a video, a purchase) lie between 0 and kMaxCoinsPerReward; otherwise one "error!"
    // line and false.
    static bool isRewardInRange(int coins);
    static constexpr int kMaxCoinsPerReward = 100000;
    // Every stored counter (coins, scores, the guide count) lies between 0 and this, so that no sum of a
    // counter and a reward overflows.
    static constexpr int kMaxCounter = PassJournal::kMaxValue;

    int curScore = 0;
    int stars = 0;

    // ---- Level catalogue

    // The shop list, then the mode list of "WordsItems.plist".
    void preLoadLocalData();
    // The mode list, rebuilding the writable copy from the resource file when it is outdated or unusable;
    // it also becomes the in-memory list.
    engine::VariantVector getVecModes(const std::string& fileName);
    // The "modes" of the writable copy; empty when it is missing, damaged or has none.
    engine::VariantVector getItems(const std::string& fileName);
    // The "item" array of the resource file, found through the search paths.
    engine::VariantVector loadDataFromPlist(const std::string& fileName);
    // Writes {"modes": modes} to the writable copy, crash-safely; a failed write is tried once more.
    void saveItems(const std::string& fileName, const engine::VariantVector& modes);
    void saveGameOfItems(const std::string& fileName);
    void saveSquareItems();
    // The writable copy was written by this version or a later one (text comparison of version stamps).
    bool bUpdatedForItems(const std::string& fileName);
    void saveUpdatedForItems(const std::string& fileName);

    // The in-memory mode list, and its replacement (the pause menu's mode purchase).
    const engine::VariantVector& getModeList() const { return modes_; }
    void setModeList(engine::VariantVector modes);

    // Lookups; each returns a copy, an empty map when nothing was found.
    engine::VariantMap getModeMap(int index);
    engine::VariantMap getModeMapByGameMode(GameMode mode);
    // The mode (list index + 7) holding the level with exactly this id; GameModeNone when none does.
    GameMode getModeMapByLevelId(const std::string& id);
    // The first unfinished level from mode fromIndex on.
    engine::VariantMap getNextLevelMap(int fromIndex);
    engine::VariantMap getNextLevelMapAtIndex(int modeIndex, int levelIndex);
    // The level after the one with this id, across mode boundaries.
    engine::VariantMap getNextLevelMapById(const std::string& id);
    // The level whose id is one less.
    engine::VariantMap getPreLevelMap(const std::string& id);
    bool gameModeFinished(engine::VariantMap& modeMap);
    std::string getDefaultDirectory() const { return defaultDirectory_; }
    void setDefaultDirectory(const std::string& directory) { defaultDirectory_ = directory; }

    // Progress flags.
    bool bExcute(engine::VariantMap& level, const std::string& key);
    // Sets key to "1" or "0" in every catalogue level with level's id, and then in level; memory only.
    bool updatebFinished(engine::VariantMap& level, const std::string& key, bool flag);
    bool bBuyed(engine::VariantMap& mode);

    // ---- Passes

    // A listed level was passed: sets the guide count one higher and, when credited, marks the level finished
    // (in the catalogue and in level) and adds points to the score, all as one record of the pass journal
    // flushed to disk once. The catalogue copy and the settings file take it at the next foldPasses(); until
    // then the journal is what keeps it.
    void recordPass(engine::VariantMap& level, bool credited, int points);
    // Writes the journaled passes into the settings file, then into the catalogue copy, then empties the
    // journal; nothing when the journal is empty and no earlier save failed. For quiet moments: start-up,
    // leaving the game screen for a menu, going to the background, closing.
    void foldPasses();
    // foldPasses() once the journal holds kPassesPerFold passes (when the game screen is left for the next
    // level, so that a long session keeps its journal short).
    void foldPassesIfDue();
    static constexpr int kPassesPerFold = 16;

    // ---- Shop list

    const engine::VariantVector& getBuyList() const { return buyList_; }
    int coinsByIdentifier(std::string& identifier);
    engine::VariantMap mapByIndentifier(const std::string& identifier);

    // ---- Idiom notes

    // The notes of "IdiomNotes.plist", read on the first call (only the result screens' cards need them).
    const IdiomNotes& getIdiomNotes();

    // ---- Idioms as shown

    // The Traditional forms of "IdiomsTraditional.plist", read on the first call.
    const TraditionalIdioms& getTraditionalIdioms();
    // A catalogue idiom as the player reads it: its Traditional form when the texts are in Traditional
    // characters, else the idiom itself (also for an idiom the table lacks).
    std::string shownIdiom(const std::string& idiom);
    // The catalogue idiom that is shown as this text: the inverse of shownIdiom.
    std::string catalogueIdiom(const std::string& shown);

    // ---- Notebook of idioms found

    // The notebook of the writable directory, opened on the first call.
    const IdiomNotebook& getNotebook();
    // A catalogue idiom was traced; written down durably the first time.
    void noteIdiomFound(const std::string& idiom);

private:
    GameData() = default;

    // getVecModes without handing out a copy.
    void loadModes(const std::string& fileName);
    // The writable copy's mode list. A copy that does not read as a whole is moved aside, and what could be
    // read of it and of its previous generation comes back with salvaged set: progress to carry into a list
    // rebuilt from the resource file, not a list to use. A copy without read permission is left alone and
    // never written.
    engine::VariantVector readWritableCopy(const std::string& fileName, bool& salvaged);
    // Writes the list to the writable copy, trying once more on failure; true when one write succeeded.
    bool writeModes(const std::string& fileName, const engine::VariantVector& modes);
    // Opens the pass journal of the writable directory, replays what it holds and folds it.
    void openJournal();
    // The effect of one pass in memory (also on level, when given); the points and guide count only when
    // countPoints.
    void applyPass(const PassJournal::Pass& pass, bool countPoints, engine::VariantMap* level = nullptr);
    void replaceModes(engine::VariantVector modes);
    void logRootEntries(const engine::VariantMap& root);
    std::string writablePath(const std::string& fileName) const;
    engine::VariantMap levelAt(const LevelIndex::Position& position) const;
    // The walks in catalogue order, for lists the index cannot answer exactly.
    engine::VariantMap scanNextById(int number);
    engine::VariantMap scanPreById(const std::string& id);
    GameMode scanModeById(const std::string& id);

    engine::VariantVector modes_;
    LevelIndex index_;
    engine::VariantVector buyList_;
    IdiomNotes idiomNotes_;
    bool idiomNotesRead_ = false;
    TraditionalIdioms traditionalIdioms_;
    bool traditionalIdiomsRead_ = false;
    IdiomNotebook notebook_;
    bool notebookOpened_ = false;
    std::string defaultDirectory_;
    // After each save of progress: the first failure since the last success posts "kProgressNotSavedEvent",
    // and the next fold tries again.
    void reportSave(bool saved);
    // Which of the stored fold numbers to trust (see GameDataPasses.cpp).
    int foldedSeq(const std::vector<PassJournal::Pass>& passes);

    // Writable copies read whole or written by this run (they may become the previous generation), and
    // copies this run may not read (never written over).
    std::set<std::string> wholeCopies_;
    std::set<std::string> unusableCopies_;
    PassJournal journal_;
    // The fold number the catalogue copy holds (read with it, written with it); -1 when it has none.
    int foldedInCopy_ = -1;
    int lastPassSeq_ = 0;
    bool saveFailed_ = false;
    int unfoldedPasses_ = 0;
};

}  // namespace game
