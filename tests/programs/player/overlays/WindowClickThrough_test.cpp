// The game in the player's window, on SDL's dummy video driver (a real window and event queue without a
// display): a purchase confirmation and a video countdown clicked through with the mouse, as the player
// sets them up for the window.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "app/ProgramState.h"
#include "data/GameData.h"
#include "engine/backends/headless/HeadlessAudioEngine.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "engine/core/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/Language.h"
#include "engine/platform/MessageBox.h"
#include "engine/storage/UserDefault.h"
#include "programs/host/overlays/PlayerOverlays.h"
#include "programs/player/GameSession.h"
#include "tests/support/DataDirectory.h"

namespace {

// Searches depth first, a node before its children, and returns the first match. A null node gives
// null, so a missing scene simply finds nothing.
engine::Node* findNamed(engine::Node* node, const std::string& name) {
    if (!node) return nullptr;
    if (node->getName() == name) return node;
    for (engine::Node* child : node->getChildren())
        if (engine::Node* found = findNamed(child, name)) return found;
    return nullptr;
}

class WindowClickThroughTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this variable when its video starts, so it has to be set before the launch
        // opens the window.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        game::resetProgramState();
        data.enter();
        engine::setLanguageOverride(engine::Language::English);
        engine::HeadlessAudioEngine::install();
        // The launch makes its view through this factory, so it must be in place beforehand. The
        // fixture keeps the window, because the tests drive its frames themselves.
        engine::Application::setViewFactory(
            [this](const std::string& title, const engine::ContextAttributes&) {
                window = engine::SdlWindow::open(title);
                return window != nullptr;
            });
        overlays = std::make_unique<player::PlayerOverlays>();
        session = std::make_unique<player::GameSession>();
        ASSERT_TRUE(session->launch());
        ASSERT_NE(window, nullptr);
        overlays->serve(session->javaPart());
        frames(1);
    }

    // The overlays go before the session whose Java part they serve, and the window goes after
    // both. Unsetting the variable keeps the dummy driver from later tests in the same process.
    void TearDown() override {
        overlays.reset();
        game::resetProgramState();
        session.reset();
        window.reset();
        unsetenv("SDL_VIDEODRIVER");
    }

    // Each frame advances the game by 1/60 s whatever the real time: 300 frames are five seconds,
    // 30 are half a second.
    void frames(int count) {
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(window->runFrame(1.0 / 60));
    }

    engine::Node* named(const std::string& name) {
        return findNamed(engine::Director::getInstance()->getRunningScene(), name);
    }

    // A left click in the middle of a node, in window pixels.
    void click(const std::string& name) {
        engine::Node* node = named(name);
        ASSERT_NE(node, nullptr) << name;
        // The middle is taken in the node's own coordinates, (100, 40) for a node of 200 × 80,
        // then moved to world space and from there to window pixels, which mouse events use.
        const engine::Size size = node->getContentSize();
        const engine::Point p = engine::Director::getInstance()->convertDesignToWindow(
            node->convertToWorldSpace({size.width / 2, size.height / 2}));
        // Press and release both wait in SDL's queue until the frame below handles them, so the
        // click has taken effect when this method returns.
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{};
            event.type = type;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = static_cast<int>(p.x);
            event.button.y = static_cast<int>(p.y);
            SDL_PushEvent(&event);
        }
        frames(1);
    }

    testing_support::DataDirectory data;
    // Null until the launch calls the view factory.
    std::unique_ptr<engine::SdlWindow> window;
    std::unique_ptr<player::PlayerOverlays> overlays;
    std::unique_ptr<player::GameSession> session;
};

TEST_F(WindowClickThroughTest, PurchaseAndVideoAreClickedThroughWithTheMouse) {
    session->app().payForProductId("com.tanglefox.words.pack1", "0.99", "100 Coins");
    frames(1);
    ASSERT_NE(named("purchase"), nullptr);
    click("buy");
    // The coins are credited by the click on buy, before the message box is dismissed.
    EXPECT_EQ(game::GameData::getInstance()->stars, 100);
    click("ok");
    EXPECT_EQ(named("messageBox"), nullptr);

    // A video watched to its end pays; one closed early does not.
    session->app().showReWardedVideo();
    // Five seconds are enough for the countdown to end and the overlay to close by itself, leaving
    // only the message box to confirm.
    frames(300);
    EXPECT_EQ(named("rewardedVideo"), nullptr);
    click("ok");
    // The 100 coins of the purchase and 60 for the video.
    EXPECT_EQ(game::GameData::getInstance()->stars, 160);
    session->app().showReWardedVideo();
    // Half a second in, the countdown is still running, so close breaks it off.
    frames(30);
    click("close");
    EXPECT_EQ(named("rewardedVideo"), nullptr);
    EXPECT_EQ(named("messageBox"), nullptr);
    EXPECT_EQ(game::GameData::getInstance()->stars, 160);
    // Exactly two boxes in this order: a third would mean that the video closed early had been
    // rewarded too.
    EXPECT_EQ(engine::MessageBox::recorder().shown(),
              (std::vector<engine::ShownMessageBox>{{" ", "Thank you! You received 100 Coins"},
                                                    {"", "60 Coins received"}}));
}

}  // namespace
