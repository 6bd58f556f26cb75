// The player's overlays on the headless backend with real fonts: message boxes that are modal until OK,
// queue, and outlive scene replacement; the stand-in Java part's purchase confirmation, video countdown,
// interstitial and notices, answered through the real native-callback table.
#include "programs/host/overlays/PlayerOverlays.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backends/headless/StandInJavaPart.h"
#include "engine/base/Log.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/platform/JavaNatives.h"
#include "engine/platform/Language.h"
#include "engine/platform/MessageBox.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "programs/host/StandInTexts.h"
#include "programs/host/overlays/CountdownOverlay.h"
#include "programs/host/overlays/Overlay.h"
#include "programs/host/overlays/OverlayStyle.h"
#include "tests/support/PixelFixture.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Node;
using engine::Point;
using Texts = std::vector<std::string>;

constexpr const char* kClass = "com/example/JniTestHelper";
// JNI signatures: this one takes a string array and an int and returns a string array, the next
// takes a string and returns a boolean.
constexpr const char* kArrayWithFlag = "([Ljava/lang/String;I)[Ljava/lang/String;";
constexpr const char* kStringToBoolean = "(Ljava/lang/String;)Z";

// Depth first, with a node tested before its children, so the first match in child order wins. A
// null start gives null, which lets callers pass a running scene that may not exist.
Node* findNamed(Node* node, const std::string& name) {
    if (!node) return nullptr;
    if (node->getName() == name) return node;
    for (Node* child : node->getChildren())
        if (Node* found = findNamed(child, name)) return found;
    return nullptr;
}

// Where the middle of a node's box is on the screen.
Point centreOf(const Node* node) {
    // The middle is taken in the node's own space and then converted, so anchor, scale and parents
    // are all accounted for.
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

// Whatever a scene shows below the overlays: a full-screen layer that hears every touch, a big menu button in
// the middle of the screen (under any card), and a listener with a low fixed priority. Each counts what
// reaches it.
struct Ground {
    int layerTouches = 0;
    int fixedTouches = 0;
    int buttonPresses = 0;
    // Null until listenFixed() is called; the second grounds made in some tests never call it.
    engine::RefPtr<engine::EventListenerTouchOneByOne> fixed;

    // The callbacks capture this object, so it must stay where it is for as long as the scene can
    // receive touches.
    engine::Scene* build() {
        engine::Scene* scene = engine::Scene::create();
        engine::LayerColor* layer = engine::LayerColor::create(engine::Color8(200, 230, 250, 255));
        scene->addChild(layer);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++layerTouches;
            // Not claiming the touch means the layer only counts and never holds it back from
            // others.
            return false;
        };
        layer->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
        engine::MenuItem* item = engine::MenuItem::create([this](engine::Ref*) { ++buttonPresses; });
        // Centred on (320, 568), the button covers x 70 to 570 and y 218 to 918.
        item->setContentSize({500, 700});
        item->setPosition(320, 568);
        engine::Menu* menu = engine::Menu::create({item});
        menu->setPosition(0, 0);
        scene->addChild(menu, 10);
        return scene;
    }

    // At this priority the listener hears a touch before the menu does, so it counts even a touch
    // that the button then swallows. Only an overlay that gets in front of it can keep the count
    // at zero.
    void listenFixed() {
        fixed = engine::EventListenerTouchOneByOne::create();
        fixed->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++fixedTouches;
            return false;
        };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(fixed,
                                                                                                 -1000);
    }

    // Zero means that no touch got past the overlays by any of the three ways.
    int total() const { return layerTouches + fixedTouches + buttonPresses; }
};

