/*
 * Answers each request without asking anyone: purchases are confirmed and videos count as watched.
 * Both outcomes are posted to the main task queue instead of being called directly, so the
 * requester's own code need not expect done to run inside its request.
 */
#include "engine/backends/headless/StandInPresenter.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/core/TaskQueue.h"
#include "engine/platform/MessageBox.h"

namespace engine {

void ImmediatePresenter::confirmPurchase(const std::string& productId, const std::string&, const std::string&,
                                         std::function<void(bool)> done) {
    log(LogLevel::Info, "stand-in: purchase of %s confirmed", productId.c_str());
    TaskQueue::main().post([done = std::move(done)] { done(true); });
}

void ImmediatePresenter::playRewardedVideo(std::function<void(bool)> done) {
    log(LogLevel::Info, "stand-in: rewarded video watched");
    TaskQueue::main().post([done = std::move(done)] { done(true); });
}

void ImmediatePresenter::showInterstitial() {
    log(LogLevel::Info, "stand-in: interstitial advert");
}

void ImmediatePresenter::showNotice(const std::string& title, const std::string& text) {
    // The message box takes the text first, the reverse of this method's order.
    MessageBox::show(text, title);
}

}  // namespace engine
