#include "menus/MenuLayer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "app/AppDelegate.h"
#include "app/MenuScene.h"
#include "engine/actions/ActionManager.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "menus/ModesLayer.h"
#include "menus/NotebookLayer.h"
#include "menus/SettingLayer.h"
#include "store/BuybgLayer.h"
#include "store/ServiceSettings.h"
#include "tests/src/game/GameFixture.h"
#include "tests/support/LocalHttpServer.h"
#include "ui/MenuItemImageTitle.h"
#include "util/RatedKey.h"

namespace game {

namespace {

class MenuLayerTest : public GameFixture {
protected:
    void TearDown() override {
        engine::HttpClient::getInstance()->shutdown();
        ServiceSettings::setVersionServiceHostOverride("");
        GameFixture::TearDown();
    }

    MenuLayer* openMenu() {
        AppDelegate::registerSceneRoutes();
        MenuScene* scene = MenuScene::create();
        director().replaceScene(scene);
        stepFrames(1);
        return scene->getMenuLayer();
    }

    template <typename T>
    T* running() {
        return dynamic_cast<T*>(director().getRunningScene()->getChildren().front());
    }

    // Frames until the HTTP client has nothing outstanding, in real time as well, at most 5 s.
    void waitForAnswers() {
        for (int i = 0; i < 500 && engine::HttpClient::getInstance()->outstandingCount() > 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            stepFrames(1);
        }
    }
};

// The buttons where the layout puts them, the daily button covered and out of the pulse once today's prize
// is taken; the pulse walks the list one every 1.5 s, idles on the empty fifth slot and stops after 1000.
TEST_F(MenuLayerTest, ButtonsPulseInTurnAndTheTakenDailyPuzzleSitsOut) {
    for (bool prizeTaken : {false, true}) {
        if (prizeTaken) GameData::getInstance()->savePlayForVeryDay();
        MenuLayer* menu = openMenu();
        const struct {
            MenuLayer::Tag tag;
            engine::Point centre;
        } layout[] = {{MenuLayer::kPlayTag, {320, 606}},
                      {MenuLayer::kDailyTag, {320, 490}},
                      {MenuLayer::kShopTag, {205, 348}},
                      {MenuLayer::kSettingTag, {435, 348}},
                      {MenuLayer::kRateTag, {320, 228}}};
        for (const auto& button : layout)
            EXPECT_EQ(worldPosition(menu->getButton(button.tag)), button.centre) << button.tag;
        MenuItemImageTitle* daily = menu->getButton(MenuLayer::kDailyTag);
        EXPECT_EQ(daily->isEnabled(), !prizeTaken);
        EXPECT_EQ(daily->getCover()->isVisible(), prizeTaken);
        ASSERT_EQ(menu->getPulseList().size(), prizeTaken ? 4u : 5u);

        // Each tick grows the next entry; half a second later it is at 1.1.
        step(MenuLayer::kPulseInterval);
        for (int tick = 0; tick < 5; ++tick) {
            step(0.5);
            for (size_t i = 0; i < menu->getPulseList().size(); ++i) {
                const float scale = menu->getPulseList().at(i)->getScale();
                EXPECT_NEAR(scale, static_cast<int>(i) == tick ? 1.1f : 1.0f, 0.02f) << tick << " " << i;
            }
            step(MenuLayer::kPulseInterval - 0.5);
        }
    }
    MenuLayer* menu = openMenu();
    step(MenuLayer::kPulseInterval * MenuLayer::kPulseTicks + 0.1);
    EXPECT_FALSE(menu->isScheduled(MenuLayer::kPulseKey));
}

// The three bubbles leave their start on curved paths (not straight to their targets) inside the grid of
// targets, and keep going after each arrival.
TEST_F(MenuLayerTest, BubblesWanderOnCurvesForAsLongAsTheMenuLives) {
    MenuLayer* menu = openMenu();
    ASSERT_EQ(menu->getBubbles().bubbles().size(), 3u);
    std::vector<engine::Point> starts;
    for (engine::Sprite* bubble : menu->getBubbles().bubbles())
        starts.push_back(bubble->getPosition());
    int moved = 0;
    for (int second = 0; second < 120; ++second) {
        step(1);
        for (engine::Sprite* bubble : menu->getBubbles().bubbles()) {
            const engine::Point p = bubble->getPosition();
            EXPECT_GT(p.x, -200);
            EXPECT_LT(p.x, 640 + 200);
            EXPECT_EQ(director().getActionManager()->getNumberOfRunningActionsInTarget(bubble), 1u);
        }
    }
    for (size_t i = 0; i < starts.size(); ++i)
        if (menu->getBubbles().bubbles().at(i)->getPosition() != starts[i]) ++moved;
    EXPECT_EQ(moved, 3);
    // The same drift on mode selection.
    tapNode(menu->getButton(MenuLayer::kPlayTag));
    stepFrames(1);
    ModesLayer* modes = running<ModesLayer>();
    ASSERT_NE(modes, nullptr);
    EXPECT_EQ(modes->getBubbles().bubbles().size(), 3u);
}

// Shop and settings open over the menu as the menu places them; the purchase event after the menu is gone
// reaches nobody.
TEST_F(MenuLayerTest, ShopAndSettingsOpenAsOverlays) {
    MenuLayer* menu = openMenu();
    tapNode(menu->getButton(MenuLayer::kShopTag));
    BuybgLayer* shop = nullptr;
    for (engine::Node* child : menu->getChildren())
        if ((shop = dynamic_cast<BuybgLayer*>(child))) break;
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getOpacity(), MenuLayer::kShopOpacity);
    EXPECT_EQ(shop->getLocalZOrder(), MenuLayer::kShopZOrder);
    shop->closeClicked();
    stepFrames(1);
    for (engine::Node* child : menu->getChildren())
        EXPECT_EQ(dynamic_cast<BuybgLayer*>(child), nullptr);

