// The game screen's bottom bar, coin button and hint button: layout, the video button following readiness,
// the sound switch, reset, and hints paid with coins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/Star.h"
#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/storage/UserDefault.h"
#include "game/GameFinishedLayer.h"
#include "tests/src/game/CoinsFixture.h"
#include "ui/MenuItemImageTitle.h"
#include "ui/ShowHudBgLayer.h"
#include "util/CustomEvents.h"

namespace game {
namespace {

// Adds to the coins fixture a hint press by touch and two readings to compare: the characters on
// the answer tiles, and those the board would give next. Time moves only as the tests step it, so
// the delays below can be checked to a fraction of a second.
class BottomBarTest : public CoinsFixture {
protected:
    // The hint button, pressed by touch.
    void pressHint(GameLayer* layer) { tapNode(itemWithTag(layer->getHintMenu(), GameLayer::kHintTag)); }

    // The characters on the board's answer tiles, in order.
    static std::string answerRow(GameLayer* layer) {
        std::string text;
        for (Star* tile : layer->getStarMatrix()->getAnswerTiles())
            text += tile->getText();
        return text;
    }

    // The text expected after n hints. It stops at the end of the list, so a large n gives all the
    // words rather than an index out of range.
    static std::string firstCharacters(GameLayer* layer, size_t n) {
        const engine::VariantVector words = layer->getStarMatrix()->getHintWords();
        std::string text;
        for (size_t i = 0; i < n && i < words.size(); ++i)
            text += words[i].asString();
        return text;
    }
};

TEST_F(BottomBarTest, ButtonsStandWhereTheBoardLeavesRoom) {
    // Set before the level opens, so the coin label has to pick up the balance when it is built.
    setStars(125);
    GameLayer* layer = openLevel("100");
    const float boardBottom = layer->getStarMatrix()->getMatrixBottom();

    engine::Menu* bar = layer->getBottomMenu();
    EXPECT_EQ(barPictures(layer), "play_reset.png play_sound_on@2x.png");
    EXPECT_EQ(bar->getPosition(), engine::Point(220, boardBottom - 100)) << "the full design height";
    EXPECT_EQ(bar->getLocalZOrder(), 1);
    // The reset button is the bar's first child, in line with the order of the pictures above.
    EXPECT_EQ(layer->getResetItem(), bar->getChildren().at(0));

    engine::Menu* coins = layer->getCoinMenu();
    EXPECT_EQ(coins->getPosition(), engine::Point(540, 1076));
    EXPECT_EQ(
        static_cast<engine::MenuItemImage*>(itemWithTag(coins, GameLayer::kCoinTag))->getShownImageFile(),
        "play_coins.png");
    engine::Label* balance = layer->getCoinLabel();
    EXPECT_EQ(balance->getString(), "125");
    EXPECT_EQ(balance->getPosition(), engine::Point(550, 1076));
    EXPECT_EQ(balance->getTextColor(), engine::Color8(74, 74, 74, 255));
    EXPECT_EQ(balance->getLocalZOrder(), 2);

    auto* hint = dynamic_cast<MenuItemImageTitle*>(itemWithTag(layer->getHintMenu(), GameLayer::kHintTag));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getTitleLabel()->getString(), "Hint");
    // The hint button shares its column with the coin button, x = 540, and its row with the bar.
    EXPECT_EQ(layer->getHintMenu()->getPosition(), engine::Point(540, bar->getPositionY()));
    // Nothing of the bar overlaps the answer slots or runs off the screen.
    const engine::Rect barBox = bar->getChildren().back()->getBoundingBox();
    // The right edge of the last button: its centre plus half its width. The centre is taken in
    // world coordinates, because the children of a menu are placed relative to it.
    EXPECT_LT(worldPosition(bar->getChildren().back()).x + barBox.size.width / 2, 470);
    EXPECT_GT(bar->getPositionY() - 42, 0);
}

TEST_F(BottomBarTest, VideoButtonFollowsReadiness) {
    GameLayer* layer = openLevel("100");
    // Without a loaded video the bar has two buttons; the third comes only with the readiness
    // event.
    ASSERT_EQ(barPictures(layer), "play_reset.png play_sound_on@2x.png");
    engine::LogCapture log;
    videoLoaded();
    EXPECT_TRUE(log.contains("onCustomEvent data = 1"));
    EXPECT_EQ(barPictures(layer), "play_reset.png play_sound_on@2x.png play_ads.png");
    EXPECT_NE(itemWithTag(layer->getBottomMenu(), GameLayer::kVideoTag), nullptr);
    EXPECT_TRUE(clockRunning(layer)) << "readiness changes nothing else";

    // Five videos started today: the Java part is not asked any more, and the next refresh drops the button.
    for (int i = 0; i < 5; ++i)
        GameData::getInstance()->saveLookAdsForResume();
    // The video is still loaded at this point. The button needs both a ready video and some of the
    // day's five left, and the count alone takes it away.
    layer->refreshMenu();
    EXPECT_EQ(barPictures(layer), "play_reset.png play_sound_on@2x.png");
}

TEST_F(BottomBarTest, SoundSwitchTurnedOffInTheGameStaysOff) {
    GameLayer* layer = openLevel("100");
    tapNode(soundItem(layer));
    EXPECT_FALSE(GameData::getInstance()->bMusicOn());
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    EXPECT_EQ(barPictures(layer), "play_reset.png play_sound_off@2x.png");
    // The tap that turns the music off still plays its own click, once.
    EXPECT_EQ(soundsPlayed(Audio::kButtonSound), 1u);

    // A restart reads the stored switch.
    GameData::destroyInstance();
    // The order matters: the old GameData goes with its values in memory, the store reads its file
    // again, and only then does the new GameData load from it. Otherwise the check below could
    // pass on values that were never saved.
    engine::UserDefault::getInstance()->reload();
    GameData::getInstance()->preLoadLocalData();
    layer = openLevel("100");
    EXPECT_EQ(barPictures(layer), "play_reset.png play_sound_off@2x.png");
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());

