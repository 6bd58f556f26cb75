#pragma once

#include <functional>
#include <string>
#include <vector>

#include "board/BoardDelegate.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Variant.h"
#include "game/BottomBar.h"
#include "game/LevelClock.h"
#include "game/LevelCoins.h"
#include "game/ModeChoice.h"
#include "game/ToastSlot.h"
#include "store/BuybgLayer.h"
#include "ui/ShowHudBgLayer.h"
#include "ui/VxLayer.h"
#include "util/GameMode.h"

namespace engine {
class EventListenerCustom;
class Label;
class Menu;
class MenuItem;
class Scene;
}  // namespace engine

namespace game {

class StarMatrix;
class TopMenu;

// Runs one level: takes a game mode and a level record, builds the game screen (top bar, board, buttons),
// runs the level clock, decides what a pass earns and a time-out costs, and hands the end of the level to the
// result screens. One controller lives in each game scene; the board is its child and calls back through
// BoardDelegate. It wires the screen's pieces: the buttons (BottomBar), the clock (LevelClock), what earns
// and spends coins (LevelCoins), the mode strip (ModeChoice) and the toast (ToastSlot); its button and event
// handlers hand their work to them.
//
// The clock (a LevelClock on this layer's timeline): 6 s per four cells, ticking once a second. It is started
// when the board is laid out (on a level that shows the first-play guide, at the player's first touch of the
// board instead, so that watching the guide costs no time), stopped for good when the last idiom is found or
// the time runs out. A time-out of a listed level not passed before
// counts a try and costs 5 points per try counted so far. Hints, dialogs, the shop and videos hold the clock
// and restart it afterwards; once the level is passed or timed out nothing restarts it.
class GameLayer : public VxLayer, public BoardDelegate {
public:
    // Button tags.
    static constexpr int kHintTag = BottomBar::kHintTag;
    static constexpr int kVideoTag = BottomBar::kVideoTag;
    static constexpr int kCoinTag = BottomBar::kCoinTag;
    static constexpr int kBackTag = 100;
    // Tags of the dialogs this layer opens, their names in the scene tree: the coins-needed alert, the daily
    // prize alert and the mode menu. Their answers come through the callbacks given when they open.
    static constexpr int kCoinsNeededTag = LevelCoins::kCoinsNeededTag;
    static constexpr int kPrizeTag = LevelCoins::kPrizeTag;
    static constexpr int kModeMenuTag = ModeChoice::kStripTag;

    static constexpr int kHintCost = LevelCoins::kHintCost;
    static constexpr int kVideoOfferCoins = LevelCoins::kVideoOfferCoins;
    static constexpr int kDailyPrizeCoins = LevelCoins::kDailyPrizeCoins;
    static constexpr int kModeCost = ModeChoice::kModeCost;
    static constexpr int kSecondsPerUnit = 6;
    static constexpr float kBoardGapUnderTopBar = 16;
    static constexpr const char* kTimerKey = LevelClock::kTickKey;

    // The one way into a level: a new plain scene holding a new controller, which gets the flag and
    // setGameMode(mode, level); the scene replaces the running one from the next frame on. Returns the
    // controller (null only when it cannot be created).
    static GameLayer* openLevel(GameMode mode, engine::VariantMap& level, bool fromLevelList);
    bool init() override;
    ~GameLayer() override;
    // Leaving the game screen is a quiet moment: a long run of levels folds its pass journal here.
    void onExit() override;

    // Chooses the mode and the level and builds the screen. An empty level takes the first unfinished level
    // from this mode on (listed) or the mode's first level (the daily puzzle). An invalid mode or no level
    // found builds nothing.
    void setGameMode(GameMode mode, engine::VariantMap& level);
    // Builds the screen and starts the first game.
    void UISet();

    // ---- Game and clock

    // A fresh board for the current level; `animate` grows the cells in.
    void newGame(bool animate);
    void newGame() { newGame(false); }
    // (Re)starts the one-second clock; the next tick comes a full second after the call. Does nothing once
    // the level is passed or timed out, so a late answer of a dialog, shop or video cannot revive it.
    void startTimer();
    // One second of the clock: counts it, redraws the top bar, and at 0 ends the level with a time-out.
    void timerUpdate(float dt);
    const LevelClock& getLevelClock() const { return clock_; }
    void update(float dt) override;
    // The previous screen is gone by now: drops the pictures only it showed (tinted cells of other colours
    // and modes), so that playing level after level holds no more pictures than one level needs.
    void onEnter() override;

    int getLevelrTrys(engine::VariantMap& level);
    void setLevelTrys(engine::VariantMap& level, int n);
    // 5 points per try counted on this controller's level.
    int scoresLostForGameMode();
    // The points the last time-out actually took (the score never goes below 0); 0 before one.
    int pointsLost() const { return pointsLost_; }
    // 1 to 3 by the fraction of time left: below 1/3, below 2/3, else 3.
    int starsForShow();

    // ---- Level end

    void gotoGameOver();

    // ---- Buttons and dialogs

