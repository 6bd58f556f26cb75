/*
 * Plays levels to their end and checks the screen that follows: the passed screen after all idioms
 * are traced, or the time-out screen after the clock has run down. The fixture solves the boards
 * with simulated touches, and step() moves the clock and the animations, so the order of the waits
 * decides what can be seen. Both screens expose a ResultPanel with the level number, texts and
 * buttons, and the tests read and tap it. Score and catalogue are shared state in GameData, so a
 * test that needs a certain score sets it before opening the level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/Star.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/MenuItemImage.h"
#include "game/GameFinishedLayer.h"
#include "game/GameOverWordsLayer.h"
#include "tests/src/game/LevelFixture.h"
#include "util/LocalizeUtils.h"

namespace game {
namespace {

class ResultScreensTest : public LevelFixture {
protected:
    // Solves the board and waits for the passed screen and its scale-in.
    GameFinishedLayer* pass(GameLayer* layer) {
        solveBoard(layer);
        step(1.0 + 0.3);
        return childOf<GameFinishedLayer>(layer);
    }

    // The star sprites exist from the start under tags 0 to 2 and are merely hidden, so visibility
    // is counted and not presence.
    static int visibleStars(GameFinishedLayer* screen) {
        int n = 0;
        for (int tag = 0; tag < 3; ++tag)
            if (screen->panel().container->getChildByTag(tag)->isVisible()) ++n;
        return n;
    }

    // Bursts are added to the screen itself, not to the panel's container, so the screen's own
    // children are counted.
    static size_t bursts(GameFinishedLayer* screen) {
        size_t n = 0;
        for (engine::Node* child : screen->getChildren())
            if (dynamic_cast<engine::ParticleSystem*>(child)) ++n;
        return n;
    }

    // "bFinished" of a level in the writable copy of the catalogue.
    std::string savedFinished(const std::string& id) {
        // Reads the stored file and not the catalogue in memory, to show that the pass was written
        // out.
        const engine::VariantMap root =
            engine::FileUtils::getInstance().getValueMapFromFile(dataDir_.file(kWordsItemsFile));
        for (const engine::Variant& mode : root.get("modes").asVector())
            for (const engine::Variant& level : mode.asMap().get("levels").asVector())
                if (level.asMap().get("id").asString() == id)
                    return level.asMap().get("bFinished").asString();
        // An unknown id gives an empty text, which cannot be mistaken for a finished level.
        return "";
    }

    // Builds the expected title from the same localized pieces, so the test does not depend on the
    // language. For 30 points the order is "You Got", 30, "Intelligence" and the exclamation mark,
    // with spaces around the number.
    static std::string gotText(int points) {
        return localized("You Got") + " " + std::to_string(points) + " " + localized("Intelligence") +
               localized("exclamation");
    }
};

// Mode 11 has 30 s: 70 % and exactly two thirds left give 3 stars, half 2, a tenth 1. The stars appear half a
// second apart, left, top, right, each with a coin sound and a burst.
TEST_F(ResultScreensTest, StarsFollowTheTimeLeft) {
    // Waiting 10 s is the limit case: 20 of 30 seconds is exactly two thirds and still earns the
    // third star.
    const struct {
        int waited;
        int stars;
    } cases[] = {{9, 3}, {10, 3}, {15, 2}, {27, 1}};
    for (const auto& c : cases) {
        GameLayer* layer = openLevel("600");
        step(c.waited);
        ASSERT_EQ(leftSeconds(), 30 - c.waited);
        // Solving and the wait for the screen take time as well. The seconds left must not change
        // in that time, since the star count is worked out from them.
        GameFinishedLayer* screen = pass(layer);
        ASSERT_NE(screen, nullptr) << c.waited;
        EXPECT_EQ(leftSeconds(), 30 - c.waited) << "the clock stopped at the last idiom";
        EXPECT_EQ(screen->getStarsToShow(), c.stars) << c.waited;
        // Forgets the sounds of solving the board, so that the coin sounds counted later belong to
        // the stars.
        audio_->clearCalls();
        // Shifts the readings to just before the next star is due: they fall at 0.95, 1.45 and
        // 1.95 s, while stars appear about every half second from 0.5 s on.
        step(0.45);
        EXPECT_EQ(visibleStars(screen), 0);
        for (int shown = 1; shown <= c.stars; ++shown) {
            step(0.5);
            EXPECT_EQ(visibleStars(screen), shown);
            // The star with the next tag must be the new one, which fixes the order and not just
            // the number.
            EXPECT_TRUE(screen->panel().container->getChildByTag(shown - 1)->isVisible());
        }
        // Two more star intervals pass, to show that no star comes beyond those earned.
        step(1.0);
        EXPECT_EQ(visibleStars(screen), c.stars);
        EXPECT_EQ(soundsPlayed(Audio::kCoinSound), static_cast<size_t>(c.stars));
        EXPECT_FALSE(screen->isScheduled(GameFinishedLayer::kStarTimerKey));
    }
}

TEST_F(ResultScreensTest, StarLandsAtFullSizeAndBurstsWhereItStands) {
    GameLayer* layer = openLevel("400");
    GameFinishedLayer* screen = pass(layer);
    ASSERT_NE(screen, nullptr);
    auto* star = static_cast<engine::Sprite*>(screen->panel().container->getChildByTag(0));
    // Still hidden, the star waits at three times its size and shrinks to 1 as it lands.
    EXPECT_FLOAT_EQ(star->getScale(), 3.0f);
    step(0.5);
    EXPECT_TRUE(star->isVisible());
    // Visible but still shrinking: the burst belongs to the landing, which comes within the next
    // 0.2 s.
    EXPECT_EQ(bursts(screen), 0u);
    step(0.2);
    EXPECT_FLOAT_EQ(star->getScale(), 1.0f);
    ASSERT_EQ(bursts(screen), 1u);
    for (engine::Node* child : screen->getChildren())
        if (auto* burst = dynamic_cast<engine::ParticleSystem*>(child)) {
            // The star is a child of the container and the burst one of the screen, so this
            // compares positions given in two different parents.
            EXPECT_EQ(burst->getPosition(), star->getPosition());
            EXPECT_EQ(burst->getLocalZOrder(), 1);
            EXPECT_EQ(burst->getStartColor(), engine::ColorF(253 / 255.0f, 227 / 255.0f, 3 / 255.0f, 1));
        }
}

TEST_F(ResultScreensTest, PassedScreenLayoutAndTexts) {
    // A known score before the level: the 30 points of this pass must bring it to 45.
    GameData::getInstance()->setCurScore(15);
    GameLayer* layer = openLevel("250");
    GameFinishedLayer* screen = pass(layer);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getLocalZOrder(), 10);
    EXPECT_EQ(screen->getOpacity(), 100);
    EXPECT_EQ(screen->getColor(), engine::Color8::black());
    EXPECT_FLOAT_EQ(screen->panel().container->getScale(), 1.0f);

    const ResultPanel& panel = screen->panel();
    EXPECT_EQ(panel.background->getPosition(), engine::Point(320, 568));
    EXPECT_EQ(panel.levelCell->getPosition(), engine::Point(320, 608));
    // The number shown is the id plus one, as ids start at 0.
    EXPECT_EQ(panel.levelCell->getText(), "251");
    EXPECT_EQ(panel.levelCell->getTextColor(), engine::Color8(69, 64, 61, 255)) << "dark on the pink cell";
    EXPECT_EQ(panel.titleLabel->getString(), gotText(30));
    // Placed while still empty: 30 below the mode-12 cell's height under the cell's centre.
    EXPECT_FLOAT_EQ(panel.titleLabel->getPositionY(), 608 - 78 - 30);
    // The title is at 608 - 78 - 30 = 500, and the total hangs from it: 60 plus half its own
    // height lower. A label 40 high would stand at 500 - 20 - 60 = 420.
    EXPECT_FLOAT_EQ(panel.totalLabel->getPositionY(),
                    500 - panel.totalLabel->getContentSize().height / 2 - 60);
    EXPECT_EQ(panel.totalLabel->getString(), localized("Your Intelligence") + localized("colon") + "45");
    // Buttons 100 above the panel's bottom edge (640 high).
    EXPECT_EQ(panel.menu->getPosition(), engine::Point(320, 348));
    EXPECT_EQ(static_cast<engine::MenuItemImage*>(itemWithTag(panel.menu, 0))->getShownImageFile(),
              "gf_home_btn.png");
    EXPECT_EQ(static_cast<engine::MenuItemImage*>(itemWithTag(panel.menu, 1))->getShownImageFile(),
              "gf_next_btn.png");
    // In tag order: left, top, right.
    const engine::Point starPlaces[] = {{120, 768}, {320, 868}, {520, 768}};
    for (int tag = 0; tag < 3; ++tag)
        EXPECT_EQ(panel.container->getChildByTag(tag)->getPosition(), starPlaces[tag]);

    EXPECT_EQ(score(), 45);
    // The pass is in the journal; the copy has it from the next quiet moment on.
    game::GameData::getInstance()->foldPasses();
    EXPECT_EQ(savedFinished("250"), "1");
}

// Every level number of the catalogue, drawn in the real font, stays inside the face of the 78-unit circle;
// one- and two-digit numbers keep their full size (font 42, unscaled).
TEST_F(ResultScreensTest, LevelNumbersFitTheCircle) {
    // The panel is built on a bare layer, with no level behind it, so that going through the whole
    // catalogue needs no games.
    auto* layer = engine::LayerColor::create(engine::Color8::black());
    scene()->addChild(layer);
    ResultPanel panel;
    panel.begin(layer);
    // The buttons do nothing here; only the number cell matters.
    panel.finish("gf_next_btn.png", [](engine::Ref*) {});
    // The face of "game_circle_5.png" is 0.47 of its width in radius, its centre a little above the cell's.
    const float faceRadius = 78 * 0.47f - 1;
    const engine::Point faceCentre(0, 1.4f);
    // Starts at full size and keeps the smallest scale met, for the lower limit checked at the
    // end.
    float smallest = 1;
    for (const engine::Variant& mode : GameData::getInstance()->getModeList())
        for (const engine::Variant& level : mode.asMap().get("levels").asVector()) {
            panel.showLevelNumber(level.asMap());
            engine::Label* number = panel.levelCell->getLabel();
            const std::string& text = panel.levelCell->getText();
            ASSERT_EQ(text, std::to_string(level.asMap().get("id").asInt() + 1));
            ASSERT_FLOAT_EQ(number->getSystemFontSize(), 42);
            const float scale = number->getScale();
            if (text.size() <= 2) {
                EXPECT_FLOAT_EQ(scale, 1) << text;
            }
            smallest = std::min(smallest, scale);
            // The check uses the drawn pixels and not the label's box, whose empty corners could
            // stick out of the circle without harm.
            const engine::Image& ink = number->getTexture()->getImage();
            // The image is centred on the label, so its upper left corner is half a width left and
            // half a height up, both scaled. An image of 40 by 50 at scale 0.5 starts at (-10,
            // 12.5) from the label's position.
            const engine::Point topLeft =
                number->getPosition() + engine::Point(-ink.width() / 2.0f, ink.height() / 2.0f) * scale;
            for (int y = 0; y < ink.height(); ++y)
                for (int x = 0; x < ink.width(); ++x) {
                    // Faint pixels at the edges of the strokes, below a quarter of full opacity,
                    // do not count as ink.
                    if (ink.pixel(x, y).a < 64) continue;
                    // Half a pixel is added to get the pixel's centre. The row is subtracted
                    // because image rows run down while y runs up.
                    const engine::Point p = topLeft + engine::Point(x + 0.5f, -y - 0.5f) * scale;
                    ASSERT_LE(p.distance(faceCentre), faceRadius) << text << " at " << x << "," << y;
                }
        }
    EXPECT_GT(smallest, 0.5f) << "the longest numbers stay readable";
}

TEST_F(ResultScreensTest, ReplayOfAPassedLevelShowsNoPoints) {
    GameData* data = GameData::getInstance();
    engine::VariantMap record = levelRecord("400");
    // Marked as passed before the level is opened, and the same record is handed to the new game.
    data->updatebFinished(record, "bFinished", true);
    data->setCurScore(70);
    GameFinishedLayer* screen = pass(openLevel(GameModeBrainBurning, record));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->panel().titleLabel->getString(), "");
    EXPECT_EQ(screen->panel().totalLabel->getString(),
              localized("Your Intelligence") + localized("colon") + "70");
    // The score is untouched as well, so the missing title is not just a matter of display.
    EXPECT_EQ(score(), 70);
}

// Next opens the level with the next id, across the boundary between modes; after the last level of the
// catalogue (mode 12) the same level is played again.
TEST_F(ResultScreensTest, NextOpensTheFollowingLevel) {
    const struct {
        const char* id;
        const char* next;
        GameMode mode;
    } cases[] = {
        {"5", "6", GameModeNovice}, {"99", "100", GameModeArcade}, {"1000", "1000", GameModeUltimatePK}};
    for (const auto& c : cases) {
        GameFinishedLayer* screen = pass(openLevel(c.id));
        ASSERT_NE(screen, nullptr) << c.id;
        // Capturing starts after the board is solved, so the line looked for comes from the tap on
        // next.
        engine::LogCapture log;
        tapNode(itemWithTag(screen->panel().menu, 1));
        stepFrames(1);
        EXPECT_TRUE(log.contains("index:1"));
        GameLayer* next = runningLayer();
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->getLevelMap().get("id").asString(), c.next);
        EXPECT_EQ(next->getGameMode(), c.mode);
        // The following level counts as opened from the level list, like the first one.
        EXPECT_TRUE(next->bFromLevelList);
        // The new controller starts clean, without a passed screen carried over.
        EXPECT_EQ(childOf<GameFinishedLayer>(next), nullptr);
    }
}

TEST_F(ResultScreensTest, HomeLeadsToTheMenu) {
    GameOverWordsLayer* over = nullptr;
    GameLayer* layer = openLevel("0");
    step(6.1);
    over = childOf<GameOverWordsLayer>(layer);
    ASSERT_NE(over, nullptr);
    step(0.3);
    tapNode(itemWithTag(over->panel().menu, 0));
    stepFrames(1);
    EXPECT_NE(dynamic_cast<MenuScene*>(director().getRunningScene()), nullptr);
}

TEST_F(ResultScreensTest, TimeOutScreenLayout) {
    GameLayer* layer = openLevel("400");
    // Just past this level's limit of 24 seconds.
    step(24.05);
    GameOverWordsLayer* over = childOf<GameOverWordsLayer>(layer);
    ASSERT_NE(over, nullptr);
    step(0.3);
    EXPECT_EQ(over->getHeadingLabel()->getPosition(), engine::Point(320, 768));
    EXPECT_FLOAT_EQ(over->getHeadingLabel()->getSystemFontSize(), 80);
    EXPECT_EQ(over->panel().levelCell->getText(), "401");
    EXPECT_EQ(static_cast<engine::MenuItemImage*>(itemWithTag(over->panel().menu, 1))->getShownImageFile(),
              "gf_replay_btn.png");
    // No stars on this screen.
    EXPECT_EQ(over->panel().container->getChildByTag(2), nullptr);
}

// Touches on the darkened game screen around the panel reach nothing underneath.
TEST_F(ResultScreensTest, DarkenedScreenSwallowsTouches) {
    GameLayer* layer = openLevel("400");
    // Taken while the board is in play: the first cell of an idiom, where a touch would select a
    // star if it got through.
    const engine::Point cell = layer->getStarMatrix()->placedIdiomCells().front().front();
    step(24.05);
    ASSERT_NE(childOf<GameOverWordsLayer>(layer), nullptr);
    engine::LogCapture log;
    // A press that moves 30 units, so it is a drag and not a tap; the tap in the corner follows
    // separately.
    touchDown(cell);
    touchMove(cell + engine::Point(30, 0));
    touchUp(cell + engine::Point(30, 0));
    tap({20, 20});
    EXPECT_TRUE(layer->getStarMatrix()->getSelectedList().empty());
    // Exactly one line: the tap is logged as a click and the drag is not.
    EXPECT_EQ(log.count("这是一次单击!"), 1u);
    EXPECT_EQ(log.countPrefix("get star!"), 0u);
}

TEST_F(ResultScreensTest, ResultScreensAdvertiseOneTimeInThree) {
    // Whatever the seed, some of many screens ask for an advert and most do not.
    int adverts = 0;
    for (int i = 0; i < 30; ++i) {
        // A fresh capture for each round, so that lines of earlier screens are not counted again.
        engine::LogCapture log;
        GameLayer* layer = openLevel("0");
        step(6.05);
        ASSERT_NE(childOf<GameOverWordsLayer>(layer), nullptr);
        for (const std::string& line : log.lines())
            if (line.find("showInterstitialAds") != std::string::npos) ++adverts;
    }
    // One in three of 30 screens would be 10 on average; anything from 4 to 19 is accepted, to
    // leave room for chance.
    EXPECT_GT(adverts, 3);
    EXPECT_LT(adverts, 20);
}

}  // namespace
}  // namespace game
