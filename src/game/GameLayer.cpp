/*
 * Runs a level from opening to its end. openLevel makes the scene and controller, setGameMode
 * picks the level record, and UISet builds the bars and starts the first board through newGame.
 * From then on the clock's ticks arrive in timerUpdate, while the board reports through
 * boardTouched, boardSolved and the other delegate calls. A level ends either in boardSolved,
 * which records the pass, or in a tick that runs out, which may charge a try and points. Button
 * taps and custom events mostly pass straight on to the coin, mode and toast helpers, which share
 * this layer's clock and board.
 */
#include "game/GameLayer.h"

#include <algorithm>

#include "board/Star.h"
#include "board/StarMatrix.h"
#include "data/CatalogueKeys.h"
#include "data/GameData.h"
#include "engine/base/Fail.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/platform/MessageBox.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/GameFinishedLayer.h"
#include "game/GameOverWordsLayer.h"
#include "game/TopMenu.h"
#include "util/Audio.h"
#include "util/Constant.h"
#include "util/CustomEvents.h"
#include "util/DelayedCall.h"
#include "util/PlatformBridge.h"
#include "util/SceneRoutes.h"

namespace game {

namespace {

constexpr const char* kNoLevelMessage = "error!没有找到下一关!";
// Above the board at 0 and the menus at 1, so a result screen covers both.
constexpr int kResultZOrder = 10;
// The first-play guide shows while the player has solved at most this many listed boards.
constexpr int kLastGuidedGame = 2;

// Decides whether the clock waits for the first touch. The daily puzzle does not count as listed,
// so its clock starts at once, however few boards have been solved.
bool guideShows(bool fromLevelList) {
    return fromLevelList && GameData::getInstance()->getLeadGameTimes() <= kLastGuidedGame;
}

}  // namespace

GameLayer* GameLayer::create() {
    return engine::createAutoreleased<GameLayer>();
}

// The flag has to be set before setGameMode, which chooses the next level by it and, through the
// board's layout, decides how the clock starts. The scene is replaced even when setGameMode finds
// no level; the controller then shows only its white background.
GameLayer* GameLayer::openLevel(GameMode mode, engine::VariantMap& level, bool fromLevelList) {
    GameLayer* controller = create();
    if (!controller) return nullptr;
    engine::Scene* next = engine::Scene::create();
    next->addChild(controller);
    controller->bFromLevelList = fromLevelList;
    controller->setGameMode(mode, level);
    engine::Director::getInstance()->replaceScene(next);
    return controller;
}

// Only the white background is made here. The bars and the board stay null until setGameMode
// succeeds, which is why several methods check for them.
bool GameLayer::init() {
    return initWithColor(engine::Color8::white());
}

// The listeners are registered with a fixed priority rather than tied to this node, and their
// handlers capture this. They must be gone before the layer is, or a later event would call into a
// destroyed object.
GameLayer::~GameLayer() {
    engine::EventDispatcher* dispatcher = getEventDispatcher();
    for (const engine::RefPtr<engine::EventListenerCustom>& listener : listeners_)
        dispatcher->removeEventListener(listener.get());
    dispatcher->removeEventListenersForTarget(this);
}

void GameLayer::onExit() {
    VxLayer::onExit();
    GameData::getInstance()->foldPassesIfDue();
}

void GameLayer::setGameMode(GameMode mode, engine::VariantMap& level) {
    const int index = Constant::getIndexByGameMode(mode);
    if (index < 0) return;
    GameData* data = GameData::getInstance();
    modeMap_ = data->getModeMap(index);
    if (!level.empty())
        levelMap_ = level;
    else if (bFromLevelList)
        levelMap_ = data->getNextLevelMap(index);
    else
        levelMap_ = data->getNextLevelMapAtIndex(index, 0);
    // Without a level the method leaves before UISet: no listeners, no bars and no board, and
    // gameMode_ keeps its former value, though modeMap_ is already set.
    if (levelMap_.empty()) {
        engine::log(engine::LogLevel::Info, "%s", kNoLevelMessage);
        engine::MessageBox::show(kNoLevelMessage, "");
        return;
    }
    engine::log(engine::LogLevel::Info, "level id:%s", levelMap_.get(LevelKey::kId).asString().c_str());
    // Set before UISet, because the board reads the mode through getGameMode and
    // fitBoardUnderTopBar needs it for the cell size.
    gameMode_ = mode;
    UISet();
}

// The order matters. The top bar must exist before newGame, which uses it unchecked, and the
// corner buttons take their height from that bar's target label.
void GameLayer::UISet() {
    createCustomEventDispatcher();
    scheduleUpdate();

    engine::Director* director = engine::Director::getInstance();
    const engine::Size vs = director->getVisibleSize();
    const engine::Point vo = director->getVisibleOrigin();

    auto* back = engine::MenuItemImage::create("play_back.png", "play_back.png",
                                               [this](engine::Ref* item) { menuClicked(item); });
    back->setTag(kBackTag);
    backMenu_ = engine::Menu::create(back);
    backMenu_->setPosition(vo.x + 50, vo.y + vs.height - 60);
    addChild(backMenu_, 1);

    topMenu_ = TopMenu::create();
    topMenu_->setClock(&clock_);
    addChild(topMenu_);
    bottomBar_ = BottomBar::create({[this](engine::Ref* item) { menuClicked(item); },
                                    [this] { soundClicked(); }, [this] { resetClicked(); }});
    addChild(bottomBar_, 1);

    newGame();

    auto* leaderboard = engine::MenuItemImage::create("play_gamecenter@2x.png", "play_gamecenter@2x.png", "",
                                                      [this](engine::Ref*) { gameCenterClicked(); });
    auto* appearance = engine::MenuItemImage::create("play_mod@2x.png", "play_mod@2x.png", "",
                                                     [this](engine::Ref*) { modClicked(); });
    cornerMenu_ = engine::Menu::create(leaderboard, appearance);
    cornerMenu_->alignItemsHorizontallyWithPadding(20);
    cornerMenu_->setPosition(vs.width - 90, topMenu_->getTargetLabel()->getPositionY() + 20);
    addChild(cornerMenu_, 1);

    // newGame has already rebuilt the bar if it got a board. This call also covers the case where
    // the board could not be created and newGame returned early; the bar is then built for a board
    // edge of 0.
    updateBottomMenu();
}

void GameLayer::createCustomEventDispatcher() {
    listen(kLookAdsCallBackEvent, 1, [this](int data) { lookAdsCallBack(data); });
    listen(kRewardedVideAdsEvent, 1, [this](int data) { rewardAdsLoadedCallBack(data); });
    listen(kBuyLayerClosedBackEvent, 2, [this](int data) { buyLayerClosedCallBack(data); });
    listen(kBuyLayerCallBackEvent, 2, [this](int data) { buyLayerCallBack(data); });
    listen(kModeChangedEvent, 2, [this](int data) { modeChangedEvent(data); });
    listen(kCoinsReceivedClosedEvent, 2, [this](int) { coins_.coinsReceivedClosed(); });
    listen(kProgressNotSavedEvent, 2, [this](int) { toasts_.showProgressNotSaved(); });
}

// Wraps a handler so that it receives just the event's integer, and keeps the listener in
// listeners_ so that the destructor can unregister it. A listener added any other way would be
// missed by that loop.
void GameLayer::listen(const char* event, int priority, std::function<void(int)> handler) {
    auto* listener = engine::EventListenerCustom::create(
        event, [handler = std::move(handler)](engine::EventCustom* e) { handler(e->getUserDataInt()); });
    getEventDispatcher()->addEventListenerWithFixedPriority(listener, priority);
    listeners_.push_back(listener);
}

void GameLayer::update(float dt) {
    if (starMatrix_) starMatrix_->updateStar(dt);
}

void GameLayer::onEnter() {
    VxLayer::onEnter();
    engine::TextureCache::getInstance().removeUnusedTextures();
}

void GameLayer::newGame(bool animate) {
    // No limit until the new board is laid out (beginTimeCount); the time-out flag clears with it.
    clock_.reset(0);
    // Has to come before the old board is dropped: without a board stopMenuAnimation returns early
    // and a running spin of the reset button would go on.
    stopMenuAnimation();
    if (starMatrix_) {
        starMatrix_->clearSprites();
        starMatrix_->removeFromParent();
        starMatrix_ = nullptr;
    }
    starMatrix_ = StarMatrix::create(this);
    FAIL_COND_RETURN_VOID(!starMatrix_, "error! the board cannot be created!");
    // The cells must be laid out before the fit, which measures the corner cell's position.
    starMatrix_->initMatrix(animate);
    fitBoardUnderTopBar();
    addChild(starMatrix_, 0);
    topMenu_->updateTitle("");
    // The bar is placed by the board's lower edge on screen, so this waits until the board is
    // scaled and in the node tree; earlier the conversion to world space would give another edge.
    refreshMenu();
    // The board is looked up again when the second is over, since another newGame may have
    // replaced it or failed to create one by then.
    delayCallFunc(1.0f, this, [this] {
        if (starMatrix_ && GameData::getInstance()->getLeadGameTimes() <= kLastGuidedGame)
            starMatrix_->showLeadAnimate();
    });
}

void GameLayer::fitBoardUnderTopBar() {
    // 9:16 and taller screens keep the board as laid out: it clears the corner buttons there.
    engine::Director* director = engine::Director::getInstance();
    if (director->getVisibleSize().height >= director->getDesignResolutionSize().height) return;
    // The corner buttons are placed after the first board, 20 above the top bar's hidden target label.
    const float cornerBottom = topMenu_->getTargetLabel()->getPositionY() + 20 -
                               engine::Sprite::create("play_mod@2x.png")->getContentSize().height * 0.5f;
    const float limit = cornerBottom - kBoardGapUnderTopBar;
    const Star* corner = starMatrix_->getStarAt(0, 0);
    if (!corner) return;
    // The cell's position is its middle, so half a cell is added to reach the board's upper edge.
    const float top = corner->getPositionY() + Star::getStarSize(gameMode_).height * 0.5f;
    // The board scales about the centre of the screen (its layer's pivot), where it is centred.
    const float centre = starMatrix_->getContentSize().height * 0.5f;
    // Boards that already end below the limit stay unscaled. The second test keeps the divisor
    // below positive. With centre 480, top 900 and limit 820 the scale is 340 / 420, about 0.81,
    // which brings the upper edge down to 820.
    if (top <= limit || top <= centre) return;
    starMatrix_->setScale((limit - centre) / (top - centre));
}

// Both points go through world space, so the board's scale is included and this layer's own offset
// cancels out.
float GameLayer::boardBottomOnScreen() const {
    if (!starMatrix_) return 0;
    return starMatrix_->convertToWorldSpace({0, starMatrix_->getMatrixBottom()}).y -
           convertToWorldSpace({0, 0}).y;
}

// n is the number of time units and must be at least 1; n = 4 gives 24 seconds. The time is set
// first, then the clock either starts or is left waiting until boardTouched.
void GameLayer::beginTimeCount(int n) {
    FAIL_COND_RETURN_VOID(n < 1, "error! s must be max than 0!");
    topMenu_->resetProgressTime(kSecondsPerUnit * n);
    if (guideShows(bFromLevelList)) {
        clock_.waitForTouch();
        return;
    }
    startTimer();
}

// The board may report every touch: one that comes while the clock is not waiting changes nothing.
void GameLayer::boardTouched() {
    if (clock_.waitsForTouch()) startTimer();
}

void GameLayer::startTimer() {
    clock_.start();
}

// A pause only. startTimer can resume after it, unlike after clock_.finish(), which boardSolved
// and gotEveryDayPrize use to end the clock for good.
void GameLayer::stopTimer() {
    clock_.stop();
}

// The bar is redrawn before the time-out is handled, so it also shows the last tick.
void GameLayer::timerUpdate(float) {
    const bool ranOut = clock_.tick();
    topMenu_->refreshProgressTime();
    if (!ranOut) return;

    GameData* data = GameData::getInstance();
    // Only a listed level that was not yet passed is penalised. The daily puzzle and replays go
    // straight to the game-over screen with tries and score untouched.
    const bool finishedBefore = data->bExcute(levelMap_, LevelKey::kFinished);
    if (bFromLevelList && !finishedBefore) {
        // The try is counted before the loss is worked out, so the current failure is included:
        // the first time-out costs 5 points, the third 15.
        setLevelTrys(levelMap_, getLevelrTrys(levelMap_) + 1);
        data->saveGameOfItems(kWordsItemsFile);
        const int lost = scoresLostForGameMode();
        const int before = data->curScore;
        data->setCurScore(before - lost);
        // Taken from the score itself, not from the computed loss. With a score of 8 and a loss of
        // 15 the score stops at 0 and 8 is stored.
        pointsLost_ = before - data->curScore;
    }
    gotoGameOver();
}

void GameLayer::topMenuUpdateTitle(const std::string& text) {
    if (topMenu_) topMenu_->updateTitle(text);
}

bool GameLayer::boardSolved() {
    // Ended first, so that no later tick can turn a solved board into a time-out.
    clock_.finish();
    GameData* data = GameData::getInstance();
    // Read before recordPass sets the finished flag; afterwards a first pass would look like a
    // replay. The same value is returned to the caller.
    const bool alreadyFinished = data->bExcute(levelMap_, LevelKey::kFinished);
    const bool credited =
        !alreadyFinished || gameMode_ == GameModeUltimatePK || levelMap_.get(LevelKey::kId).asString() == "0";
    // The guide count, the finished flag and the points are one durable record.
    data->recordPass(levelMap_, credited, credited ? scoresForGameMode(gameMode_) : 0);
    return alreadyFinished;
}

// Each mode is worth 10 points more than the one before: the first gives 10, the third 30. A mode
// outside the range gives 0 with a warning.
int GameLayer::scoresForGameMode(GameMode mode) {
    const int index = mode - kFirstGameMode;
    WARN_COND_RETURN(mode < kFirstGameMode || mode > kLastGameMode, 0,
                     "wraning! scoresForGameMode get 0 scores!");
    return (index + 1) * 10;
}

// Not a plain getter: for a finished level it also resets the stored count to 0. The -1 it then
// returns tells scoresLostForGameMode that nothing is to be charged.
int GameLayer::getLevelrTrys(engine::VariantMap& level) {
    if (GameData::getInstance()->bExcute(level, LevelKey::kFinished)) {
        level[LevelKey::kTryTimes] = 0;
        return -1;
    }
    // A damaged catalogue copy cannot make the next failed try overflow.
    return std::clamp(level.get(LevelKey::kTryTimes).asInt(), 0, GameData::kMaxCounter);
}

// Changes the record in memory only; timerUpdate writes the file afterwards with saveGameOfItems.
void GameLayer::setLevelTrys(engine::VariantMap& level, int n) {
    level[LevelKey::kTryTimes] = n;
}

int GameLayer::scoresLostForGameMode() {
    const int tries = getLevelrTrys(levelMap_);
    return tries < 0 ? 0 : 5 * tries;
}

// The limits belong to the higher step: exactly one third left gives 2 stars, exactly two thirds
// gives 3.
int GameLayer::starsForShow() {
    const float progress = topMenu_->getProgress();
    if (progress < 1.0f / 3) return 1;
    if (progress < 2.0f / 3) return 2;
    return 3;
}

// The sound plays even if the layer cannot be created. The low opacity lets the game show through,
// and the flag is passed before the layer is added so that its title is right from the start.
void GameLayer::gotoGameFinished(bool levelWasFinishedBefore) {
    Audio::getInstance()->playGameOver();
    GameFinishedLayer* layer = GameFinishedLayer::create(this);
    if (!layer) return;
    layer->setAnchorPoint({0, 0});
    layer->setOpacity(100);
    layer->setPosition(0, 0);
    layer->setbLevelPreFinished(levelWasFinishedBefore);
    addChild(layer, kResultZOrder);
}

void GameLayer::gotoGameOver() {
    Audio::getInstance()->playGameOver();
    GameOverWordsLayer* layer = GameOverWordsLayer::create(this);
    if (!layer) return;
    layer->setAnchorPoint({0, 0});
    layer->setOpacity(100);
    layer->setPosition(0, 0);
    addChild(layer, kResultZOrder);
}

// The sender must be a Node, as the cast is unchecked. Only the back button leaves the switch; the
// other tags return from inside it.
void GameLayer::menuClicked(engine::Ref* item) {
    const int tag = static_cast<engine::Node*>(item)->getTag();
    Audio::getInstance()->playBtnSelect();
    engine::log(engine::LogLevel::Info, "index:%d", tag);
    switch (tag) {
        case kHintTag:
            coins_.buyHint();
            return;
        case kVideoTag:
            coins_.offerVideo();
            return;
        case kCoinTag:
            gotoShop(0);
            return;
        case kBackTag:
            break;
        default:
            return;
    }
    // A listed level goes back to its mode's level list. The menu is the target for the daily
    // puzzle and the fallback when no list scene could be made.
    engine::Scene* next = nullptr;
    if (bFromLevelList) next = SceneRoutes::levelListScene(gameMode_);
    if (!next) next = SceneRoutes::menuScene();
    if (next) engine::Director::getInstance()->replaceScene(next);
}

void GameLayer::gameCenterClicked() {
    Audio::getInstance()->playBtnSelect();
    PlatformBridge::showLeaderBoard(kLeaderboardId);
}

void GameLayer::modClicked() {
    modes_.openStrip();
}

void GameLayer::modeChangedEvent(int index) {
    modes_.choose(index);
}

void GameLayer::updateBottomMenu() {
    if (bottomBar_) bottomBar_->rebuild(boardBottomOnScreen());
}

void GameLayer::refreshMenu() {
    updateBottomMenu();
}

// saveMusicOff takes the off state, so true silences the music. The bar is rebuilt last, after the
// new setting is stored.
void GameLayer::soundClicked() {
    Audio* audio = Audio::getInstance();
    audio->playBtnSelect();
    GameData* data = GameData::getInstance();
    if (data->bMusicOn()) {
        data->saveMusicOff(true);
        audio->pauseBackgroundMusic();
    } else {
        audio->resumeEffect();
        data->saveMusicOff(false);
        audio->resumeBackgroundMusic();
    }
    updateBottomMenu();
}

void GameLayer::resetClicked() {
    Audio::getInstance()->playBtnSelect();
    engine::log(engine::LogLevel::Info, "resetClicked:");
    WARN_COND_RETURN_VOID(!starMatrix_, "waring! matrix is nullptr!");
    // While the director is paused a tap gives only the sound and the log line; the board stays as
    // it is.
    if (engine::Director::getInstance()->isPaused()) return;
    bottomBar_->spinReset();
    starMatrix_->runResetMode(true);
}

void GameLayer::stopMenuAnimation() {
    if (!starMatrix_) {
        // The first new game of a screen has no board yet: information, whatever the line's first word says.
        engine::log(engine::LogLevel::Info, "warning! matrix is nullptr!");
        return;
    }
    if (bottomBar_) bottomBar_->stopResetSpin();
}

void GameLayer::costStars(int coins) {
    coins_.spend(coins);
}

void GameLayer::alertCoinsNeed(int coins) {
    coins_.alertCoinsNeeded(coins);
}

void GameLayer::gotoShop(int mode) {
    coins_.openShop(mode);
}

void GameLayer::removeHud() {
    toasts_.remove();
}

int GameLayer::lookAdsForReplay() {
    return coins_.startVideo();
}

void GameLayer::buyLayerClosedCallBack(int data) {
    coins_.shopClosed(data);
}

void GameLayer::buyLayerCallBack(int) {
    coins_.coinsBought();
}

void GameLayer::lookAdsCallBack(int data) {
    coins_.videoEnded(data);
}

void GameLayer::rewardAdsLoadedCallBack(int data) {
    coins_.videoReady(data);
}

void GameLayer::gotEveryDayPrize() {
    clock_.finish();
    coins_.takeDailyPrize();
}

// The qualified name is needed: inside the class the plain name finds this member, which would
// then call itself without end.
void GameLayer::delayCallFunc(float delay, engine::Node* node, std::function<void()> callback) {
    game::delayCallFunc(delay, node, std::move(callback));
}

}  // namespace game
