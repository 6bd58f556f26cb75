#include "programs/host/overlays/WindowStandInPresenter.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "programs/host/overlays/CountdownOverlay.h"
#include "programs/host/overlays/MessageOverlay.h"
#include "programs/host/overlays/OverlayHost.h"
#include "programs/host/overlays/OverlayStyle.h"
#include "programs/host/overlays/OverlayTexts.h"

namespace player {

namespace style = overlay_style;

void WindowStandInPresenter::confirmPurchase(const std::string& productId, const std::string& price,
                                             const std::string& title, std::function<void(bool)> done) {
    engine::log(engine::LogLevel::Info, "stand-in: purchase of %s asked", productId.c_str());
    // The product id is captured by copy, since the strings passed in may be gone when the player
    // answers. The lambda must stay copyable, because both buttons hold a copy of it and the one
    // pressed calls done.
    auto answer = [productId, done = std::move(done)](bool confirmed) {
        engine::log(engine::LogLevel::Info, "stand-in: purchase of %s %s", productId.c_str(),
                    confirmed ? "confirmed" : "cancelled");
        done(confirmed);
    };
    const OverlayTexts& texts = OverlayTexts::current();
    // The question takes the title slot, and the message is a single space.
    show(MessageOverlay::create(texts.purchaseQuestion(title, price), " ",
                                {{"cancel", texts.cancel, style::kGrey, [answer] { answer(false); }},
                                 {"buy", texts.buy, style::kGreen, [answer] { answer(true); }}}),
         "purchase");
}

void WindowStandInPresenter::playRewardedVideo(std::function<void(bool)> done) {
    engine::log(engine::LogLevel::Info, "stand-in: rewarded video started");
    const OverlayTexts& texts = OverlayTexts::current();
    CountdownOverlay::Options options;
    options.title = texts.videoTitle;
    options.hint = texts.videoHint;
    options.seconds = kVideoSeconds;
    options.accent = style::kViolet;
    options.closeTitle = texts.close;
    // Watched means that the time ran out. Closing early also calls done, with false, so the
    // caller hears of both endings.
    options.ended = [done = std::move(done)](bool ranOut) {
        engine::log(engine::LogLevel::Info,
                    ranOut ? "stand-in: rewarded video watched" : "stand-in: rewarded video closed early");
        done(ranOut);
    };
    show(CountdownOverlay::create(std::move(options)), "rewardedVideo");
}

void WindowStandInPresenter::showInterstitial() {
    engine::log(engine::LogLevel::Info, "stand-in: interstitial advert");
    const OverlayTexts& texts = OverlayTexts::current();
    CountdownOverlay::Options options;
    options.title = texts.advertTitle;
    options.hint = texts.advertHint;
    options.seconds = kInterstitialSeconds;
    options.accent = style::kBlue;
    options.tapToClose = true;
    show(CountdownOverlay::create(std::move(options)), "interstitial");
}

void WindowStandInPresenter::showNotice(const std::string& title, const std::string& text) {
    engine::log(engine::LogLevel::Info, "stand-in: %s", title.c_str());
    show(MessageOverlay::create(title, text, {{"ok", OverlayTexts::current().ok, style::kBlue, nullptr}}),
         "notice");
}

// The name and the cover flag are set before the push, so the host receives an overlay that
// already carries both.
void WindowStandInPresenter::show(Overlay* overlay, const char* name) {
    overlay->setName(name);
    overlay->setCoversApplication(true);
    host_.push(overlay);
}

}  // namespace player
