/*
 * Checks how a game::Star takes its size, picture and font from the game mode, what a clone
 * carries over, and where flights, stepwise moves and growth end. Tiles come from Star::create; a
 * timed animation runs on a tile in the fixture's scene, and step() advances its clock so that
 * state can be read part way and after the end. The landing test goes further and compares drawn
 * pixels through inkBounds() with a reference tile. The mode-12 look (78 units, font 42,
 * game_circle_5.png) recurs because a landed tile changes to it.
 */
#include "board/Star.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "tests/support/PixelFixture.h"

namespace {

using engine::ColorF;
using engine::Point;
using game::GameMode;
using game::Star;

class StarTest : public testing_support::PixelFixture {};

// One size is enough because cells are square. The mode is kept as an int so that failure messages
// print its number; the loop casts it to GameMode.
struct ModeCase {
    int mode;
    float size;
    const char* picture;
    float fontSize;
};

TEST_F(StarTest, EachModeHasItsSizePictureAndFont) {
    const ModeCase cases[] = {
        {7, 260, "game_circle_1.png", 96}, {8, 174, "game_circle_2.png", 80},
        {9, 125, "game_circle_3.png", 60}, {10, 125, "game_circle_3.png", 60},
        {11, 90, "game_circle_4.png", 42}, {12, 78, "game_circle_5.png", 42},
    };
    for (const ModeCase& c : cases) {
        const auto mode = static_cast<GameMode>(c.mode);
        EXPECT_EQ(Star::getStarSize(mode), engine::Size(c.size, c.size)) << c.mode;
        EXPECT_EQ(Star::getCirleBg(mode), c.picture) << c.mode;
        EXPECT_EQ(Star::getFontSize(mode), c.fontSize) << c.mode;
        // The second font getter must agree with the first in every mode, so one column of the
        // table serves both.
        EXPECT_EQ(Star::getFontSizeEn(mode), c.fontSize) << c.mode;
        // Each picture is as wide as its cell, so the layout's spacing matches what is drawn.
        Star* cell = Star::create(Star::kGridCell, ColorF(1, 0, 0, 1), mode);
        EXPECT_EQ(cell->getStarVisibleSize(mode), engine::Size(c.size, c.size)) << c.mode;
        EXPECT_EQ(cell->getBackground()->getFileName(), c.picture);
        EXPECT_EQ(cell->getLabel()->getSystemFontSize(), c.fontSize);
    }
}

TEST_F(StarTest, InvalidModesGiveDefaultsWithOneLineEach) {
    engine::LogCapture log;
    // 6 and 13 lie just outside the range 7 to 12, so both ends are tried. The log is compared as
    // a whole, which also fixes the order of the lines and rules out extra ones.
    EXPECT_EQ(Star::getStarSize(static_cast<GameMode>(6)), engine::Size(100, 100));
    EXPECT_EQ(Star::getCirleBg(static_cast<GameMode>(13)), "");
    EXPECT_EQ(Star::getFontSize(game::GameModeNone), 42);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"error! game mode is wrong!", "error! getCirleBg game mode is wrong!",
                                        "error! getFontSize game mode is wrong!"}));
}

TEST_F(StarTest, CreationBuildsPictureAndLabel) {
    const ColorF red(1, 0, 0, 1);
    Star* cell = Star::create(Star::kGridCell, red, game::GameModeArcade);
    EXPECT_TRUE(cell->bBlock());
    EXPECT_FALSE(cell->isSelected());
    // 80 is the mode-8 font from the table in the first test; this create overload is given no
    // font size.
    EXPECT_EQ(cell->getLabel()->getSystemFontSize(), 80);
    EXPECT_EQ(cell->getLabel()->getSystemFontName(), "Verdana-Thin");
    EXPECT_EQ(cell->getLabel()->getPosition(), Point(0, 4));
    EXPECT_EQ(cell->getLabel()->getLocalZOrder(), 1);
    EXPECT_EQ(cell->getLabel()->getHorizontalAlignment(), engine::TextHAlignment::Center);
    EXPECT_EQ(cell->getTextColor(), engine::Color8(69, 64, 61, 255));
    EXPECT_EQ(cell->getBackground()->getBlendMode(), engine::BlendMode::PremultipliedAlpha);
    EXPECT_EQ(cell->getBackground()->getPosition(), Point());

    // This overload takes a font size ahead of the mode. The picture still follows the mode, but
    // unlike a grid cell the tile does not count as a block.
    Star* tile = Star::create(Star::kResultTile, red, 42, game::GameModeUltimatePK);
    EXPECT_FALSE(tile->bBlock());
    EXPECT_EQ(tile->getLabel()->getSystemFontSize(), 42);
    EXPECT_EQ(tile->getBackground()->getFileName(), "game_circle_5.png");
}

