/*
 * Stands in for purchases, adverts and notices with overlays pushed onto the host. A purchase or
 * rewarded video returns at once and delivers its outcome later through the caller's done
 * callback, called from a button or the end of the countdown. The interstitial reports nothing
 * back, and a notice goes through the engine's message box.
 */
#include "programs/player/overlays/WindowStandInPresenter.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/MessageBox.h"
#include "programs/player/overlays/CountdownOverlay.h"
#include "programs/player/overlays/MessageOverlay.h"
#include "programs/player/overlays/OverlayHost.h"
#include "programs/player/overlays/OverlayStyle.h"

namespace player {

namespace style = overlay_style;

void WindowStandInPresenter::confirmPurchase(const std::string& productId, const std::string& price,
                                             const std::string& title, std::function<void(bool)> done) {
    engine::log("stand-in: purchase of %s asked", productId.c_str());
    // Holds its own copy of productId, since the caller's reference may be gone when a button is
    // tapped. Both buttons copy this lambda, so done, moved into it, must not be used below.
    auto answer = [productId, done = std::move(done)](bool confirmed) {
        engine::log("stand-in: purchase of %s %s", productId.c_str(), confirmed ? "confirmed" : "cancelled");
        done(confirmed);
    };
    MessageOverlay* confirmation =
        MessageOverlay::create("Buy " + title + " for " + price + "?", productId,
                               {{"cancel", "Cancel", style::kGrey, [answer] { answer(false); }},
                                {"buy", "Buy", style::kGreen, [answer] { answer(true); }}});
    confirmation->setName("purchase");
    host_.push(confirmation);
}

void WindowStandInPresenter::playRewardedVideo(std::function<void(bool)> done) {
    engine::log("stand-in: rewarded video started");
    CountdownOverlay::Options options;
    options.title = "Rewarded video";
    options.hint = "Watch to the end for the reward";
    options.seconds = kVideoSeconds;
    options.accent = style::kViolet;
    options.closeTitle = "Close";
    // ranOut alone decides the result: true when the countdown reached its end, false when the
    // video was closed before that.
    options.ended = [done = std::move(done)](bool ranOut) {
        engine::log(ranOut ? "stand-in: rewarded video watched" : "stand-in: rewarded video closed early");
        done(ranOut);
    };
    CountdownOverlay* video = CountdownOverlay::create(std::move(options));
    video->setName("rewardedVideo");
    host_.push(video);
}

void WindowStandInPresenter::showInterstitial() {
    engine::log("stand-in: interstitial advert");
    CountdownOverlay::Options options;
    options.title = "Advertisement";
    options.hint = "Tap anywhere to close";
    options.seconds = kInterstitialSeconds;
    options.accent = style::kBlue;
    options.tapToClose = true;
    // The options are moved away here, so every field must be set before this line.
    CountdownOverlay* advert = CountdownOverlay::create(std::move(options));
    advert->setName("interstitial");
    host_.push(advert);
}

void WindowStandInPresenter::showNotice(const std::string& title, const std::string& text) {
    // The message box takes the text first and the title second, the reverse of this method.
    engine::MessageBox::show(text, title);
}

}  // namespace player
