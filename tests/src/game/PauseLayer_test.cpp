// The game screen's sliding panel: the mode strip (choosing and buying a mode's pictures, closing by a tap
// above it) and the video offer's daily limit.
#include "game/PauseLayer.h"

#include <gtest/gtest.h>

#include <string>

#include "board/Star.h"
#include "board/StarMatrix.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/PropertyList.h"
#include "engine/ui/TableView.h"
#include "game/PauseBgLayer.h"
#include "tests/src/game/CoinsFixture.h"
#include "ui/CustomTableCell.h"
#include "ui/ShowHudBgLayer.h"
#include "util/DailyVideos.h"
#include "util/DateText.h"

namespace game {
namespace {

class PauseLayerTest : public CoinsFixture {
protected:
    // The mode strip, opened by the corner button and slid in.
    PauseBgLayer* openStrip(GameLayer* layer) {
        // The second child of the corner menu opens the strip; the wait lets it slide in, so
        // positions read afterwards are final.
        tapNode(layer->getCornerMenu()->getChildren().at(1));
        step(0.6);
        // Looked up by tag because the video offer uses a PauseBgLayer too.
        return childWithTag<PauseBgLayer>(layer, GameLayer::kModeMenuTag);
    }

    static engine::Sprite* entryPicture(PauseBgLayer* strip, ssize_t index) {
        // Null when the entry has no cell at the moment or the cell has no picture.
        engine::TableViewCell* cell = strip->getPauseLayer()->getModeTable()->cellAtIndex(index);
        return cell ? dynamic_cast<engine::Sprite*>(cell->getChildByTag(PauseLayer::kEntryTag)) : nullptr;
    }

    // Taps the strip's entry and waits for its choice to arrive.
    void choose(PauseBgLayer* strip, ssize_t index) {
        tapNode(entryPicture(strip, index));
        // The choice takes effect a moment after the tap, so reading the balance straight away
        // would be too early.
        step(0.15);
    }

    // "bBuy" of a mode in a property-list copy of the catalogue.
    std::string boughtIn(const std::string& file, size_t mode) {
        // Reads the file itself and not GameData, so a purchase kept only in memory would not
        // pass.
        const engine::VariantMap root =
            engine::FileUtils::getInstance().getValueMapFromFile(dataDir_.file(file));
        const engine::VariantVector& modes = root.get("modes").asVector();
        // A list that is too short gives a text that matches neither "0" nor "1", so the
        // comparison fails without reading past the end.
        return mode < modes.size() ? modes[mode].asMap().get("bBuy").asString() : "<missing>";
    }
};

TEST_F(PauseLayerTest, StripListsTheModesAloneWhileTheClockRuns) {
    GameLayer* layer = openLevel("100");
    engine::RefPtr<PauseBgLayer> strip = openStrip(layer);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->getOpacity(), 100);
    EXPECT_EQ(strip->getLocalZOrder(), 2);
    // Opening the strip does not pause the level.
    EXPECT_TRUE(clockRunning(layer));

