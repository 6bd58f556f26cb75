#pragma once

namespace game {

// The app-wide custom events. Each carries a small integer stored directly in the event's user-data pointer
// (engine::userDataFromInt / EventCustom::getUserDataInt), never a pointer to an integer.

// A rewarded video ended: 1 when it was watched to the end and its coins credited, 0 when not.
constexpr const char* kLookAdsCallBackEvent = "kLookAdsCallBackEvent";
// The Java part has a rewarded video ready: 1.
constexpr const char* kRewardedVideAdsEvent = "kRewardedVideAdsEvent";
// A purchase finished: the number of coins credited.
constexpr const char* kBuyLayerCallBackEvent = "kBuyLayerCallBackEvent";
// The shop or the pause panel closed: 0.
constexpr const char* kBuyLayerClosedBackEvent = "kBuyLayerClosedBackEvent";
// The player closed the box that told of coins received (a purchase or a watched video): 0. The game's
// clock waits for it, so that no time passes behind the box.
constexpr const char* kCoinsReceivedClosedEvent = "kCoinsReceivedClosedEvent";
// The pause menu's mode list was tapped: the index of the chosen entry.
constexpr const char* kModeChangedEvent = "kModeChangedEvent";
// The coin balance grew: 1. Nothing listens to it.
constexpr const char* kStarsAddEvent = "kStarsAddEvent";

}  // namespace game