    tapNode(soundItem(layer));
    EXPECT_TRUE(GameData::getInstance()->bMusicOn());
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    EXPECT_EQ(barPictures(layer), "play_reset.png play_sound_on@2x.png");
}

// Rebuilding the bar shows the music switch and leaves the music alone: a refresh while something else holds
// the music paused (a video) does not start it again; only the sound button switches it.
TEST_F(BottomBarTest, RefreshLeavesTheMusicAsItIs) {
    GameLayer* layer = openLevel("100");
    ASSERT_TRUE(GameData::getInstance()->bMusicOn());
    // Paused through Audio and not by the button, so the stored switch stays on while the player
    // is silent. The picture must follow the switch, not the player.
    Audio::getInstance()->pauseBackgroundMusic();
    layer->refreshMenu();
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    EXPECT_EQ(barPictures(layer), "play_reset.png play_sound_on@2x.png");
}

TEST_F(BottomBarTest, ResetSpinsAndLaysTheSameLevelOutAnewWhileTheClockRuns) {
    GameLayer* layer = openLevel("100");
    StarMatrix* board = layer->getStarMatrix();
    // A copy, as the reset refills this same board object and the old layout is needed for
    // comparison.
    const std::vector<std::vector<engine::Point>> before = board->placedIdiomCells();
    trace({before.front().front(), before.front().at(1)});  // a wrong trace leaves the board as it was
    step(1.0);
    const int secondsBefore = leftSeconds();

    engine::LogCapture log;
    tapNode(layer->getResetItem());
    EXPECT_TRUE(log.contains("resetClicked:"));
    step(0.25);
    // A whole turn in 0.5 s is 720 degrees a second, so a sixtieth of a second is 12 degrees; the
    // tolerance of 20 allows for a little more than that.
    EXPECT_NEAR(layer->getResetItem()->getRotation(), 180, 20) << "half way";
    step(0.3);
    // 0.55 s have passed since the tap, so the turn is over. The angle rests at 360 and is not set
    // back to 0.
    EXPECT_FLOAT_EQ(layer->getResetItem()->getRotation(), 360) << "a whole turn in 0.5 s";
    EXPECT_EQ(layer->getStarMatrix(), board) << "the same board, refilled";
    EXPECT_EQ(board->getLevelMap().get("id").asString(), "100");
    EXPECT_EQ(board->getModel().placedIdioms().size(), before.size()) << "all the level's idioms again";
    EXPECT_NE(board->placedIdiomCells(), before) << "a new layout";
    EXPECT_TRUE(clockRunning(layer));
    step(1.0);
    // A reset gives no time back: the clock goes on from where it stood.
    EXPECT_LT(leftSeconds(), secondsBefore);

    // The whole board still solves after a reset.
    solveBoard(layer);
    step(1.5);
    EXPECT_NE(childOf<GameFinishedLayer>(layer), nullptr);
}

