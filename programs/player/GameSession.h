#pragma once

#include "app/AppDelegate.h"
#include "engine/backends/headless/StandInJavaPart.h"

namespace player {

// The game as the player runs it: the application object, with the desktop stand-in of the Java part as the
// Java bridge for as long as the session lives.
class GameSession {
public:
    GameSession();
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Starts the application (its first scene runs), then lets the stand-in announce its first rewarded
    // video, as the Java part does once one has loaded. False when the application cannot start.
    bool launch();

    game::AppDelegate& app() { return app_; }
    engine::StandInJavaPart& javaPart() { return javaPart_; }

private:
    engine::StandInJavaPart javaPart_;
    game::AppDelegate app_;
};

}  // namespace player
