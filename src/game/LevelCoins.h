#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "store/BuybgLayer.h"
#include "ui/DialogResult.h"

namespace game {

class GameLayer;
class ToastSlot;

// What the level screen earns and spends coins on: hints bought, the coins-needed alert, the shop opened
// from the game and the purchases it reports, the rewarded-video offer and its result, and the daily puzzle's
// prize. It holds the level clock (through its screen) while the player decides and restarts it afterwards;
// the dialogs are children of the screen.
class LevelCoins {
public:
    static constexpr int kHintCost = 60;
    static constexpr int kVideoOfferCoins = 60;
    static constexpr int kDailyPrizeCoins = 60;
    // The dialogs' tags, their names in the screen's tree.
    static constexpr int kCoinsNeededTag = 2;
    static constexpr int kPrizeTag = 4;

    // The screen owns this and outlives it; the toasts show the coins spent.
    LevelCoins(GameLayer& screen, ToastSlot& toasts) : screen_(screen), toasts_(toasts) {}
    LevelCoins(const LevelCoins&) = delete;
    LevelCoins& operator=(const LevelCoins&) = delete;

    // A hint for 60 coins: the clock held 1 s and the cost shown, or the coins-needed alert when the balance
    // is short. No charge when the board has no hint to give.
    void buyHint();
    // Charges c coins, or opens the coins-needed alert when the balance is short.
    void spend(int coins);
    // Shows the toast of coins just spent 0.1 s later, under the board's answer row.
    void showCostSoon(int coins);
    // Stops the clock and asks the player to buy coins: Cancel restarts the clock, Buy opens the shop, the
    // close button leaves the clock stopped. `cost` is the alert's first line up to the coin word ("One hint
    // costs 60").
    void alertCoinsNeeded(const std::string& cost);
    void alertCoinsNeeded(int coins);
    // Stops the clock and opens the shop over the game (BuyLayer::BuyMode; the game always passes 0).
    void openShop(int mode);
    // The shop closed by its own button ("kBuyLayerClosedBackEvent"): the clock goes on.
    void shopClosed(int data);
    // The shop reports a purchase ("kBuyLayerCallBackEvent"): the shop goes; the box that tells of the coins
    // follows, and its closing restarts the clock.
    void coinsBought();
    // The shop opened from this screen while it is open, else null.
    BuybgLayer* getShop() const { return shop_.get(); }

    // Stops the clock and offers coins for a video.
    void offerVideo();
    // Starts a rewarded video when one is ready (music paused meanwhile); 1 when it started, else 0.
    int startVideo();
    // A video ended ("kLookAdsCallBackEvent"; data > 0 when watched, the coins already credited).
    void videoEnded(int data);
    // A video became ready ("kRewardedVideAdsEvent").
    void videoReady(int data);
    // The box of coins received was closed: the clock restarts unless the shop still covers the board (a
    // video started from its free cell).
    void coinsReceivedClosed();

    // The daily puzzle's prize of 60 coins and its alert: its button (cancel) restarts the finished clock
    // and leads to the main menu; the close button leaves the player on the finished board.
    void takeDailyPrize();

private:
    void coinsNeededAnswered(DialogResult result);
    void prizeAnswered(DialogResult result);

    GameLayer& screen_;
    ToastSlot& toasts_;
    // The open shop; forgotten when it closes (its callback) or a purchase removes it.
    engine::RefPtr<BuybgLayer> shop_;
    bool bMusicWasPlaying_ = false;
};

}  // namespace game
