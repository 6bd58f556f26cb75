#include "programs/player/GameSession.h"

#include "util/PlatformBridge.h"

namespace player {

GameSession::GameSession() : javaPart_(game::kJavaBridgeClass) {
    engine::JavaBridge::setCurrent(&javaPart_);
}

GameSession::~GameSession() {
    engine::JavaBridge::setCurrent(nullptr);
}

bool GameSession::launch() {
    if (!app_.applicationDidFinishLaunching()) return false;
    javaPart_.start();
    return true;
}

}  // namespace player