TEST_F(StarTest, AnswerSlotIsUntintedButItsCloneKeepsTheColour) {
    const ColorF green(0, 1, 0, 1);
    Star* slot = Star::create(Star::kAnswerSlot, green, game::GameModeUltimatePK);
    engine::Texture* plain = engine::TextureCache::getInstance().addImage("game_circle_b.png");
    // The pointers can only match if the slot shows the cache's own texture for this file, so
    // equality rules out a separately tinted one.
    EXPECT_EQ(slot->getBackground()->getTexture(), plain);
    EXPECT_EQ(slot->getBackground()->getBlendMode(), engine::BlendMode::PremultipliedAlpha);
    Star* copy = slot->cloneStar();
    // The slot draws no tint but still stores its colour and kind, and the clone must receive
    // both.
    EXPECT_EQ(copy->getStarColor(), green);
    EXPECT_EQ(copy->getMyColor(), Star::kAnswerSlot);
}

TEST_F(StarTest, CloneCopiesStateAndStandsAtTheDestination) {
    Star* cell = Star::create(Star::kGridCell, ColorF(0.5f, 0.5f, 1, 1), game::GameModeBrainBurning);
    cell->setText("龙");
    cell->setTextColor(engine::Color8::white());
    cell->setSelected(true);
    cell->setRow(2);
    cell->setColumn(3);
    cell->setPosition(Point(1, 1));
    // The destination differs from the position on purpose: the copy has to stand at (100, 200),
    // not at (1, 1).
    cell->setDesPosition(Point(100, 200));
    Star* copy = cell->cloneStar(game::GameModeBrainBurning);
    EXPECT_EQ(copy->getText(), "龙");
    EXPECT_EQ(copy->getLabel()->getString(), "龙");
    EXPECT_EQ(copy->getTextColor(), engine::Color8::white());
    EXPECT_TRUE(copy->isSelected());
    EXPECT_EQ(copy->getRow(), 2);
    EXPECT_EQ(copy->getColumn(), 3);
    EXPECT_EQ(copy->getPosition(), Point(100, 200));
    // The mode passed here has no size of its own, so the answer comes from what the clone shows:
    // 125 when cloned with its mode, 78 when cloneStar() is called without one.
    EXPECT_EQ(copy->getStarVisibleSize(game::GameModeNone), engine::Size(125, 125));
    EXPECT_EQ(cell->cloneStar()->getStarVisibleSize(game::GameModeNone), engine::Size(78, 78));
}

TEST_F(StarTest, HiddenTileKeepsItsNodeVisibility) {
    Star* cell = Star::create(Star::kGridCell, ColorF(), game::GameModeCrazy);
    cell->setbVisiable(false);
    // Hiding works through scale 0 and leaves the node's own flag alone, so isbVisiable() is the
    // call that tells whether the tile is shown. Showing it again sets the scale to 1.
    EXPECT_EQ(cell->getScale(), 0);
    EXPECT_TRUE(cell->isVisible());
    EXPECT_FALSE(cell->isbVisiable());
    cell->setbVisiable(true);
    EXPECT_EQ(cell->getScale(), 1);
}

TEST_F(StarTest, FlightEndsWithTheLandingStep) {
    Star* tile = Star::create(Star::kGridCell, ColorF(1, 0, 0, 1), game::GameModeBrainBurning);
    tile->setPosition(Point(100, 800));
    scene()->addChild(tile);
    tile->moveToPos(Point(188, 328), 0.3f, 0.5f, nullptr);
    // Half of the 0.3 s flight: the tile is still above its target and has its old picture. The
    // next step brings the total to 0.35 s, past the end, so everything after it is the landed
    // state.
    step(0.15);
    EXPECT_GT(tile->getPositionY(), 328);
    EXPECT_EQ(tile->getBackground()->getFileName(), "game_circle_3.png");
    step(0.2);
    EXPECT_EQ(tile->getPosition(), Point(188, 328));
    // The flight also records its target as the tile's destination, the point that
    // updatePosition() and cloneStar() work from.
    EXPECT_EQ(tile->getDesPosition(), Point(188, 328));
    EXPECT_EQ(tile->getScale(), 0.5f);
    EXPECT_EQ(tile->getBackground()->getFileName(), "game_circle_5.png");
    EXPECT_EQ(tile->getStarVisibleSize(game::GameModeNone), engine::Size(78, 78));

    Star* hint = Star::create(Star::kGridCell, ColorF(1, 0, 0, 1), game::GameModeBrainBurning);
    // With false as the last argument nothing is animated: position, scale and landed picture are
    // in place on return, without a step() and without the tile being in a scene.
    hint->moveToPos(Point(276, 328), 0.3f, 0.624f, nullptr, false);
    EXPECT_EQ(hint->getPosition(), Point(276, 328));
    EXPECT_EQ(hint->getScale(), 0.624f);
    EXPECT_EQ(hint->getBackground()->getFileName(), "game_circle_5.png");
}