class PlayerOverlaysTest : public testing_support::PixelFixture {
protected:
    void SetUp() override {
        PixelFixture::SetUp();
        // The texts compared below are English, so the language is fixed rather than taken from
        // the machine.
        engine::setLanguageOverride(engine::Language::English);
        director().runWithScene(ground.build());
        ground.listenFixed();
        stepFrames(1);
        // Created after the ground's listener is registered, so the overlays have to get ahead of
        // one that is already there.
        overlays = std::make_unique<player::PlayerOverlays>();
        javaPart.setLeaderboardPath(dir.file("leaderboard.txt"));
        javaPart.setTexts(host::standInText);
        overlays->serve(javaPart);
        for (const char* native : {"SendInfo", "viewAdsInfo"})
            engine::JavaNatives::registerNative(kClass, native, [this, native](const Texts& args) {
                // Stores the native's name followed by its arguments, for example {"SendInfo",
                // ".pack1"}, so one comparison checks both.
                natives.push_back({native});
                natives.back().insert(natives.back().end(), args.begin(), args.end());
            });
    }

    void TearDown() override {
        // The overlays go first, while the engine that holds their layer is still up.
        overlays.reset();
        PixelFixture::TearDown();
    }

    player::OverlayHost& host() { return overlays->host(); }
    Node* named(const std::string& name) { return findNamed(director().getRunningScene(), name); }
    std::string textOf(const std::string& name) {
        auto* label = dynamic_cast<engine::Label*>(named(name));
        // A missing label gives a text such as "<no title>", so a comparison fails with a readable
        // message instead of a null access.
        return label ? label->getString() : "<no " + name + ">";
    }
    void tapNamed(const std::string& name) {
        Node* node = named(name);
        // This ends only the helper: the test records a failure and carries on after the call.
        ASSERT_NE(node, nullptr) << name;
        tap(centreOf(node));
    }
    // The overlays' layer is the topmost child of the running scene.
    bool overlaysOnTop() {
        const auto& children = director().getRunningScene()->getChildren();
        return !children.empty() && children.back() == host().layer();
    }

    void purchase(const std::string& id) {
        javaPart.callStatic(kClass, "getPayInfo", kArrayWithFlag, {Texts{id, "0.99", "100 Coins"}, 1});
    }
    void callBoolean(const std::string& method, const std::string& arg = "1") {
        javaPart.callStatic(kClass, method, kStringToBoolean, {arg});
    }

    Ground ground;
    testing_support::TempDir dir;
    // Uses the same class name as the natives registered in SetUp, so its answers reach the
    // recorder.
    engine::StandInJavaPart javaPart{kClass};
    std::unique_ptr<player::PlayerOverlays> overlays;
    std::vector<Texts> natives;
};

TEST_F(PlayerOverlaysTest, MessageBoxIsLoggedOnceAndSwallowsEveryTouchUntilOk) {
    engine::LogCapture log;
    engine::MessageBox::show("Your coins are safe.", "Saved");
    EXPECT_EQ(log.count("message box: title=Saved message=Your coins are safe."), 1u);
    EXPECT_EQ(engine::MessageBox::recorder().shown(),
              (std::vector<engine::ShownMessageBox>{{"Your coins are safe.", "Saved"}}));
    ASSERT_NE(named("messageBox"), nullptr);
    EXPECT_TRUE(overlaysOnTop());
    EXPECT_EQ(textOf("title"), "Saved");
    EXPECT_EQ(textOf("message"), "Your coins are safe.");
    // Taken while the box is open, because the same point is tapped again after the button has
    // gone.
    const Point ok = centreOf(named("ok"));

    // Around the card, on the card, and a press on OK that slides off before it lifts.
    for (Point p : {Point{20, 20}, Point{620, 1100}, Point{320, 568}, centreOf(named("title"))})
        tap(p);
    // The press begins on OK but is lifted at (320, 300), so it must neither close the box nor
    // reach the ground's button, which also covers that point.
    touchDown(ok);
    touchMove({320, 300});
    touchUp({320, 300});
    stepFrames(1);
    EXPECT_EQ(ground.total(), 0);
    ASSERT_NE(named("messageBox"), nullptr);

    tap(ok);
    EXPECT_EQ(named("messageBox"), nullptr);
    EXPECT_EQ(ground.total(), 0) << "the touch that pressed OK is the box's";
    // The box is gone as soon as OK is pressed, but the empty layer is only checked for after
    // another frame.
    stepFrames(1);
    EXPECT_EQ(named(player::OverlayHost::kLayerName), nullptr);
    // The same point now reaches the ground: the fixed listener and the button each count once.
    tap(ok);
    EXPECT_EQ(ground.buttonPresses, 1);
    EXPECT_EQ(ground.fixedTouches, 1);
    EXPECT_EQ(log.countPrefix("message box:"), 1u);
}

