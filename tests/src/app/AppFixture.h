#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/ProgramState.h"
#include "data/GameData.h"
#include "engine/backends/headless/HeadlessAudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/TaskQueue.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/platform/Application.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Language.h"
#include "engine/platform/MessageBox.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "tests/support/TempDir.h"
#include "util/LocalizeUtils.h"

namespace game {

// A fresh program for each test: scene runner, resource paths, an empty writable directory with its settings,
// the recording audio engine, English texts and the recording message boxes. The application object itself is
// made by the test (app()), so that a test can change the switches before it launches.
class AppFixture : public ::testing::Test {
protected:
    void SetUp() override {
        resetProgramState();
        engine::FileUtils::getInstance().setWritablePath(dataDir_.str());
        engine::UserDefault::getInstance()->reload();
        engine::setLanguageOverride(engine::Language::English);
        audio_ = engine::HeadlessAudioEngine::install();
    }

    void TearDown() override {
        app_.reset();
        resetProgramState();
    }

    AppDelegate& app() {
        if (!app_) app_ = std::make_unique<AppDelegate>();
        return *app_;
    }

    AppDelegate& launch() {
        EXPECT_TRUE(app().applicationDidFinishLaunching());
        return *app_;
    }

    // Runs main loop steps of one frame interval each.
    static void runFrames(int frames) {
        engine::Director* director = engine::Director::getInstance();
        for (int i = 0; i < frames; ++i)
            director->mainLoop(director->getAnimationInterval());
    }

    // Records the user data of every dispatch of the event.
    std::shared_ptr<std::vector<int>> listen(const std::string& eventName) {
        auto received = std::make_shared<std::vector<int>>();
        engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            eventName,
            [received](engine::EventCustom* event) { received->push_back(event->getUserDataInt()); });
        return received;
    }

    static const std::vector<engine::ShownMessageBox>& messageBoxes() {
        return engine::MessageBox::recorder().shown();
    }

    testing_support::TempDir dataDir_;
    engine::HeadlessAudioEngine* audio_ = nullptr;
    std::unique_ptr<AppDelegate> app_;
};

}  // namespace game
