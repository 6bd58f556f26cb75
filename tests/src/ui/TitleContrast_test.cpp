// Titles on the game's coloured buttons read at 3:1 or better against the button as drawn: the mode buttons
// and level rows in every mode colour, open and closed (under the cover), and the result screen's level cell.
// The button's colour is read off the rendered screen beside the title.
#include <gtest/gtest.h>

#include <string>

#include "board/Star.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Menu.h"
#include "game/ResultPanel.h"
#include "tests/src/game/GameFixture.h"
#include "ui/MenuItemImageTitle.h"
#include "util/Constant.h"
#include "util/TextContrast.h"

namespace game {
namespace {

class TitleContrastTest : public GameFixture {};

TEST_F(TitleContrastTest, ModeAndLevelTitlesReadOnEveryModeColourOpenOrClosed) {
    for (int mode = kFirstGameMode; mode <= kLastGameMode; ++mode) {
        for (const bool open : {true, false}) {
            SCOPED_TRACE(std::to_string(mode) + (open ? " open" : " closed"));
            auto* item = MenuItemImageTitle::create(
                "menu_btn.png", "menu_btn.png", "Crazy", engine::TextHAlignment::Left,
                Constant::getColorForGameMode(static_cast<GameMode>(mode)), MenuItemImageTitle::kPressedGrey,
                nullptr);
            item->setTouchEnable(open);
            engine::Menu* menu = engine::Menu::create(item);
            menu->setPosition(320, 568);
            scene()->addChild(menu);
            stepFrames(1);
            // Inside the left rounded end, below the title's line: the button body (and the cover) alone.
            const engine::Size size = item->getContentSize();
            const engine::Color8 button = pixelAt({320 - size.width / 2 + 60, 568 - size.height / 2 + 24});
            const engine::Color8 title = item->getTitleLabel()->getTextColor();
            EXPECT_GE(text_contrast::ratio(title, button), text_contrast::kMinimum)
                << "button " << int(button.r) << "," << int(button.g) << "," << int(button.b);
            menu->removeFromParent();
        }
    }
}

TEST_F(TitleContrastTest, ResultLevelCellNumberReads) {
    auto* layer = engine::LayerColor::create(engine::Color8(0, 0, 0, 0));
    scene()->addChild(layer);
    ResultPanel panel;
    panel.begin(layer);
    panel.finish("gf_replay_btn.png", nullptr);
    panel.levelCell->setText("1");
    stepFrames(1);
    const engine::Point centre =
        panel.levelCell->getParent()->convertToWorldSpace(panel.levelCell->getPosition());
    const engine::Color8 cell = pixelAt({centre.x - 30, centre.y + 30});
    EXPECT_GE(text_contrast::ratio(panel.levelCell->getLabel()->getTextColor(), cell),
              text_contrast::kMinimum)
        << int(cell.r) << "," << int(cell.g) << "," << int(cell.b);
}

TEST(TextContrast, RatioFollowsWcag) {
    EXPECT_NEAR(text_contrast::ratio(engine::Color8::white(), engine::Color8(0, 0, 0)), 21.0f, 0.01f);
    EXPECT_NEAR(text_contrast::ratio(engine::Color8(118, 118, 118), engine::Color8::white()), 4.54f, 0.02f);
    EXPECT_EQ(text_contrast::titleColourOn(engine::Color8(40, 40, 120)), engine::Color8::white());
    EXPECT_EQ(text_contrast::titleColourOn(engine::Color8(255, 199, 91)), text_contrast::kDarkTitle);
}

}  // namespace
}  // namespace game
