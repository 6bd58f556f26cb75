#include "app/NativeCallbacks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backends/headless/StandInJavaPart.h"
#include "engine/base/Log.h"
#include "engine/platform/JavaNatives.h"
#include "engine/storage/PropertyList.h"
#include "tests/src/app/AppFixture.h"
#include "util/CustomEvents.h"
#include "util/PlatformBridge.h"

namespace game {
namespace {

using engine::ShownMessageBox;

// The application object with the desktop stand-in of the Java part, so that callbacks arrive the way they
// do in the player: one main loop step after the call that asked for them.
class NativeCallbacksTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        javaPart_.setLeaderboardPath(dataDir_.file("leaderboard.txt"));
        // Installed before launch(), so the application starts with this Java part already
        // current.
        engine::JavaBridge::setCurrent(&javaPart_);
        launch();
        // Set after launch() and before the listeners are attached, so nothing from the setup
        // lands in the vectors the tests compare whole. The recorder is cleared for the same
        // reason.
        GameData::getInstance()->setStars(50);
        engine::MessageBox::recorder().clear();
        bought_ = listen(kBuyLayerCallBackEvent);
        starsAdded_ = listen(kStarsAddEvent);
        adsLooked_ = listen(kLookAdsCallBackEvent);
        adsLoaded_ = listen(kRewardedVideAdsEvent);
    }

    // True means the native method was run. Before the game is launched the same call gives false
    // and is kept for later, as the first test shows.
    static bool callNative(const std::string& method, const std::vector<std::string>& args) {
        return engine::JavaNatives::call(kJavaBridgeClass, method, args);
    }

    engine::StandInJavaPart javaPart_{kJavaBridgeClass};
    std::shared_ptr<std::vector<int>> bought_, starsAdded_, adsLooked_, adsLoaded_;
    engine::LogCapture log_;
};

// The Java part may answer while the game is still starting: a purchase or a video paid then is credited
// once the game runs.
TEST_F(AppFixture, CallbacksBeforeTheGameRunsAreCreditedOnceItDoes) {
    engine::StandInJavaPart javaPart{kJavaBridgeClass};
    engine::JavaBridge::setCurrent(&javaPart);
    // False here means the call was put off, not lost.
    EXPECT_FALSE(engine::JavaNatives::call(kJavaBridgeClass, "viewAdsInfo", {"5", "1"}));
    EXPECT_FALSE(engine::JavaNatives::call(kJavaBridgeClass, "SendInfo", {".pack1"}));
    launch();
    // The balance starts from zero here: 5 for the video plus 100 for .pack1 makes 105. The same
    // figure must also be in the settings store, and the boxes appear in the order the calls came
    // in.
    EXPECT_EQ(GameData::getInstance()->stars, 105);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("stars"), 105);
    EXPECT_EQ(messageBoxes(), (std::vector<ShownMessageBox>{{"", "5 Coins received"},
                                                            {" ", "Thank you! You received 100 Coins"}}));
    EXPECT_EQ(engine::JavaNatives::runWaitingCalls(), 0) << "each call is credited once";
}

TEST_F(NativeCallbacksTest, APurchaseCreditsThePackShowsItAndTellsTheScreens) {
    app().payForProductId("com.tanglefox.words.pack1", "6", "100 Coins");
    EXPECT_TRUE(bought_->empty());  // the Java part answers later
    runFrames(1);

    // 50 from the fixture plus 100 for .pack1. The purchase event carries the number of coins.
    EXPECT_EQ(GameData::getInstance()->stars, 150);
    EXPECT_EQ(messageBoxes(), (std::vector<ShownMessageBox>{{" ", "Thank you! You received 100 Coins"}}));
    EXPECT_EQ(*bought_, std::vector<int>{100});
    EXPECT_EQ(*starsAdded_, std::vector<int>{1});
}

