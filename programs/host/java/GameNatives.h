#pragma once

namespace engine {
class JniJavaPart;
}

namespace native {

// Binds the bridge class's native methods (SendInfo, viewAdsInfo, rewardAdsLoadedCallback) to the game's
// callbacks, which the application object registers with engine::JavaNatives. Calls from a Java thread other
// than the main loop's are queued to the main loop. False, logged, when the class lacks them.
bool bindGameNatives(engine::JniJavaPart& javaPart);

}  // namespace native
