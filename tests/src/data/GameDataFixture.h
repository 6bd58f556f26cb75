#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/ProgramState.h"
#include "data/GameData.h"
#include "engine/backends/headless/StandInJavaPart.h"
#include "engine/base/Log.h"
#include "engine/base/WallClock.h"
#include "engine/core/Director.h"
#include "engine/events/EventCustom.h"
#include "engine/storage/UserDefault.h"
#include "tests/support/DataDirectory.h"
#include "util/CustomEvents.h"
#include "util/PlatformBridge.h"

// A fresh GameData over a fresh writable directory, the desktop stand-in as the Java part, the date fixed at
// 2024-05-01 and the custom events GameData posts recorded as (name, user data).
class GameDataTest : public testing::Test {
protected:
    void SetUp() override {
        game::resetProgramState();
        dir.enter();
        engine::JavaBridge::setCurrent(&javaPart);
        engine::WallClock::setDate(2024, 5, 1);
        for (const char* name : {game::kStarsAddEvent, game::kLookAdsCallBackEvent})
            dispatcher()->addCustomEventListener(name, [this, name](engine::EventCustom* event) {
                events.emplace_back(name, event->getUserDataInt());
            });
    }
    void TearDown() override { game::resetProgramState(); }

    static engine::EventDispatcher* dispatcher() {
        return engine::Director::getInstance()->getEventDispatcher();
    }
    game::GameData& data() { return *game::GameData::getInstance(); }
    // Starts over as a new run of the program would: a new GameData, the settings read from disk again.
    game::GameData& restart() {
        game::GameData::destroyInstance();
        engine::UserDefault::getInstance()->reload();
        return data();
    }

    testing_support::DataDirectory dir;
    engine::StandInJavaPart javaPart{game::kJavaBridgeClass};
    engine::LogCapture log;
    std::vector<std::pair<std::string, int>> events;
};
