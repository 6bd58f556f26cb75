#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/MenuScene.h"
#include "data/GameData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backends/headless/HeadlessAudioEngine.h"
#include "engine/base/Random.h"
#include "engine/platform/Language.h"
#include "engine/platform/MessageBox.h"
#include "engine/scene/Node.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "tests/support/PixelFixture.h"
#include "tests/support/TempDir.h"
#include "util/Audio.h"
#include "util/LocalizeUtils.h"
#include "util/SceneRoutes.h"

namespace game {

// The game's screens on the headless backend: pictures through the game's search paths, an empty writable
// directory with its own settings store and catalogue copy, the shipped catalogue loaded, English texts, the
// recording audio engine and message boxes, a seeded random source, and the menu scene as the route home.
// The player is past the first-play guide (three boards solved), so a level's clock starts with its board;
// tests of the guided start lower the count.
class GameFixture : public testing_support::PixelFixture {
protected:
    void SetUp() override {
        PixelFixture::SetUp();
        engine::FileUtils::getInstance().setWritablePath(dataDir_.str());
        engine::UserDefault::getInstance()->reload();
        engine::setLanguageOverride(engine::Language::English);
        audio_ = engine::HeadlessAudioEngine::install();
        engine::Random::shared().seed(7);
        GameData::getInstance()->preLoadLocalData();
        GameData::getInstance()->saveLeadTime(3);
        SceneRoutes::setMenuSceneBuilder([] { return static_cast<engine::Scene*>(MenuScene::create()); });
    }

    // Where a node's anchor point is on screen.
    static engine::Point worldPosition(const engine::Node* node) {
        return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition())
                                 : node->getPosition();
    }

    // The item of a menu with the tag, or null.
    static engine::MenuItem* itemWithTag(engine::Menu* menu, int tag) {
        return dynamic_cast<engine::MenuItem*>(menu ? menu->getChildByTag(tag) : nullptr);
    }

    // A finger tap at the centre of a node, with a frame for the answer to take effect.
    void tapNode(const engine::Node* node) {
        tap(worldPosition(node));
        stepFrames(1);
    }

    size_t soundsPlayed(const std::string& file) const {
        size_t n = 0;
        for (const engine::AudioCall& call : audio_->calls())
            if (call.operation == "playEffect" && call.file == file) ++n;
        return n;
    }

    testing_support::TempDir dataDir_;
    engine::HeadlessAudioEngine* audio_ = nullptr;
};

}  // namespace game
