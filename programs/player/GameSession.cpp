#include "programs/player/GameSession.h"

#include "programs/host/StandInTexts.h"
#include "programs/player/EmbeddedJavaPart.h"
#include "util/PlatformBridge.h"

namespace player {

GameSession::GameSession(bool inJava) : javaPart_(game::kJavaBridgeClass), inJava_(inJava) {
    javaPart_.setTexts(host::standInText);
    engine::JavaBridge::setCurrent(&javaPart_);
}

GameSession::~GameSession() {
    engine::JavaBridge::setCurrent(nullptr);
}

bool GameSession::launch() {
    EmbeddedJavaPart* java = inJava_ ? EmbeddedJavaPart::get() : nullptr;
    if (inJava_ && !java) return false;
    // Switched before the application starts, so that bridge calls made during its start already
    // reach the JVM.
    if (java) engine::JavaBridge::setCurrent(&java->bridge());
    if (!app_.applicationDidFinishLaunching()) return false;
    if (java)
        java->start();
    else
        javaPart_.start();
    return true;
}

}  // namespace player
