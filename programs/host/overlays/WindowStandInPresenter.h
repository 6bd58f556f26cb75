#pragma once

#include "engine/backends/headless/StandInPresenter.h"

namespace player {

class Overlay;
class OverlayHost;

// What the desktop stand-in of the Java part shows in the player's window, as overlays over the running
// scene: a purchase asks "Buy <title> for <price>?" with Buy and Cancel; a rewarded video counts
// kVideoSeconds down, with a Close button that ends it early, unwatched; an interstitial advert counts
// kInterstitialSeconds down and a tap anywhere closes it; a notice (leaderboard, share, rating) is a card
// with OK. Each covers the application, which is in the background while it is up. Each answer comes when the
// player gives it (or the time runs out), on the main thread, as the Java part calls back.
class WindowStandInPresenter : public engine::StandInPresenter {
public:
    static constexpr double kVideoSeconds = 5;
    static constexpr double kInterstitialSeconds = 2;

    explicit WindowStandInPresenter(OverlayHost& host) : host_(host) {}

    void confirmPurchase(const std::string& productId, const std::string& price, const std::string& title,
                         std::function<void(bool confirmed)> done) override;
    void playRewardedVideo(std::function<void(bool watched)> done) override;
    void showInterstitial() override;
    void showNotice(const std::string& title, const std::string& text) override;

private:
    // Every overlay of the stand-in covers the application; the name is the one dumps and tests find it by.
    void show(Overlay* overlay, const char* name);

    OverlayHost& host_;
};

}  // namespace player
