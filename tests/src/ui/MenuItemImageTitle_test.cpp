/*
 * Checks a picture button with a title by looking at drawn pixels, tapping it and reading its
 * labels. addButton() places a button in a menu of its own at the point (320, 568), where pixels
 * are sampled, and counts presses through the caller's counter. The cover is tested both through
 * setTouchEnable() and through setGamode(), which closes the button according to the progress kept
 * in GameData.
 */
#include "ui/MenuItemImageTitle.h"

#include <gtest/gtest.h>

#include "data/GameData.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "tests/src/game/GameFixture.h"

namespace game {

namespace {

class MenuItemImageTitleTest : public GameFixture {
protected:
    // The callback keeps the bare pointer, so the counter has to outlive the button.
    MenuItemImageTitle* addButton(engine::ColorF normal, int* presses) {
        auto* item = MenuItemImageTitle::create(
            "menu_btn.png", "menu_btn.png", "Play", engine::TextHAlignment::Left, normal,
            MenuItemImageTitle::kPressedGrey, [presses](engine::Ref*) { ++*presses; });
        engine::Menu* menu = engine::Menu::create(item);
        menu->setPosition(320, 568);
        scene()->addChild(menu);
        stepFrames(1);
        return item;
    }
};

// Magenta leaves the normal picture as drawn, any other colour tints it; the cover comes and goes with
// setTouchEnable, and a covered button ignores taps.
TEST_F(MenuItemImageTitleTest, MagentaMeansUntintedAndTheCoverClosesTheButton) {
    int presses = 0;
    MenuItemImageTitle* plain = addButton(MenuItemImageTitle::kUntinted, &presses);
    const engine::Color8 untinted = pixelAt({320, 568});
    // The first menu goes before the second button takes the same place, so the second sample and
    // the taps meet the blue button alone. plain is not used after this.
    plain->getParent()->removeFromParent();
    MenuItemImageTitle* blue = addButton({75 / 255.0f, 191 / 255.0f, 234 / 255.0f, 1}, &presses);
    const engine::Color8 tinted = pixelAt({320, 568});
    // Picture, title and sampled point are the same for both buttons, so a difference beyond the
    // tolerance of 8 comes from the tint.
    EXPECT_FALSE(testing_support::colourNear(untinted, tinted, 8));
    EXPECT_EQ(blue->getContentSize(), engine::Size(440, 96));
    EXPECT_EQ(blue->getTitleLabel()->getContentSize(),
              engine::Size(440 - 2 * MenuItemImageTitle::kTitleMargin, 96))
        << "the title keeps clear of the button's rounded ends";

    tapNode(blue);
    EXPECT_EQ(presses, 1);
    blue->setTouchEnable(false);
    EXPECT_TRUE(blue->getCover()->isVisible());
    tapNode(blue);
    EXPECT_EQ(presses, 1);
    // The ignored tap must not leave the button in its pressed look either.
    EXPECT_EQ(blue->getShownImage(), blue->getNormalImage());
    blue->setTouchEnable(true);
    EXPECT_FALSE(blue->getCover()->isVisible());
    tapNode(blue);
    EXPECT_EQ(presses, 2);
}

// The two-text form: the title from x 40, left-aligned, the value ending 40 from the right edge.
TEST_F(MenuItemImageTitleTest, TheValueFormPutsTitleLeftAndValueRight) {
    auto* item = MenuItemImageTitle::create("menu_btn.png", "menu_btn.png", "Sound", "On", {1, 0, 0, 1},
                                            MenuItemImageTitle::kPressedGrey, nullptr);
    ASSERT_NE(item->getValueLabel(), nullptr);
    EXPECT_EQ(item->getTitleLabel()->getPosition(), engine::Point(40, 48));
    EXPECT_EQ(item->getTitleLabel()->getContentSize(), engine::Size(240, 96));
    // Counted on the 440 × 96 picture: 440 - 40 = 400 for the value's right end, and half the
    // height, 48, for both labels.
    EXPECT_EQ(item->getValueLabel()->getPosition(), engine::Point(400, 48));
    EXPECT_EQ(item->getValueLabel()->getContentSize(), engine::Size(180, 96));
    EXPECT_EQ(item->getValueLabel()->getString(), "On");
}

// The first mode is always open; a later one once every level of the mode before it is finished.
TEST_F(MenuItemImageTitleTest, AModeOpensWhenTheModeBeforeItIsFinished) {
    int presses = 0;
    MenuItemImageTitle* item = addButton({1, 1, 1, 1}, &presses);
    item->setGamode(GameModeNovice);
    EXPECT_TRUE(item->isEnabled());
    item->setGamode(GameModeArcade);
    EXPECT_FALSE(item->isEnabled());
    EXPECT_TRUE(item->getCover()->isVisible());
    GameData* data = GameData::getInstance();
    // Map 0 belongs to the novice mode, the one before arcade. All of its levels are marked
    // finished through GameData; record is a local copy, so changing it alone would not count.
    const engine::VariantMap novice = data->getModeMap(0);
    for (const engine::Variant& level : novice.get("levels").asVector()) {
        engine::VariantMap record = level.asMap();
        data->updatebFinished(record, "bFinished", true);
    }
    // The mode is set again after the progress changed, and this time the same call opens the
    // button.
    item->setGamode(GameModeArcade);
    EXPECT_TRUE(item->isEnabled());
    // Only the mode directly before counts: finishing novice opens arcade, but challenge stays
    // closed while arcade has unfinished levels.
    item->setGamode(GameModeChallenge);
    EXPECT_FALSE(item->isEnabled());
}

}  // namespace

}  // namespace game
