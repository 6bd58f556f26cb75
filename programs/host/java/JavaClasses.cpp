/*
 * Supplies the JNI names of both Java classes, deriving the host's from the bridge's package.
 */
#include "programs/host/java/JavaClasses.h"

#include "util/PlatformBridge.h"

namespace native {

std::string bridgeClass() {
    return game::kJavaBridgeClass;
}

std::string hostClass() {
    const std::string bridge = bridgeClass();
    // Keeps everything through the last slash. Without one, npos + 1 wraps to 0, leaving just
    // "GameHost".
    return bridge.substr(0, bridge.rfind('/') + 1) + "GameHost";
}

}  // namespace native