// What the settings file on disk holds at the moment each message box opens.
class BalanceOnDiskPresenter : public engine::MessageBoxPresenter {
public:
    explicit BalanceOnDiskPresenter(std::vector<int>& seen) : seen_(seen) {}
    void present(const std::string&, const std::string&, Closed closed) override {
        // Reads the file itself instead of asking UserDefault, whose value in memory would not
        // prove that anything was written.
        seen_.push_back(engine::plist::readFile(engine::UserDefault::getInstance()->getFilePath())
                            .asMap()
                            .get("stars")
                            .asInt());
        // The callback may be empty, so it is tested first. Calling it reports the box as closed
        // straight away.
        if (closed) closed();
    }

private:
    // Only a reference: the vector must outlive the presenter.
    std::vector<int>& seen_;
};

// The player may quit the moment the message shows: by then the coins are on disk.
TEST_F(NativeCallbacksTest, PurchasedCoinsAreOnDiskBeforeTheMessageShows) {
    std::vector<int> seen;
    engine::MessageBox::setPresenter(std::make_unique<BalanceOnDiskPresenter>(seen));
    // 50 + 100 = 150 is on disk when the first box opens, and 150 + 60 = 210 when the second does.
    SendInfo(".pack1");
    EXPECT_TRUE(callNative("viewAdsInfo", {"60", "1"}));
    // Takes the presenter out while the vector it writes to still exists.
    engine::MessageBox::setPresenter(nullptr);
    EXPECT_EQ(seen, (std::vector<int>{150, 210}));
}

TEST_F(NativeCallbacksTest, PurchaseMessagesUseTheDeviceLanguage) {
    // Drops the present instance so that the next use builds one under the Chinese override. The
    // override alone is not relied on to change texts already loaded.
    LocalizeUtils::destroyInstance();
    engine::setLanguageOverride(engine::Language::Chinese);
    SendInfo(".pack2");
    EXPECT_EQ(messageBoxes(), (std::vector<ShownMessageBox>{{" ", "购买成功，获得220金币"}}));
    EXPECT_EQ(*bought_, std::vector<int>{220});
}

TEST_F(NativeCallbacksTest, AnUnknownProductCreditsNothingButStillAnswers) {
    // The call still counts as handled. The purchase event goes out with 0, so a waiting screen
    // gets its answer, while the stars event is not sent because the balance did not change.
    EXPECT_TRUE(callNative("SendInfo", {"com.example.other"}));
    EXPECT_EQ(GameData::getInstance()->stars, 50);
    EXPECT_EQ(messageBoxes(), (std::vector<ShownMessageBox>{{" ", "Thank you! You received 0 Coins"}}));
    EXPECT_EQ(*bought_, std::vector<int>{0});
    EXPECT_TRUE(starsAdded_->empty());
}

TEST_F(NativeCallbacksTest, AWatchedVideoCreditsItsCoins) {
    javaPart_.setRewardCoins(60);
    EXPECT_TRUE(app().showReWardedVideo());
    runFrames(1);

    EXPECT_EQ(GameData::getInstance()->stars, 110);
    EXPECT_EQ(*adsLooked_, std::vector<int>{1});
    EXPECT_EQ(messageBoxes(), (std::vector<ShownMessageBox>{{"", "60 Coins received"}}));
}

TEST_F(NativeCallbacksTest, AVideoNotWatchedCreditsNothingAndShowsNothing) {
    const char* notWatched[] = {"0", "", "no"};
    for (const char* watched : notWatched) {
        EXPECT_TRUE(callNative("viewAdsInfo", {"60", watched}));
        EXPECT_EQ(GameData::getInstance()->stars, 50) << watched;
    }
    // One event per call, each carrying 0: the screen learns that the video ended without a
    // reward.
    EXPECT_EQ(*adsLooked_, (std::vector<int>{0, 0, 0}));
    EXPECT_TRUE(messageBoxes().empty());
}