TEST_F(PlayerOverlaysTest, BoxesQueueStayOnTopAndOutliveSceneReplacement) {
    engine::MessageBox::show("first message", "First");
    engine::MessageBox::show("second message", "Second");
    // The count includes the box on show, not just the one waiting behind it.
    EXPECT_EQ(host().queued(), 2u);
    EXPECT_EQ(textOf("title"), "First");

    Ground next;
    director().replaceScene(next.build());
    // A frame has to pass for the new scene to take over and the overlays to move into it.
    stepFrames(1);
    ASSERT_TRUE(overlaysOnTop());
    EXPECT_EQ(textOf("title"), "First");
    const Node* card = named("card");
    // Fifteen units in from the card's left edge, at half its height. The pixel there shows that
    // the card is really drawn in the new scene, not just attached to it.
    const Point insideCard = card->convertToWorldSpace({15, card->getContentSize().height / 2});
    EXPECT_TRUE(testing_support::colourNear(pixelAt(insideCard), player::overlay_style::kCard, 2));

    // Something the screen adds later on the highest z-order still lies under the overlays.
    director().getRunningScene()->addChild(engine::LayerColor::create(engine::Color8(255, 0, 0, 255)),
                                           player::OverlayHost::kZOrder);
    // The red layer was added after the overlays on the same z-order, so they need this frame to
    // get back on top.
    stepFrames(1);
    EXPECT_TRUE(overlaysOnTop());

    // A taller screen: the dimming covers it and the card stays centred.
    director().setFrameSize(640, 1400);
    stepFrames(1);
    const Node* box = named("messageBox");
    // The box's first child is the dimming, which must grow to the new screen size.
    EXPECT_EQ(box->getChildren().front()->getContentSize(), engine::Size(640, 1400));
    // The position is the card's lower edge; adding half its height gives its middle, which should
    // be 1400 / 2 = 700.
    EXPECT_NEAR(card->getPositionY() + card->getContentSize().height / 2, 700, 0.5);

    tapNamed("ok");
    // The next box appears within the tap that closed the first, with no frame in between.
    EXPECT_EQ(textOf("title"), "Second");
    tapNamed("ok");
    EXPECT_EQ(host().queued(), 0u);
    tap({320, 600});
    EXPECT_EQ(next.buttonPresses, 1);
}

TEST_F(PlayerOverlaysTest, PurchaseConfirmationBuysOrCancels) {
    struct Case {
        const char* button;
        std::vector<Texts> natives;
        const char* logLine;
    };
    for (const Case& c : {Case{"buy", {{"SendInfo", ".pack1"}}, "stand-in: purchase of .pack1 confirmed"},
                          Case{"cancel", {}, "stand-in: purchase of .pack1 cancelled"}}) {
        SCOPED_TRACE(c.button);
        // The list is shared by both passes, so the purchase from the first must not show up in
        // the second.
        natives.clear();
        engine::LogCapture log;
        purchase(".pack1");
        // Half a second without an answer: the confirmation has to wait and must not decide by
        // itself.
        stepFrames(30);
        ASSERT_NE(named("purchase"), nullptr);
        EXPECT_EQ(textOf("title"), "Buy 100 Coins for 0.99?");
        EXPECT_TRUE(natives.empty()) << "nothing is bought before the player answers";
        tapNamed(c.button);
        EXPECT_EQ(natives, c.natives);
        EXPECT_EQ(named("purchase"), nullptr);
        EXPECT_TRUE(log.contains(c.logLine));
        EXPECT_EQ(ground.total(), 0);
    }
}

