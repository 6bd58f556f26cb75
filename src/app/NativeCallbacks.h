#pragma once

#include <string>

namespace game {

// The native methods of the Java part's bridge class. The Java part calls them on the main thread; each shows
// its message box and posts its event directly. An empty first argument only shows an empty message box.

// A purchase of product id finished: credits the pack's coins (0 for an unknown id), shows them and posts
// "kBuyLayerCallBackEvent" with the coins.
void SendInfo(const std::string& id);
// A rewarded video ended; watched is a non-zero integer when it was watched to the end, which credits coins
// and shows them.
void viewAdsInfo(const std::string& coins, const std::string& watched);
// A rewarded video has loaded: the application object posts "kRewardedVideAdsEvent" with 1.
void rewardAdsLoadedCallback(const std::string& s);

// Registers the three with engine::JavaNatives under the bridge class, so the JNI backend, the desktop
// stand-in and the headless driver reach them by name. Missing arguments count as empty texts.
void registerNativeCallbacks();
void unregisterNativeCallbacks();

}  // namespace game