    // Tags 3 hint, 4 video offer, 11 shop, 100 back; every tag first plays the button sound.
    void menuClicked(engine::Ref* item);
    void gameCenterClicked();
    // Opens the mode strip (ModeChoice, tag 9999); the clock keeps running.
    void modClicked();
    // The mode strip's choice (ModeChoice::choose).
    void modeChangedEvent(int index);
    // Rebuilds the bottom bar under the board (BottomBar): reset, sound and (while a video is ready) video
    // buttons, the coin button with the balance, and the hint button.
    void updateBottomMenu();
    void refreshMenu() override;
    // The music switch: stores it and pauses or resumes the music (the one place the game screen does).
    void soundClicked();
    // Spins the reset button and lays the same level out anew; the clock keeps running.
    void resetClicked();
    // Stops the reset button's spin; without a board only logs.
    void stopMenuAnimation();
    // The coin actions, done by LevelCoins: charging c coins, the coins-needed alert (the clock stopped
    // meanwhile), the shop over the game (BuyLayer::BuyMode; the game always passes 0), and a rewarded video
    // (1 when it started, else 0).
    void costStars(int coins);
    void alertCoinsNeed(int coins);
    void gotoShop(int mode);
    int lookAdsForReplay() override;
    // Hides and forgets the toast (ToastSlot); a toast calls it when it ends.
    void removeHud();

    // game::delayCallFunc (util/DelayedCall.h): callback once on node's action timeline, after `delay`
    // seconds when delay > 0, else in the node's next action step.
    void delayCallFunc(float delay, engine::Node* node, std::function<void()> callback);

    // ---- BoardDelegate

    GameMode getGameMode() const override { return gameMode_; }
    bool isFromLevelList() const override { return bFromLevelList; }
    const engine::VariantMap& getModeMap() const override { return modeMap_; }
    const engine::VariantMap& getLevelMap() const override { return levelMap_; }
    bool isTimeOut() const override { return clock_.ranOut(); }
    void beginTimeCount(int n) override;
    void boardTouched() override;
    void topMenuUpdateTitle(const std::string& text) override;
    void stopTimer() override;
    // Points a passed level of this mode is worth.
    int scoresForGameMode(GameMode mode);
    // The first pass of a level is credited with scoresForGameMode, and so is every pass in mode 12 and of
    // the level whose id is "0"; the pass (guide count, finished flag, points) is recorded in GameData.
    bool boardSolved() override;
    void gotoGameFinished(bool levelWasFinishedBefore) override;
    // The daily puzzle's end: the clock stopped for good, the prize taken (LevelCoins).
    void gotEveryDayPrize() override;
    engine::Node* getGuideParent() override { return this; }

    StarMatrix* getStarMatrix() const { return starMatrix_; }
    // The board's lower edge in this layer's coordinates (the board may be scaled to fit); 0 without one.
    float boardBottomOnScreen() const;
    TopMenu* getTopMenu() const { return topMenu_; }
    engine::Menu* getBackMenu() const { return backMenu_; }
    engine::Menu* getCornerMenu() const { return cornerMenu_; }
    BottomBar* getBottomBar() const { return bottomBar_; }
    engine::Menu* getBottomMenu() const { return bottomBar_ ? bottomBar_->getBottomMenu() : nullptr; }
    engine::MenuItem* getResetItem() const { return bottomBar_ ? bottomBar_->getResetItem() : nullptr; }
    engine::Menu* getCoinMenu() const { return bottomBar_ ? bottomBar_->getCoinMenu() : nullptr; }
    engine::Label* getCoinLabel() const { return bottomBar_ ? bottomBar_->getCoinLabel() : nullptr; }
    engine::Menu* getHintMenu() const { return bottomBar_ ? bottomBar_->getHintMenu() : nullptr; }
    // The shop opened from this screen while it is open, else null.
    BuybgLayer* getShopOverlay() const { return coins_.getShop(); }
    // The toast of the coins just spent on a hint, while it shows.
    ShowHudBgLayer* getCostHud() const { return toasts_.current(); }

    // Listed level (level list or a result screen of one) rather than the daily puzzle. Callers set it
    // before setGameMode.
    bool bFromLevelList = true;

protected:
    template <typename T>
    friend T* engine::createAutoreleased();
    GameLayer() = default;

private:
    // Autoreleased, bFromLevelList true, empty records; null when initialisation fails.
    static GameLayer* create();
    void createCustomEventDispatcher();
    void listen(const char* event, int priority, std::function<void(int)> handler);
    void buyLayerClosedCallBack(int data);
    void buyLayerCallBack(int data);
    void lookAdsCallBack(int data);
    void rewardAdsLoadedCallBack(int data);
    // On short screens (2:3) a large board would reach the corner buttons: it is scaled down to end
    // kBoardGapUnderTopBar below them. 9:16 and taller screens keep it as laid out.
    void fitBoardUnderTopBar();

    GameMode gameMode_ = GameModeNone;
    engine::VariantMap modeMap_;
    engine::VariantMap levelMap_;
    StarMatrix* starMatrix_ = nullptr;
    // Ticks on this layer's timeline; its running out is the time-out flag the board reads.
    LevelClock clock_{this, [this](float dt) { timerUpdate(dt); }};
    int pointsLost_ = 0;
    TopMenu* topMenu_ = nullptr;
    engine::Menu* backMenu_ = nullptr;
    engine::Menu* cornerMenu_ = nullptr;
    // The bottom bar with the coin and hint buttons, rebuilt by every updateBottomMenu; a child from UISet
    // on.
    BottomBar* bottomBar_ = nullptr;
    ToastSlot toasts_{this, [this] { removeHud(); }};
    LevelCoins coins_{*this, toasts_};
    ModeChoice modes_{*this, coins_};
    // Held, so that the destructor never removes a newer listener that took a released one's address.
    std::vector<engine::RefPtr<engine::EventListenerCustom>> listeners_;
};

}  // namespace game