TEST_F(PlayerOverlaysTest, RewardedVideoCountsDownOnTheFrameClockThroughASceneChange) {
    callBoolean("showReWardedVideo");
    stepFrames(1);
    // One frame in, slightly less than 5 s remain, so the display rounds up.
    EXPECT_EQ(textOf("seconds"), "5");
    stepFrames(119);
    // 120 frames are 2 s, leaving 3.
    EXPECT_EQ(textOf("seconds"), "3");
    Ground next;
    director().replaceScene(next.build());
    // 1 + 119 + 179 = 299 frames, so a sixtieth of a second is left and still shows as 1. The next
    // frame ends the video.
    stepFrames(179);
    ASSERT_NE(named("rewardedVideo"), nullptr) << "299 frames are less than 5 s";
    EXPECT_EQ(textOf("seconds"), "1");
    EXPECT_TRUE(natives.empty());
    stepFrames(1);
    EXPECT_EQ(named("rewardedVideo"), nullptr);
    // The last argument is "1" for a video watched to the end; closing it early sends "0".
    EXPECT_EQ(natives, (std::vector<Texts>{{"viewAdsInfo", "60", "1"}}));
}

TEST_F(PlayerOverlaysTest, ClosingTheVideoEndsItUnwatched) {
    callBoolean("showReWardedVideo");
    stepFrames(60);
    tap(centreOf(named("rewardedVideo")));
    EXPECT_NE(named("rewardedVideo"), nullptr) << "only the close button ends the video";
    tapNamed("close");
    EXPECT_EQ(natives, (std::vector<Texts>{{"viewAdsInfo", "60", "0"}}));
    // Ten more seconds, well past the full length: the closed video must not report a second time.
    stepFrames(600);
    EXPECT_EQ(natives.size(), 1u);
    EXPECT_EQ(ground.total(), 0);
}

TEST_F(PlayerOverlaysTest, InterstitialEndsAfterTwoSecondsOrOnATap) {
    callBoolean("showInterstitialAds");
    // One frame short of 2 s, so it must still be showing.
    stepFrames(119);
    EXPECT_NE(named("interstitial"), nullptr);
    stepFrames(1);
    EXPECT_EQ(named("interstitial"), nullptr);

    callBoolean("showInterstitialAds");
    stepFrames(10);
    // A tap in the corner is enough to close it, with no button to find, and the ground must not
    // hear that tap.
    tap({30, 30});
    EXPECT_EQ(named("interstitial"), nullptr);
    EXPECT_EQ(ground.total(), 0);
    EXPECT_TRUE(natives.empty());
}

// Notices are cards of the Java part in the device language, not platform message boxes.
TEST_F(PlayerOverlaysTest, NoticesShowWhatTheJavaPartWouldSend) {
    javaPart.callStatic(kClass, "submitScores", kArrayWithFlag, {Texts{"board"}, 40});
    // The higher score is sent second but listed first, so the list is ordered by score, not by
    // arrival.
    javaPart.callStatic(kClass, "submitScores", kArrayWithFlag, {Texts{"board"}, 90});
    callBoolean("showLeaderBoard", "board");
    // Sent while the leaderboard card is still open, so it waits and appears once OK is pressed.
    javaPart.callStatic(kClass, "share", kArrayWithFlag, {Texts{"a", "b", "c", "d"}, 1});
    EXPECT_TRUE(engine::MessageBox::recorder().shown().empty());
    EXPECT_EQ(textOf("title"), "Leaderboard");
    EXPECT_EQ(textOf("message"), "1. 90\n2. 40");
    tapNamed("ok");
    EXPECT_EQ(textOf("title"), "Share");
    EXPECT_EQ(textOf("message"), "a\nb\nc\nd");
    tapNamed("ok");

    // Changed after the overlays were built, so the texts must be looked up when a notice is made.
    engine::setLanguageOverride(engine::Language::Chinese);
    // A different board has no scores, although the first one has two: scores are kept per board.
    callBoolean("showLeaderBoard", "another board");
    EXPECT_EQ(textOf("title"), "排行榜");
    EXPECT_EQ(textOf("message"), "还没有成绩");
}

}  // namespace