    PauseLayer* panel = strip->getPauseLayer();
    EXPECT_EQ(panel->getPosition(), engine::Point(0, 0)) << "slid up into place";
    EXPECT_FALSE(panel->getPanelSprite()->isVisible());
    EXPECT_FALSE(panel->getTitleLabel()->isVisible()) << "no placeholder title behind the strip";
    EXPECT_EQ(panel->getStripBackground()->getPosition(), engine::Point(320, 180));
    engine::TableView* table = panel->getModeTable();
    EXPECT_EQ(table->getViewSize(),
              engine::Size(panel->getStripBackground()->getContentSize().width - 20, 130));
    // The table is centred on x = 320: with a background 620 wide the view is 600 wide and starts
    // at 320 - 300 = 20.
    EXPECT_EQ(table->getPosition(), engine::Point(320 - table->getViewSize().width / 2, 100));
    EXPECT_EQ(table->getDirection(), engine::TableView::Direction::Horizontal);
    EXPECT_EQ(table->numberOfCells(), static_cast<ssize_t>(GameData::getInstance()->getModeList().size()));
    ASSERT_NE(entryPicture(strip, 0), nullptr);
    EXPECT_EQ(entryPicture(strip, 0)->getFileName(), "mode_7_dark.png") << "not bought";
    EXPECT_EQ(entryPicture(strip, 0)->getPosition(), engine::Point(60, 50));
}

TEST_F(PauseLayerTest, PressedEntryIsHighlighted) {
    GameLayer* layer = openLevel("100");
    engine::RefPtr<PauseBgLayer> strip = openStrip(layer);
    engine::Sprite* entry = entryPicture(strip, 1);
    engine::LogCapture log;
    touchDown(worldPosition(entry));
    stepFrames(1);
    // The highlight is laid beside the picture in the same cell, so it is looked up through the
    // picture's parent.
    engine::Node* highlight = entry->getParent()->getChildByTag(PauseLayer::kHighlightTag);
    ASSERT_NE(highlight, nullptr);
    EXPECT_TRUE(log.contains("High light"));
    EXPECT_EQ(highlight->getOpacity(), 125);
    EXPECT_EQ(highlight->getPosition(), entry->getPosition());
    touchUp(worldPosition(entry));
    stepFrames(1);
    // Lifting the finger removes the highlight again.
    EXPECT_EQ(entry->getParent()->getChildByTag(PauseLayer::kHighlightTag), nullptr);
    EXPECT_TRUE(log.contains("Unhigh light"));
    EXPECT_TRUE(log.contains("tag:1"));
}

TEST_F(PauseLayerTest, BuyingWithExactlyFourHundredKeepsThePurchaseAcrossARestart) {
    // Exactly the price, so the purchase must be allowed at equality and leave 0.
    setStars(400);
    GameLayer* layer = openLevel("100");
    // The reference keeps the strip alive after it closes, so that its missing parent can be
    // checked below.
    engine::RefPtr<PauseBgLayer> strip = openStrip(layer);
    choose(strip, 2);
    EXPECT_EQ(stars(), 0);
    EXPECT_EQ(layer->getCoinLabel()->getString(), "0");
    EXPECT_EQ(strip->getParent(), nullptr) << "the strip closes";
    EXPECT_EQ(GameData::getInstance()->getModeList()[2].asMap().get("bBuy").asString(), "1");
    EXPECT_EQ(boughtIn(kSquareItemsFile, 2), "1");
    EXPECT_TRUE(clockRunning(layer));
    // The cost message comes a little later than the purchase itself, hence the second wait.
    step(0.15);
    ASSERT_NE(layer->getCostHud(), nullptr) << "the purchase shows its cost as a hint does";
    EXPECT_EQ(layer->getCostHud()->getContent()->getTitleLabel()->getString(), "-400 Coins");

    strip = openStrip(layer);
    EXPECT_EQ(entryPicture(strip, 2)->getFileName(), "mode_9.png") << "bought now";
    // The neighbouring entry is still dark: only the chosen mode was bought.
    EXPECT_EQ(entryPicture(strip, 1)->getFileName(), "mode_8_dark.png");

    // An owned mode costs nothing and closes the strip.
    setStars(30);
    // With 30 in hand a second charge of 400 could not be paid, so an unchanged balance and a
    // closed strip show that an owned mode is not sold again.
    choose(strip, 2);
    EXPECT_EQ(stars(), 30);
    EXPECT_EQ(strip->getParent(), nullptr);

    // A restart reads the catalogue's writable copy.
    GameData::destroyInstance();
    // Settings are read again and the catalogue is loaded into a new GameData, so what is checked
    // below comes from storage and not from the earlier objects.
    engine::UserDefault::getInstance()->reload();
    GameData::getInstance()->preLoadLocalData();
    EXPECT_EQ(boughtIn(kWordsItemsFile, 2), "1");
    EXPECT_EQ(GameData::getInstance()->getModeList()[2].asMap().get("bBuy").asString(), "1");
    EXPECT_EQ(GameData::getInstance()->getModeList()[1].asMap().get("bBuy").asString(), "0");
}

// The star set (the fifth record): the board is drawn in it at once. Read off the screen beside a cell's
// centre, in the notch between two points of the star: the disc's tint before, the white screen after.
TEST_F(PauseLayerTest, ABoughtPictureSetRedrawsTheBoardAtOnce) {
    setStars(400);
    GameLayer* layer = openLevel("100");
    const Star* cell = layer->getStarMatrix()->getStarAt(0, 0);
    const float size = Star::getStarSize(layer->getGameMode()).width;
    // The offset is 0.4 of the cell size, turned 36 degrees from straight up, halfway between the
    // top point of a five-pointed star and the next. For a size of 100 it is about (23.5, 32.4). A
    // disc covers that spot, a star leaves it open.
    const engine::Point notch =
        worldPosition(cell) + engine::Point(0.588f * 0.4f * size, 0.809f * 0.4f * size);
    // Pixels are read from what has been drawn, so a frame must pass first.
    stepFrames(1);
    EXPECT_FALSE(testing_support::colourNear(pixelAt(notch), engine::Color8::white(), 24)) << "a tinted disc";

    engine::RefPtr<PauseBgLayer> strip = openStrip(layer);
    // Index 4 is the fifth record. The purchase also closes the strip, whose dark layer would
    // otherwise tint the pixel read next.
    choose(strip, 4);
    EXPECT_EQ(stars(), 0);
    EXPECT_EQ(GameData::getInstance()->getDefaultDirectory(), "star_");
    stepFrames(1);
    EXPECT_TRUE(testing_support::colourNear(pixelAt(notch), engine::Color8::white(), 24)) << "a star";

    // The next board of the session keeps the set.
    layer->newGame();
    stepFrames(1);
    EXPECT_TRUE(testing_support::colourNear(pixelAt(notch), engine::Color8::white(), 24));
}

TEST_F(PauseLayerTest, ThreeHundredNinetyNineOpensTheCoinsNeededAlertOverTheStrip) {
    // One coin short of the price, the other side of the limit from a purchase with exactly 400.
    setStars(399);
    GameLayer* layer = openLevel("100");
    engine::RefPtr<PauseBgLayer> strip = openStrip(layer);
    choose(strip, 0);
    EXPECT_EQ(stars(), 399);
    // The strip stays open, so the player can still choose an owned mode after the alert.
    EXPECT_EQ(strip->getParent(), layer) << "the strip stays beneath the alert";
    engine::RefPtr<AlertBgLayer> alert = childWithTag<AlertBgLayer>(layer, GameLayer::kCoinsNeededTag);
    ASSERT_NE(alert, nullptr);
    // The alert must be drawn above the strip that is still open.
    EXPECT_GT(alert->getLocalZOrder(), strip->getLocalZOrder());
    EXPECT_EQ(alert->alertLayer->getTitleLabel()->getString(),
              "Novice pictures cost 400 Coins\nYour balance: 399")
        << "the alert names the picture set, not a hint";
    EXPECT_EQ(GameData::getInstance()->getModeList()[0].asMap().get("bBuy").asString(), "0");
}

TEST_F(PauseLayerTest, PlainTapAboveTheStripClosesItAndDragsDoNot) {
    GameLayer* layer = openLevel("100");
    engine::RefPtr<PauseBgLayer> strip = openStrip(layer);
    const engine::Point onStrip = worldPosition(entryPicture(strip, 0));

    // Starts on an entry and ends above the strip, so judging by the release point alone would
    // close it.
    drag(onStrip, {onStrip.x, 700});
    step(0.2);
    EXPECT_EQ(strip->getParent(), layer) << "a drag from the strip that ends above it";
    drag({320, 600}, {320, 700});
    step(0.2);
    EXPECT_EQ(strip->getParent(), layer) << "a drag above the strip";
    // The strip's background stands at y = 180, so the limit is 180 + 60 = 240, and 230 still
    // belongs to the strip.
    tap({320, 230});
    stepFrames(1);
    EXPECT_EQ(strip->getParent(), layer) << "a tap below the strip's y + 60";
    EXPECT_TRUE(layer->getStarMatrix()->getSelectedList().empty()) << "the board beneath gets no touch";

    engine::LogCapture log;
    // Well above the limit and without movement: the one gesture of this test that closes the
    // strip.
    tap({320, 600});
    stepFrames(1);
    EXPECT_TRUE(log.contains("这是一次单击!"));
    EXPECT_EQ(strip->getParent(), nullptr);
}

TEST_F(PauseLayerTest, FifthVideoOfADayIsOfferedAndThenOnlyTheToastShows) {
    // A video has to be ready, or the menu would have nothing to offer.
    videoLoaded();
    GameLayer* layer = openLevel("100");
    // Four videos are recorded directly, which leaves one of the day's five.
    for (int i = 0; i < 4; ++i)
        GameData::getInstance()->saveLookAdsForResume();
    // The menu is rebuilt after the count has changed, so the button found below reflects four
    // videos and not none.
    layer->refreshMenu();
    tapNode(itemWithTag(layer->getBottomMenu(), GameLayer::kVideoTag));
    step(0.6);
    engine::RefPtr<PauseBgLayer> offer = childOf<PauseBgLayer>(layer);
    ASSERT_NE(offer, nullptr);
    // Tag 1 is the button that starts the video; tag 0, used at the end, closes the offer.
    tapNode(offer->getPauseLayer()->getButtonMenu()->getChildByTag(1));
    EXPECT_EQ(offer->getParent(), nullptr) << "the fifth is started";
    EXPECT_EQ(rewardedVideosToday(), 5);
    // The day is stored as the text of today's date, which ties the count to the current day.
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("kLookAdsKey"), getDate(0));
    step(1.2);
    EXPECT_EQ(itemWithTag(layer->getBottomMenu(), GameLayer::kVideoTag), nullptr) << "none left today";

