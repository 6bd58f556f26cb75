#pragma once

#include <functional>
#include <string>

namespace engine {

// What the desktop stand-in of the Java part shows the player. The default completes every request at once;
// the player installs one that draws a purchase confirmation, a video countdown and notices in the window.
class StandInPresenter {
public:
    virtual ~StandInPresenter() = default;

    // Asks the player to confirm buying productId at price; done(true) buys, done(false) cancels.
    virtual void confirmPurchase(const std::string& productId, const std::string& price,
                                 const std::string& title, std::function<void(bool confirmed)> done) = 0;
    // Plays a rewarded video; done(true) when it was watched to the end.
    virtual void playRewardedVideo(std::function<void(bool watched)> done) = 0;
    virtual void showInterstitial() = 0;
    // What the Java part would otherwise show or send: the leaderboard, a share, a rating, with its title
    // and text in the device language.
    virtual void showNotice(const std::string& title, const std::string& text) = 0;
};

// Confirms purchases and finishes videos as watched, each on the next main loop step (as the Java part calls
// back later, never inside the call that started it); notices go to the platform message box, interstitials
// to the log.
class ImmediatePresenter : public StandInPresenter {
public:
    void confirmPurchase(const std::string& productId, const std::string& price, const std::string& title,
                         std::function<void(bool confirmed)> done) override;
    void playRewardedVideo(std::function<void(bool watched)> done) override;
    void showInterstitial() override;
    void showNotice(const std::string& title, const std::string& text) override;
};

}  // namespace engine
