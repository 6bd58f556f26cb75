// GameData's singleton and the calls it hands to its pieces.
#include "data/GameData.h"

#include <memory>
#include <utility>

#include "data/Switches.h"
#include "engine/storage/UserDefault.h"

namespace game {

namespace {

// Holds the singleton in a function-local static, built on the first call, so nothing depends on
// the order in which global objects start up.
std::unique_ptr<GameData>& instance() {
    static std::unique_ptr<GameData> data;
    return data;
}

}  // namespace

GameData* GameData::getInstance() {
    if (!instance()) {
        // The pointer is stored before init() runs: the load in it can post the stars event, and a
        // listener that asks for getInstance() then finds this object instead of creating another.
        instance().reset(new GameData());
        instance()->init();
    }
    return instance().get();
}

// Destroys the pieces along with the object, so pointers from getInstance() and references such as
// the one from getModeList() end here.
void GameData::destroyInstance() {
    instance().reset();
}

// ---- Settings and counters

void GameData::init() {
    counters_.load();
}

// The public stars member refers to counters_.stars, so screens see the clamped result at once.
// Assigning to that member directly changes memory only, with no write to the settings and no
// event.
void GameData::setStars(int n) {
    counters_.setStars(n);
}

void GameData::setCurScore(int s) {
    counters_.setCurScore(s);
}

void GameData::setHistoryScore(int s) {
    counters_.setHistoryScore(s);
}

void GameData::saveHighestScore() {
    counters_.saveHighestScore();
}

int GameData::getHistoryScore() {
    return counters_.getHistoryScore();
}

int GameData::getLeadGameTimes() {
    return counters_.getLeadGameTimes();
}

void GameData::saveLeadTime(int n) {
    counters_.saveLeadTime(n);
}

bool GameData::bSoundOn() {
    return Switches::bSoundOn();
}

void GameData::saveSoundOff(bool off) {
    Switches::saveSoundOff(off);
}

bool GameData::bMusicOn() {
    return Switches::bMusicOn();
}

void GameData::saveMusicOff(bool off) {
    Switches::saveMusicOff(off);
}

bool GameData::bSoundAllOn() {
    return Switches::bSoundAllOn();
}

bool GameData::bPlayForEveryDay() {
    return Switches::bPlayForEveryDay();
}

void GameData::savePlayForVeryDay() {
    Switches::savePlayForVeryDay();
}

void GameData::takeDailyPrize(int coins) {
    // The day's flag and its coins are one write: a kill keeps both or neither.
    engine::UserDefault::Group group;
    Switches::savePlayForVeryDay();
    // setStars() clamps the sum and posts the stars event when it rises: 120 coins and a prize of
    // 30 store 150.
    counters_.setStars(stars + coins);
}

bool GameData::bLookAdsForResume() {
    return Switches::bLookAdsForResume();
}

void GameData::saveLookAdsForResume() {
    Switches::saveLookAdsForResume();
}

void GameData::viewAdsCallBack(bool watched, int coins) {
    counters_.viewAdsCallBack(watched, coins);
}

// ---- Level catalogue

void GameData::preLoadLocalData() {
    shop_.setList(CatalogueCopy::loadDataFromPlist(kAndroidBuyItemsFile));
    catalogue_.loadModes(kWordsItemsFile);
    // Comes last because the journaled passes go into the mode list, which a later loadModes()
    // would replace.
    passes_.reopen();
}

engine::VariantVector GameData::getVecModes(const std::string& fileName) {
    // Whatever file is named, its list replaces the one in memory that the lookups and saves use.
    catalogue_.loadModes(fileName);
    return catalogue_.getModeList();
}

// Reads the disk copy and leaves the in-memory list alone. For kWordsItemsFile, once a mode array
// is found, it also refreshes foldedInCopy(), the number the next write puts beside the modes.
engine::VariantVector GameData::getItems(const std::string& fileName) {
    return catalogue_.copy().getItems(fileName);
}

engine::VariantVector GameData::loadDataFromPlist(const std::string& fileName) {
    return CatalogueCopy::loadDataFromPlist(fileName);
}

void GameData::saveItems(const std::string& fileName, const engine::VariantVector& modes) {
    catalogue_.writeModes(fileName, modes);
}

void GameData::saveGameOfItems(const std::string& fileName) {
    catalogue_.writeList(fileName);
}

// Writes whichever list is in memory under the square file's name, so the square list has to be
// the one loaded or set last.
void GameData::saveSquareItems() {
    catalogue_.writeList(kSquareItemsFile);
}

bool GameData::bUpdatedForItems(const std::string& fileName) {
    return CatalogueCopy::bUpdatedForItems(fileName);
}

void GameData::saveUpdatedForItems(const std::string& fileName) {
    CatalogueCopy::saveUpdatedForItems(fileName);
}

void GameData::setModeList(engine::VariantVector modes) {
    catalogue_.setModeList(std::move(modes));
}

// The map is a copy, as with the level lookups below: changing it leaves the catalogue as it was,
// and updatebFinished() is the way to set a level's flag in the list.
engine::VariantMap GameData::getModeMap(int index) {
    return catalogue_.getModeMap(index);
}

engine::VariantMap GameData::getModeMapByGameMode(GameMode mode) {
    return catalogue_.getModeMapByGameMode(mode);
}

GameMode GameData::getModeMapByLevelId(const std::string& id) {
    return catalogue_.getModeMapByLevelId(id);
}

engine::VariantMap GameData::getNextLevelMap(int fromIndex) {
    return catalogue_.getNextLevelMap(fromIndex);
}

engine::VariantMap GameData::getNextLevelMapAtIndex(int modeIndex, int levelIndex) {
    return catalogue_.getNextLevelMapAtIndex(modeIndex, levelIndex);
}

engine::VariantMap GameData::getNextLevelMapById(const std::string& id) {
    return catalogue_.getNextLevelMapById(id);
}

engine::VariantMap GameData::getPreLevelMap(const std::string& id) {
    return catalogue_.getPreLevelMap(id);
}

bool GameData::gameModeFinished(engine::VariantMap& modeMap) {
    return Catalogue::gameModeFinished(modeMap);
}

bool GameData::bExcute(engine::VariantMap& level, const std::string& key) {
    return Catalogue::bExcute(level, key);
}

bool GameData::updatebFinished(engine::VariantMap& level, const std::string& key, bool flag) {
    return catalogue_.updatebFinished(level, key, flag);
}

bool GameData::bBuyed(engine::VariantMap& mode) {
    return Catalogue::bBuyed(mode);
}

// ---- Passes

void GameData::recordPass(engine::VariantMap& level, bool credited, int points) {
    passes_.recordPass(level, credited, points);
}

void GameData::foldPasses() {
    passes_.foldPasses();
}

void GameData::foldPassesIfDue() {
    passes_.foldPassesIfDue();
}

// ---- Shop list

int GameData::coinsByIdentifier(std::string& identifier) {
    // The list searched is the one preLoadLocalData() put into shop_, so that call has to come
    // before a purchase is priced.
    return shop_.coinsByIdentifier(identifier);
}

engine::VariantMap GameData::mapByIndentifier(const std::string& identifier) {
    return shop_.mapByIndentifier(identifier);
}

// ---- Idiom texts

const IdiomNotes& GameData::getIdiomNotes() {
    // Handed on by reference without a copy, so it should not be kept across destroyInstance(),
    // which destroys idioms_.
    return idioms_.getIdiomNotes();
}

const TraditionalIdioms& GameData::getTraditionalIdioms() {
    return idioms_.getTraditionalIdioms();
}

std::string GameData::shownIdiom(const std::string& idiom) {
    return idioms_.shownIdiom(idiom);
}

std::string GameData::catalogueIdiom(const std::string& shown) {
    return idioms_.catalogueIdiom(shown);
}

const IdiomNotebook& GameData::getNotebook() {
    return idioms_.getNotebook();
}

void GameData::noteIdiomFound(const std::string& idiom) {
    idioms_.noteIdiomFound(idiom);
}

}  // namespace game