TEST_F(NativeCallbacksTest, RewardsOutOfRangeAreRefusedAndCreditNothing) {
    // Twice the largest int would wrap the balance; negative coins would take it away.
    for (const char* coins : {"2147483647", "2147483647", "-500", "100001", "99999999999"}) {
        // Cleared for each value, so the count of 1 below belongs to this call alone.
        log_.clear();
        EXPECT_TRUE(callNative("viewAdsInfo", {coins, "1"}));
        EXPECT_EQ(GameData::getInstance()->stars, 50) << coins;
        EXPECT_EQ(log_.countContaining("error! viewAdsInfo: a reward of"), 1u) << coins;
    }
    // The second argument was "1" each time, yet the event carries 0: a refused reward is reported
    // like a video not watched.
    EXPECT_EQ(*adsLooked_, (std::vector<int>{0, 0, 0, 0, 0})) << "the screen still resumes";
    EXPECT_TRUE(messageBoxes().empty());
    // The largest reward accepted: 100000 passes where 100001 was refused, giving 50 + 100000 =
    // 100050.
    EXPECT_TRUE(callNative("viewAdsInfo", {"100000", "1"}));
    EXPECT_EQ(GameData::getInstance()->stars, 100050);
}

TEST_F(NativeCallbacksTest, TheFirstLoadedVideoIsAnnounced) {
    javaPart_.start();
    javaPart_.start();
    EXPECT_EQ(*adsLoaded_, std::vector<int>{1});
    EXPECT_TRUE(messageBoxes().empty());
}

TEST_F(NativeCallbacksTest, AnEmptyFirstArgumentOnlyShowsAnEmptyMessageBox) {
    // A missing argument is treated like an empty one. Unlike an unknown product, an empty first
    // argument sends no event, even when viewAdsInfo says "1" for watched.
    const struct {
        const char* method;
        std::vector<std::string> args;
    } cases[] = {
        {"SendInfo", {""}},
        {"SendInfo", {}},
        {"viewAdsInfo", {"", "1"}},
        {"rewardAdsLoadedCallback", {""}},
    };
    for (const auto& c : cases) {
        // Keeps each case's comparison to exactly one box.
        engine::MessageBox::recorder().clear();
        EXPECT_TRUE(callNative(c.method, c.args));
        EXPECT_EQ(messageBoxes(), (std::vector<ShownMessageBox>{{"", ""}})) << c.method;
    }
    EXPECT_EQ(GameData::getInstance()->stars, 50);
    EXPECT_TRUE(bought_->empty());
    EXPECT_TRUE(adsLooked_->empty());
    EXPECT_TRUE(adsLoaded_->empty());
}

TEST_F(NativeCallbacksTest, TheCallbacksLiveAsLongAsTheApplicationObject) {
    for (const char* method : {kNativeSendInfo, kNativeViewAdsInfo, kNativeRewardAdsLoaded})
        EXPECT_TRUE(engine::JavaNatives::isRegistered(kJavaBridgeClass, method)) << method;
    // Ends the application object while the rest of the fixture stays, so app() must not be used
    // after this line.
    app_.reset();
    for (const char* method : {kNativeSendInfo, kNativeViewAdsInfo, kNativeRewardAdsLoaded})
        EXPECT_FALSE(engine::JavaNatives::isRegistered(kJavaBridgeClass, method)) << method;
}

TEST_F(NativeCallbacksTest, TheApplicationForwardsToTheJavaPart) {
    // Forgets calls made during launch, so the list below holds only those of this test.
    javaPart_.clearCalls();
    app().submitScores("com.tanglefox.words.paihangbang", 120);
    EXPECT_TRUE(app().showLeaderBoard("com.tanglefox.words.paihangbang"));
    app().share("a", "b", "c", "d");
    EXPECT_TRUE(app().showInterstitialAds());
    EXPECT_TRUE(app().bRewordAdsReady());
    EXPECT_EQ(app().rateAndroid(), "");
    EXPECT_TRUE(app().isAllowExpand());  // rating stores true under the rated key

    std::vector<std::string> methods;
    for (const auto& call : javaPart_.calls())
        methods.push_back(call.method);
    // Six names for seven application calls, in order: isAllowExpand() reads a stored value and
    // does not reach the Java part.
    EXPECT_EQ(methods, (std::vector<std::string>{"submitScores", "showLeaderBoard", "share",
                                                 "showInterstitialAds", "bRewordAdsReady", "rate"}));
    EXPECT_EQ(javaPart_.leaderboard("com.tanglefox.words.paihangbang"), std::vector<int>{120});
}

}  // namespace
}  // namespace game
