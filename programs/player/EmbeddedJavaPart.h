#pragma once

#include <memory>

#include "engine/backends/jni/JniJavaPart.h"

namespace player {

// The desktop Java part in Java (--java): a JVM inside the player, made on first use and kept for the rest of
// the process (a process can start one JVM only), with the Java part's jar on its class path and the bridge
// class's callbacks bound to the game's.
class EmbeddedJavaPart {
public:
    // The Java part, made with the JVM on the first call; null, logged, when the JVM or the jar cannot be
    // used. The jar is IDIOMWORDS_JAR from the environment, else the one this build made.
    static EmbeddedJavaPart* get();

    engine::JniJavaPart& bridge() { return bridge_; }
    // JniTestHelper.start(): the Java part loads its first rewarded video and says so through
    // rewardAdsLoadedCallback (which the next main loop step runs).
    void start();

private:
    engine::JniJavaPart bridge_;
};

}  // namespace player
