#pragma once

#include "app/AppDelegate.h"
#include "engine/backends/headless/StandInJavaPart.h"

namespace player {

// The game as the player runs it: the application object, with the desktop stand-in of the Java part as the
// Java bridge for as long as the session lives, or with the Java part in an embedded JVM (inJava).
class GameSession {
public:
    explicit GameSession(bool inJava = false);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Starts the application (its first scene runs), then lets the Java part announce its first rewarded
    // video, as it does once one has loaded. False when the application cannot start, or the Java part in
    // Java is asked for and there is none.
    bool launch();

    game::AppDelegate& app() { return app_; }
    engine::StandInJavaPart& javaPart() { return javaPart_; }

private:
    engine::StandInJavaPart javaPart_;
    bool inJava_;
    game::AppDelegate app_;
};

}  // namespace player