TEST_F(BottomBarTest, HintForSixtyCoinsShowsTheNextCharacterAndHoldsTheClockOneSecond) {
    // Exactly the price of a hint, so the balance must be allowed to fall to 0. The test with 59
    // coins covers the other side of the bound.
    setStars(60);
    GameLayer* layer = openLevel("100");
    step(1.0);
    const int seconds = leftSeconds();
    pressHint(layer);
    EXPECT_EQ(answerRow(layer), firstCharacters(layer, 1));
    EXPECT_EQ(stars(), 0);
    EXPECT_EQ(layer->getCoinLabel()->getString(), "0");
    EXPECT_FALSE(clockRunning(layer));
    EXPECT_EQ(layer->getCostHud(), nullptr) << "the toast comes 0.1 s later";

    step(0.1);
    // The reference keeps the toast alive after the layer lets go of it, so its visibility can
    // still be read at the end.
    engine::RefPtr<ShowHudBgLayer> hud = layer->getCostHud();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->getParent(), layer);
    EXPECT_EQ(hud->getLocalZOrder(), 11);
    EXPECT_FALSE(hud->isTouchable());
    // With the background at opacity 0 and the panel hidden, only the title is seen.
    EXPECT_EQ(hud->getOpacity(), 0);
    EXPECT_FALSE(hud->getContent()->getPanelSprite()->isVisible());
    engine::Label* title = hud->getContent()->getTitleLabel();
    EXPECT_EQ(title->getString(), "-60 Coins");
    EXPECT_EQ(title->getTextColor(), engine::Color8(243, 99, 47, 255));
    EXPECT_EQ(title->getPosition(), engine::Point(320, layer->getStarMatrix()->getBottomStarsPosY() - 80));

    // 0.95 s after the press the clock is still held; at 1.05 s it runs again, and a further
    // second takes exactly one from the time left.
    step(0.85);
    EXPECT_EQ(leftSeconds(), seconds) << "held for one second";
    step(0.1);
    EXPECT_TRUE(clockRunning(layer));
    step(1.0);
    EXPECT_EQ(leftSeconds(), seconds - 1);

    // The toast ends 1.5 s after it appeared and is hidden by the game layer.
    step(0.5);
    // The toast appeared 0.1 s after the press and so ended at 1.6 s; by now 2.55 s have passed.
    EXPECT_EQ(layer->getCostHud(), nullptr);
    EXPECT_FALSE(hud->isVisible());
}

TEST_F(BottomBarTest, SecondHintHidesTheFirstToastAndShowsItsOwnLater) {
    setStars(120);
    GameLayer* layer = openLevel("100");
    pressHint(layer);
    step(0.5);
    // Holding the first toast also keeps its address in use. Were it freed, the second could be
    // created at the same place, and the test that they differ would mean nothing.
    engine::RefPtr<ShowHudBgLayer> first = layer->getCostHud();
    ASSERT_NE(first, nullptr);
    pressHint(layer);
    EXPECT_FALSE(first->isVisible()) << "hidden at once";
    EXPECT_EQ(layer->getCostHud(), nullptr);
    // The second hint goes on from the first, so the row holds two characters and both payments
    // are gone: 120 - 60 - 60 = 0.
    EXPECT_EQ(answerRow(layer), firstCharacters(layer, 2));
    EXPECT_EQ(stars(), 0);
    step(0.1);
    ShowHudBgLayer* second = layer->getCostHud();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->isVisible());
    // The first toast's own end, had it not been stopped, would fall here and hide the second.
    step(1.0);
    // Counted from the first press, this is 0.5 + 0.1 + 1.0 = 1.6 s, when the first toast's 1.5 s
    // would be over. The second has had only 1.0 s of its own.
    EXPECT_TRUE(second->isVisible());
}