    tapNode(menu->getButton(MenuLayer::kSettingTag));
    // Found by kind: the pink bubble has tag 1 as well.
    SettingLayer* settings = nullptr;
    for (engine::Node* child : menu->getChildren())
        if ((settings = dynamic_cast<SettingLayer*>(child))) break;
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->getTag(), MenuLayer::kSettingLayerTag);
    EXPECT_EQ(settings->getOpacity(), 140);
    EXPECT_EQ(settings->getLocalZOrder(), MenuLayer::kSettingLayerZOrder);
}

// The button's rectangle on the screen.
engine::Rect screenBox(const engine::Node* node) {
    const engine::Point a = node->convertToWorldSpace({0, 0});
    const engine::Size s = node->getContentSize();
    return {a.x, a.y, s.width, s.height};
}

// At every aspect ratio the notebook button lies inside the screen and clear of the logo and the five buttons
// of the menu's layout; it opens the notebook over the menu and stays out of the pulse.
TEST_F(MenuLayerTest, TheNotebookButtonSitsClearOfTheLayoutAndOpensTheNotebook) {
    for (const engine::Size screen :
         {engine::Size(480, 720), engine::Size(405, 720), engine::Size(360, 780)}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        ASSERT_TRUE(
            engine::HeadlessBackend::init(static_cast<int>(screen.width), static_cast<int>(screen.height)));
        MenuLayer* menu = openMenu();
        MenuItemImageTitle* notebook = menu->getButton(MenuLayer::kNotebookTag);
        ASSERT_NE(notebook, nullptr);
        const engine::Rect box = screenBox(notebook);
        const engine::Size visible = director().getVisibleSize();
        EXPECT_GE(box.minX(), 0);
        EXPECT_GE(box.minY(), 0);
        EXPECT_LE(box.maxX(), visible.width);
        EXPECT_LE(box.maxY(), visible.height);
        std::vector<const engine::Node*> layout;
        for (int tag = MenuLayer::kPlayTag; tag <= MenuLayer::kRateTag; ++tag)
            layout.push_back(menu->getButton(static_cast<MenuLayer::Tag>(tag)));
        for (engine::Node* child : menu->getChildren())
            if (dynamic_cast<engine::Sprite*>(child) && child->getLocalZOrder() == 2) layout.push_back(child);
        ASSERT_EQ(layout.size(), 6u) << "five buttons and the logo";
        for (const engine::Node* element : layout)
            EXPECT_FALSE(box.intersectsRect(screenBox(element))) << element->getTag();
        for (engine::MenuItem* pulsing : menu->getPulseList())
            EXPECT_NE(pulsing, notebook);

        tapNode(notebook);
        NotebookLayer* opened = nullptr;
        for (engine::Node* child : menu->getChildren())
            if ((opened = dynamic_cast<NotebookLayer*>(child))) break;
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->getLocalZOrder(), MenuLayer::kNotebookZOrder);
        EXPECT_NE(opened->getEmptyLabel(), nullptr) << "nothing found yet";
        opened->close();
        stepFrames(1);
    }
}

// Status 3 stores the rated key; the next menu sends nothing. A refused port only logs, and the menu answers
// touches while the request is out (a silent service: tests/programs/player/Menus_test.cpp).
TEST_F(MenuLayerTest, TheVersionCheckRunsOnEveryMenuUntilTheServiceAcceptsTheBuild) {
    testing_support::LocalHttpServer service;
    std::atomic<int> requests{0};
    service.server().Post("/orchid/m_mobileapp!checkAppVer.action",
                          [&](const httplib::Request&, httplib::Response& res) {
                              ++requests;
                              res.set_content(R"({"content":"3"})", "application/json");
                          });
    // One request a connection, so the server stops without waiting out a kept-alive connection.
    service.server().set_keep_alive_max_count(1);
    service.start();
    ServiceSettings::setVersionServiceHostOverride("127.0.0.1:" + std::to_string(service.port()));
    openMenu();
    EXPECT_EQ(engine::HttpClient::getInstance()->outstandingCount(), 1u);
    waitForAnswers();
    EXPECT_EQ(requests.load(), 1);
    EXPECT_TRUE(isAllowExpand());
    openMenu();
    EXPECT_EQ(engine::HttpClient::getInstance()->outstandingCount(), 0u);
    EXPECT_EQ(requests.load(), 1);

    engine::UserDefault::getInstance()->deleteValueForKey(ratedKey());
    ServiceSettings::setVersionServiceHostOverride(
        "127.0.0.1:" + std::to_string(testing_support::LocalHttpServer::unusedPort()));
    MenuLayer* menu = openMenu();
    tapNode(menu->getButton(MenuLayer::kPlayTag));
    stepFrames(1);
    EXPECT_NE(running<ModesLayer>(), nullptr);
    waitForAnswers();
    EXPECT_FALSE(isAllowExpand());
}

}  // namespace

}  // namespace game
