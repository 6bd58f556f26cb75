/*
 * Asks the JNI layer to bind three native methods of the game's Java bridge class and passes its
 * result on.
 */
#include "programs/host/java/GameNatives.h"

#include "engine/backends/jni/JniNativeMethods.h"
#include "programs/host/java/JavaClasses.h"
#include "util/PlatformBridge.h"

namespace native {

bool bindGameNatives(engine::JniJavaPart& javaPart) {
    return engine::JniNativeMethods::bind(
        javaPart, bridgeClass(),
        {{game::kNativeSendInfo, 1}, {game::kNativeViewAdsInfo, 2}, {game::kNativeRewardAdsLoaded, 1}});
}

}  // namespace native