// Flown at the board's scale (slot width / cell width) into a 78-unit slot, a tile of any mode lands as large
// as the slot, drawn like a mode-12 tile of the same character: same picture size, the character in font 42
// and inside the circle.
TEST_F(StarTest, LandedTileHasTheSlotSizeInEveryMode) {
    const ColorF colour(0.2f, 0.6f, 1, 1);
    Star* reference = Star::create(Star::kGridCell, colour, game::GameModeUltimatePK);
    reference->setText("龙");
    reference->setPosition(Point(320, 300));
    scene()->addChild(reference);
    // Measured while the reference is the only tile added, at the point where the others will
    // land. It is then removed so that later measurements don't include it.
    const engine::Rect slotInk = inkBounds();
    reference->removeFromParent();

    for (int m = game::kFirstGameMode; m <= game::kLastGameMode; ++m) {
        const auto mode = static_cast<GameMode>(m);
        Star* tile = Star::create(Star::kGridCell, colour, mode);
        tile->setText("龙");
        tile->setPosition(Point(320, 800));
        scene()->addChild(tile);
        // Mode 7 gives 78 / 260 = 0.3, mode 9 gives 78 / 125 = 0.624, and mode 12 gives 1.
        const float scale = 78 / tile->getStarVisibleSize(mode).width;
        tile->moveToPos(Point(320, 300), 0.3f, scale, nullptr);
        step(0.35);
        EXPECT_FLOAT_EQ(tile->getScale(), scale) << m;
        EXPECT_FLOAT_EQ(tile->getLabel()->getSystemFontSize(), Star::getFontSize(mode)) << m;
        // The font size itself stays that of the mode, so the label's own scale has to make up the
        // difference. In mode 7, 96 * 0.3 = 28.8, so the label must be scaled by about 1.458 to
        // reach 42.
        EXPECT_NEAR(tile->getLabel()->getSystemFontSize() * tile->getLabel()->getScale() * scale, 42, 0.01)
            << m;
        const engine::Rect ink = inkBounds();
        EXPECT_NEAR(ink.size.width, slotInk.size.width, 1) << m;
        EXPECT_NEAR(ink.size.height, slotInk.size.height, 1) << m;
        EXPECT_NEAR(ink.midX(), slotInk.midX(), 1) << m;
        EXPECT_NEAR(ink.midY(), slotInk.midY(), 1) << m;
        tile->removeFromParent();
    }
}

TEST_F(StarTest, UpdatePositionDropsTenUnitsAndJumpsUp) {
    struct Case {
        Point start;
        Point destination;
        // Number of updatePosition() calls until the tile stands on its destination.
        int calls;
    };
    const Case cases[] = {
        {{50, 125}, {50, 100}, 3},  // above: -10, -10, then clamped
        {{50, 75}, {50, 100}, 1},   // below: straight up
        {{75, 100}, {50, 100}, 3},  // right of it: leftwards in steps
        {{25, 100}, {50, 100}, 1},  // left of it: straight there
        {{50, 100}, {50, 100}, 0},  // at its destination
    };
    for (const Case& c : cases) {
        Star* tile = Star::create(Star::kGridCell, ColorF(), game::GameModeUltimatePK);
        tile->setPosition(c.start);
        tile->setDesPosition(c.destination);
        int calls = 0;
        // The limit of 10 ends the loop for a tile that never arrives, and as no row expects 10
        // the count check then fails. First row: 125, 115, 105, 100 makes 3 calls.
        while (tile->getPosition() != c.destination && calls < 10) {
            tile->updatePosition();
            ++calls;
        }
        EXPECT_EQ(calls, c.calls) << c.start.x << "," << c.start.y;
        // One more call after arrival must not move the tile; for the last row this is the only
        // call made.
        tile->updatePosition();
        EXPECT_EQ(tile->getPosition(), c.destination);
    }
    Star* tile = Star::create(Star::kGridCell, ColorF(), game::GameModeUltimatePK);
    tile->setPosition({50, 125});
    tile->setDesPosition({50, 100});
    // The loop above only counts calls, so the length of a single step is checked here: 125 - 10 =
    // 115.
    tile->updatePosition();
    EXPECT_EQ(tile->getPosition(), Point(50, 115));
}

TEST_F(StarTest, RunToGrowsOverAFifthOfASecond) {
    Star* cell = Star::create(Star::kGridCell, ColorF(), game::GameModeUltimatePK);
    scene()->addChild(cell);
    cell->setScale(0.2f);
    cell->runTo(1.0f);
    // At 0.1 s the growth is half done and the scale lies strictly between start and target. With
    // 0.12 s more the total is 0.22 s, past the 0.2 s, and the scale must equal the target
    // exactly.
    step(0.1);
    EXPECT_GT(cell->getScale(), 0.2f);
    EXPECT_LT(cell->getScale(), 1.0f);
    step(0.12);
    EXPECT_EQ(cell->getScale(), 1.0f);
}

}  // namespace
