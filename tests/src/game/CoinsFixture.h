#pragma once

#include <memory>
#include <string>

#include "app/AppDelegate.h"
#include "engine/backends/headless/StandInJavaPart.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/JavaNatives.h"
#include "engine/scene/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/GameLayer.h"
#include "tests/src/game/LevelFixture.h"
#include "ui/AlertBgLayer.h"
#include "util/Audio.h"
#include "util/PlatformBridge.h"

namespace game {

// Game screens with the desktop stand-in of the Java part as the Java bridge (no video ready until a test
// says so; purchases confirmed and videos watched on the next frame) and the application object's native
// callbacks, with the background music playing.
class CoinsFixture : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        javaPart_.setLeaderboardPath(dataDir_.file("leaderboard.txt"));
        javaPart_.setAdsReady(false);
        engine::JavaBridge::setCurrent(&javaPart_);
        app_ = std::make_unique<AppDelegate>();
        Audio::getInstance()->playBGM(Audio::kBackgroundMusic, true);
    }

    void TearDown() override {
        LevelFixture::TearDown();
        app_.reset();
        engine::JavaBridge::setCurrent(nullptr);
    }

    // The Java part announces a ready video, as it does once one has loaded.
    void videoLoaded() {
        javaPart_.setAdsReady(true);
        engine::JavaNatives::call(kJavaBridgeClass, kNativeRewardAdsLoaded, {"1"});
    }

    static void setStars(int n) { GameData::getInstance()->setStars(n); }
    static int stars() { return GameData::getInstance()->stars; }

    // Whether the level clock is scheduled.
    static bool clockRunning(GameLayer* layer) { return layer->isScheduled(GameLayer::kTimerKey); }

    // The pictures of the bottom bar's items, left to right.
    static std::string barPictures(GameLayer* layer) {
        std::string pictures;
        for (engine::Node* child : layer->getBottomMenu()->getChildren()) {
            if (!pictures.empty()) pictures += " ";
            pictures += static_cast<engine::MenuItemImage*>(child)->getShownImageFile();
        }
        return pictures;
    }

    static engine::MenuItem* soundItem(GameLayer* layer) {
        return static_cast<engine::MenuItem*>(layer->getBottomMenu()->getChildren().at(1));
    }

    // The controller's child of type T with this tag, or null.
    template <typename T>
    static T* childWithTag(GameLayer* layer, int tag) {
        return dynamic_cast<T*>(layer->getChildByTag(tag));
    }

    // The answer buttons of an alert's text row: 0 the first, 1 the second.
    static engine::Node* alertButton(AlertBgLayer* alert, size_t i) {
        return alert->alertLayer->getButtonMenu()->getChildren().at(i);
    }
    // The alert's close button (its last menu).
    static engine::Node* alertClose(AlertBgLayer* alert) {
        engine::Node* close = nullptr;
        for (engine::Node* child : alert->alertLayer->getChildren())
            if (auto* menu = dynamic_cast<engine::Menu*>(child);
                menu && menu != alert->alertLayer->getButtonMenu())
                close = menu->getChildren().at(0);
        return close;
    }

    engine::StandInJavaPart javaPart_{kJavaBridgeClass};
    std::unique_ptr<AppDelegate> app_;
};

}  // namespace game