TEST_F(BottomBarTest, HintsInQuickSuccessionLeaveOneToast) {
    setStars(120);
    GameLayer* layer = openLevel("100");
    pressHint(layer);
    // The second press falls within the 0.1 s wait of the first toast, which does not exist yet
    // and so cannot be hidden. Its pending appearance has to be dropped instead, or two toasts
    // would show.
    stepFrames(2);
    pressHint(layer);
    step(0.2);
    int shown = 0;
    // Counts the layer's children, since getCostHud() returns a single toast and would not reveal
    // a second one left on the screen.
    for (engine::Node* child : layer->getChildren())
        if (dynamic_cast<ShowHudBgLayer*>(child) && child->isVisible()) ++shown;
    EXPECT_EQ(shown, 1);
}

TEST_F(BottomBarTest, FiftyNineCoinsOpenTheCoinsNeededAlert) {
    // One coin short of the price.
    setStars(59);
    GameLayer* layer = openLevel("100");
    pressHint(layer);
    EXPECT_TRUE(layer->getStarMatrix()->getAnswerTiles().empty()) << "nothing given";
    EXPECT_EQ(stars(), 59) << "nothing charged";
    EXPECT_FALSE(clockRunning(layer));
    // The reference keeps the alert alive after a tap removes it, so that its missing parent can
    // be checked.
    engine::RefPtr<AlertBgLayer> alert = childWithTag<AlertBgLayer>(layer, GameLayer::kCoinsNeededTag);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->getLocalZOrder(), 10);
    EXPECT_EQ(alert->getOpacity(), 100);
    EXPECT_EQ(alert->alertLayer->getTitleLabel()->getString(), "One hint costs 60 Coins\nYour balance: 59");
    EXPECT_TRUE(alert->alertLayer->bShowClose);
    step(0.3);

    // Cancel restarts the clock.
    tapNode(alertButton(alert, 0));
    EXPECT_EQ(alert->getParent(), nullptr);
    EXPECT_TRUE(clockRunning(layer));

    // The close button leaves it stopped.
    pressHint(layer);
    alert = childWithTag<AlertBgLayer>(layer, GameLayer::kCoinsNeededTag);
    ASSERT_NE(alert, nullptr);
    step(0.3);
    tapNode(alertClose(alert));
    EXPECT_EQ(alert->getParent(), nullptr);
    EXPECT_FALSE(clockRunning(layer));
    // The time is read with the clock stopped. The same value serves to the end of the test, as
    // neither the next alert nor the shop may start the clock.
    const int seconds = leftSeconds();
    step(3);
    EXPECT_EQ(leftSeconds(), seconds);

    // Buy opens the shop with the clock still stopped.
    pressHint(layer);
    // The hint button still answers while the clock is stopped, so a player who closed the alert
    // can reach it again.
    alert = childWithTag<AlertBgLayer>(layer, GameLayer::kCoinsNeededTag);
    ASSERT_NE(alert, nullptr);
    step(0.3);
    tapNode(alertButton(alert, 1));
    ASSERT_NE(layer->getShopOverlay(), nullptr);
    EXPECT_EQ(layer->getShopOverlay()->getLocalZOrder(), 2);
    EXPECT_FALSE(clockRunning(layer));
    step(2);
    EXPECT_EQ(leftSeconds(), seconds);
}

TEST_F(BottomBarTest, AFailedSaveShowsAToastThatSaysItWillBeTriedAgain) {
    GameLayer* layer = openLevel("100");
    // The event is sent by hand, so no save has to fail. Unlike the toast of a hint, this one is
    // there at once, without a step of time.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kProgressNotSavedEvent,
                                                                               engine::userDataFromInt(0));
    engine::RefPtr<ShowHudBgLayer> hud = layer->getCostHud();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->getParent(), layer);
    EXPECT_EQ(hud->getContent()->getTitleLabel()->getString(),
              "Progress cannot be saved. It will be tried again.");
}

}  // namespace
}  // namespace game