    // An offer that is already open when the limit is reached.
    engine::RefPtr<PauseBgLayer> late = PauseBgLayer::create();
    // The menu no longer has a video button, so the offer is put together by hand. It is given its
    // game layer before its type.
    layer->addChild(late, 3);
    late->setGameLayer(layer);
    late->setPauseType(PauseLayer::PauseTypeVideoOffer);
    step(0.6);
    PauseLayer* panel = late->getPauseLayer();
    // Remembered to show that the refused video neither adds nor takes coins.
    const int coins = stars();
    tapNode(panel->getButtonMenu()->getChildByTag(1));
    ShowHudBgLayer* toast = nullptr;
    for (engine::Node* child : panel->getChildren())
        if (auto* found = dynamic_cast<ShowHudBgLayer*>(child)) toast = found;
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->getContent()->getTitleLabel()->getString(), "No more videos today. Come back tomorrow!");
    // Were the toast touchable, it could catch the taps meant for the offer's buttons.
    EXPECT_FALSE(toast->isTouchable());
    EXPECT_EQ(late->getParent(), layer) << "the offer stays open";
    EXPECT_EQ(rewardedVideosToday(), 5);
    EXPECT_EQ(stars(), coins);
    // The toast sits over the title, clear of the buttons, which still answer.
    const engine::Rect toastPanel = toast->getContent()->getPanelSprite()->getBoundingBox();
    // The panel's box is in the toast's coordinates, so the toast's own height is added. The lower
    // edge must lie more than 48 above the centre of the close button.
    EXPECT_GT(toastPanel.minY() + toast->getPositionY(),
              worldPosition(panel->getButtonMenu()->getChildByTag(0)).y + 48);
    tapNode(panel->getButtonMenu()->getChildByTag(0));
    EXPECT_EQ(late->getParent(), nullptr);
    EXPECT_TRUE(clockRunning(layer));
}

}  // namespace
}  // namespace game
