/*
 * Turns calls from the Java part into changes of the game's data, events and message boxes. Each
 * registered lambda unpacks its text arguments and passes them to one handler, which stops early
 * on an empty first text. Coins are credited through GameData before the player is told of them,
 * and closing the coins box posts an event of its own.
 */
#include "app/NativeCallbacks.h"

#include <vector>

#include "app/AppDelegate.h"
#include "data/GameData.h"
#include "engine/base/Log.h"
#include "engine/base/Variant.h"
#include "engine/core/Director.h"
#include "engine/events/EventCustom.h"
#include "engine/platform/JavaNatives.h"
#include "engine/platform/MessageBox.h"
#include "util/CustomEvents.h"
#include "util/LocalizeUtils.h"
#include "util/PlatformBridge.h"
#include "util/TextFormat.h"

namespace game {

namespace {

// A missing argument becomes an empty text, which the handlers' own empty checks then catch, so a
// short argument list does not read past the vector.
std::string argAt(const std::vector<std::string>& args, size_t index) {
    return index < args.size() ? args[index] : std::string();
}

void dispatch(const char* event, int value) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        event, engine::userDataFromInt(value));
}

// The box that tells of coins received; its closing is posted for whatever it covered.
void showCoinsReceived(const std::string& message, const std::string& title) {
    // The event is posted from the box's closing callback, not when the box opens; its value is a
    // plain 0.
    engine::MessageBox::show(message, title, [] { dispatch(kCoinsReceivedClosedEvent, 0); });
}

}  // namespace

void SendInfo(const std::string& id) {
    if (id.empty()) {
        engine::MessageBox::show("", "");
        return;
    }
    GameData* data = GameData::getInstance();
    std::string identifier = id;
    const int coins = data->coinsByIdentifier(identifier);
    // setStars takes the new total, not an increase: with 120 stars and a pack of 30 it is given
    // 150.
    data->setStars(data->stars + coins);
    // Posted before the box is shown, and also when coins is 0, so listeners hear of the finished
    // purchase either way.
    dispatch(kBuyLayerCallBackEvent, coins);
    showCoinsReceived(" ", formatText(localized("received coins"), {coins, localized("Coins")}));
}

void viewAdsInfo(const std::string& coins, const std::string& watched) {
    if (coins.empty()) {
        engine::MessageBox::show("", "");
        return;
    }
    const int n = engine::Variant(coins).asInt();
    if (engine::Variant(watched).asInt() != 0) {
        // The credit is left to viewAdsCallBack; the box only reports n. An unfinished video also
        // passes n on, but with false and without a box.
        GameData::getInstance()->viewAdsCallBack(true, n);
        showCoinsReceived("", std::to_string(n) + localized("Coins") + localized("received"));
    } else {
        GameData::getInstance()->viewAdsCallBack(false, n);
    }
}

void rewardAdsLoadedCallback(const std::string& s) {
    if (s.empty()) {
        engine::MessageBox::show("", "");
        return;
    }
    if (AppDelegate* app = AppDelegate::getInstance())
        app->rewardedVideoLoadedCallBack();
    else
        engine::log("warning! rewardAdsLoadedCallback without an application object");
}

void registerNativeCallbacks() {
    using Args = std::vector<std::string>;
    engine::JavaNatives::registerNative(kJavaBridgeClass, kNativeSendInfo,
                                        [](const Args& args) { SendInfo(argAt(args, 0)); });
    engine::JavaNatives::registerNative(kJavaBridgeClass, kNativeViewAdsInfo, [](const Args& args) {
        viewAdsInfo(argAt(args, 0), argAt(args, 1));
    });
    engine::JavaNatives::registerNative(kJavaBridgeClass, kNativeRewardAdsLoaded,
                                        [](const Args& args) { rewardAdsLoadedCallback(argAt(args, 0)); });
}

void unregisterNativeCallbacks() {
    // Clears all registrations held by JavaNatives, not just the three made above.
    engine::JavaNatives::unregisterAll();
}

}  // namespace game
