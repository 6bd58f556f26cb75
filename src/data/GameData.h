#pragma once

#include <string>

#include "data/Catalogue.h"
#include "data/Counters.h"
#include "data/IdiomTexts.h"
#include "data/PassKeeper.h"
#include "data/ShopList.h"
#include "engine/base/Variant.h"
#include "util/GameMode.h"

namespace game {

// The shop list kept in memory to price finished purchases.
constexpr const char* kAndroidBuyItemsFile = "buyItems-android.plist";

// The game's data store, the one place the game asks for its data: the persisted switches and counters
// (Counters, Switches), the level catalogue with the player's progress (Catalogue), the pass bookkeeping
// (PassKeeper), the shop list (ShopList) and the idiom texts (IdiomTexts). Each call hands its work to the
// piece that does it. Main thread only.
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
    void setStars(int n);
    bool isCoinsEnough(int n) const { return stars >= n; }
    void setCurScore(int s);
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
    bool bPlayForEveryDay();
    void savePlayForVeryDay();
    // Marks today's prize taken and credits its coins, in one write of the settings file.
    void takeDailyPrize(int coins);
    bool bLookAdsForResume();
    void saveLookAdsForResume();
    void viewAdsCallBack(bool watched, int coins);
    static bool isRewardInRange(int coins) { return Counters::isRewardInRange(coins); }
    static constexpr int kMaxCoinsPerReward = Counters::kMaxCoinsPerReward;
    static constexpr int kMaxCounter = Counters::kMax;

    // The counters' own values, read and written directly by the game screens.
    int& curScore = counters_.curScore;
    int& stars = counters_.stars;

    // ---- Level catalogue

    // The shop list, then the mode list of "WordsItems.plist", then the passes journaled by a run that ended
    // before folding them.
    void preLoadLocalData();
    // Loads the mode list (see Catalogue::loadModes) and hands out a copy.
    engine::VariantVector getVecModes(const std::string& fileName);
    engine::VariantVector getItems(const std::string& fileName);
    engine::VariantVector loadDataFromPlist(const std::string& fileName);
    void saveItems(const std::string& fileName, const engine::VariantVector& modes);
    void saveGameOfItems(const std::string& fileName);
    void saveSquareItems();
    bool bUpdatedForItems(const std::string& fileName);
    void saveUpdatedForItems(const std::string& fileName);

    const engine::VariantVector& getModeList() const { return catalogue_.getModeList(); }
    void setModeList(engine::VariantVector modes);

    engine::VariantMap getModeMap(int index);
    engine::VariantMap getModeMapByGameMode(GameMode mode);
    GameMode getModeMapByLevelId(const std::string& id);
    engine::VariantMap getNextLevelMap(int fromIndex);
    engine::VariantMap getNextLevelMapAtIndex(int modeIndex, int levelIndex);
    engine::VariantMap getNextLevelMapById(const std::string& id);
    engine::VariantMap getPreLevelMap(const std::string& id);
    bool gameModeFinished(engine::VariantMap& modeMap);
    std::string getDefaultDirectory() const { return catalogue_.getDefaultDirectory(); }
    void setDefaultDirectory(const std::string& directory) { catalogue_.setDefaultDirectory(directory); }

    bool bExcute(engine::VariantMap& level, const std::string& key);
    bool updatebFinished(engine::VariantMap& level, const std::string& key, bool flag);
    bool bBuyed(engine::VariantMap& mode);

    // ---- Passes (see PassKeeper)

    // The catalogue copy and the settings file take a recorded pass at the next foldPasses(); until then the
    // journal is what keeps it. Folds are for quiet moments: start-up, leaving the game screen for a menu,
    // going to the background, closing; foldPassesIfDue() when the game screen is left for the next level,
    // so that a long session keeps its journal short.
    void recordPass(engine::VariantMap& level, bool credited, int points);
    void foldPasses();
    void foldPassesIfDue();
    static constexpr int kPassesPerFold = PassKeeper::kPassesPerFold;

    // ---- Shop list

    const engine::VariantVector& getBuyList() const { return shop_.getBuyList(); }
    int coinsByIdentifier(std::string& identifier);
    engine::VariantMap mapByIndentifier(const std::string& identifier);

    // ---- Idiom texts (see IdiomTexts)

    const IdiomNotes& getIdiomNotes();
    const TraditionalIdioms& getTraditionalIdioms();
    std::string shownIdiom(const std::string& idiom);
    std::string catalogueIdiom(const std::string& shown);
    const IdiomNotebook& getNotebook();
    void noteIdiomFound(const std::string& idiom);

private:
    GameData() = default;

    Counters counters_;
    Catalogue catalogue_;
    ShopList shop_;
    PassKeeper passes_{catalogue_, counters_};
    IdiomTexts idioms_;
};

}  // namespace game
