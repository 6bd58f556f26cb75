#pragma once

#include "programs/host/driver/Script.h"

namespace player {

// The command bridge NAME ARGS...: calls one of the application object's wrappers into the Java part, as a
// screen of the game would (payForProductId ID PRICE TITLE, rateAndroid, submitScores BOARD SCORE,
// showLeaderBoard BOARD, share A B C D, showInterstitialAds, bRewordAdsReady, showReWardedVideo). A wrapper
// that answers prints "NAME: ANSWER" on standard output.
void addBridgeCommands(CommandTable& table);

}  // namespace player
