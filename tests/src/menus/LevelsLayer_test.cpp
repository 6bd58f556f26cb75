#include "menus/LevelsLayer.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/AppDelegate.h"
#include "data/GameData.h"
#include "engine/platform/Language.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TableView.h"
#include "game/GameLayer.h"
#include "tests/src/game/GameFixture.h"
#include "ui/CustomTableCell.h"
#include "util/LocalizeUtils.h"

namespace game {

namespace {

class LevelsLayerTest : public GameFixture {
protected:
    LevelsLayer* openList(GameMode mode) {
        AppDelegate::registerSceneRoutes();
        engine::Scene* scene = LevelsLayer::scene(mode);
        auto* list = dynamic_cast<LevelsLayer*>(scene->getChildren().at(0));
        director().replaceScene(scene);
        stepFrames(1);
        return list;
    }

    static std::string title(engine::TableViewCell* cell) {
        return static_cast<CustomTableCell*>(cell)->getCoinLabel()->getString();
    }
    static bool covered(engine::TableViewCell* cell) {
        return static_cast<CustomTableCell*>(cell)->getCover()->isVisible();
    }
};

// Row titles: "Level N" in English, 第N关 in Chinese (N = id + 1, numbering running on over the modes), the
// numbered endless caption on every row of the last mode.
TEST_F(LevelsLayerTest, RowTitlesFollowTheLanguageAndTheMode) {
    const struct {
        engine::Language language;
        GameMode mode;
        std::string first;
    } cases[] = {
        {engine::Language::English, GameModeNovice, "Level 1"},
        {engine::Language::Chinese, GameModeNovice, "第1关"},
        {engine::Language::English, GameModeArcade, ""},
        {engine::Language::English, GameModeUltimatePK, "Endless Level 801"},
        {engine::Language::Chinese, GameModeUltimatePK, "无尽关卡801"},
    };
    for (const auto& c : cases) {
        engine::setLanguageOverride(c.language);
        LocalizeUtils::destroyInstance();
        LevelsLayer* list = openList(c.mode);
        engine::TableViewCell* first = list->getTableView()->cellAtIndex(0);
        ASSERT_NE(first, nullptr);
        std::string expected = c.first;
        if (expected.empty()) {
            // The first level of mode 8 continues the numbering after mode 7's last.
            const engine::VariantMap level = static_cast<CustomTableCell*>(first)->getData();
            expected = "Level " + std::to_string(level.get("id").asInt() + 1);
            EXPECT_GT(level.get("id").asInt(), 0);
        }
        EXPECT_EQ(title(first), expected) << static_cast<int>(c.mode);
    }
}

// A drag at a time from the top to the bottom of the longest mode: never more live cells than the rows in
// view plus two, every row on the way shown with its own title, record and cover, the last mode's all
// endless.
TEST_F(LevelsLayerTest, ScrollingByDragReusesRowsAndEveryRowShowsItsOwnLevel) {
    for (GameMode mode : {GameModeNovice, GameModeUltimatePK}) {
        LevelsLayer* list = openList(mode);
        engine::TableView* table = list->getTableView();
        const ssize_t rows = table->numberOfCells();
        ASSERT_GT(rows, 20);
        const auto inView = static_cast<size_t>(table->getViewSize().height / LevelsLayer::kRowHeight) + 2;
        const engine::Point centre =
            table->convertToWorldSpace({table->getViewSize().width / 2, table->getViewSize().height / 2});
        std::set<ssize_t> seen;
        size_t mostLive = 0;
        for (int drags = 0; drags < 200 && !seen.count(rows - 1); ++drags) {
            if (drags > 0) {
                drag(centre + engine::Point(0, -300), centre + engine::Point(0, 300), 6);
                stepFrames(1);
            }
            mostLive =
                std::max(mostLive, table->getContainer()->getChildrenCount() + table->queuedCellCount());
            for (engine::TableViewCell* cell : table->visibleCells()) {
                const engine::VariantMap level = static_cast<CustomTableCell*>(cell)->getData();
                engine::VariantMap copy = level;
                const std::string id = level.get("id").asString();
                const std::string number = std::to_string(level.get("id").asInt() + 1);
                EXPECT_EQ(title(cell), (mode == GameModeUltimatePK ? "Endless Level " : "Level ") + number);
                EXPECT_EQ(covered(cell), !list->bCellCanClicked(copy)) << id;
                seen.insert(cell->getIdx());
            }
        }
        EXPECT_TRUE(seen.count(rows - 1)) << "the bottom was never reached";
        EXPECT_EQ(seen.size(), static_cast<size_t>(rows));
        EXPECT_LE(mostLive, inView + 2);
    }
}

// Finished rows carry the tick, others not; the list opens with the next level to play near the top (the
// row before it above).
TEST_F(LevelsLayerTest, FinishedRowsAreTickedAndTheListOpensAtTheNextLevel) {
    GameData* data = GameData::getInstance();
    for (int i = 0; i < 12; ++i) {
        engine::VariantMap level = data->getNextLevelMapAtIndex(0, i);
        data->updatebFinished(level, "bFinished", true);
    }
    LevelsLayer* list = openList(GameModeNovice);
    engine::TableView* table = list->getTableView();
    std::vector<engine::TableViewCell*> shown = table->visibleCells();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front()->getIdx(), 11) << "the last finished row, above the next";
    const engine::Point top = table->convertToWorldSpace({0, table->getViewSize().height});
    EXPECT_NEAR(shown.front()->convertToWorldSpace({0, LevelsLayer::kRowHeight}).y, top.y, 0.5f);
    for (engine::TableViewCell* cell : shown) {
        const bool done = cell->getIdx() < 12;
        EXPECT_EQ(static_cast<CustomTableCell*>(cell)->getPriceLabel()->isVisible(), done) << cell->getIdx();
        if (done) {
            EXPECT_EQ(static_cast<CustomTableCell*>(cell)->getPriceLabel()->getString(), "\u2713");
        }
    }
}

// The opening rule: finished levels, level "0", and levels whose predecessor by id is finished.
TEST_F(LevelsLayerTest, ALevelOpensWhenItOrTheOneBeforeItIsFinished) {
    LevelsLayer* list = openList(GameModeNovice);
    GameData* data = GameData::getInstance();
    engine::VariantMap first = data->getNextLevelMapAtIndex(0, 0);
    engine::VariantMap second = data->getNextLevelMapAtIndex(0, 1);
    engine::VariantMap third = data->getNextLevelMapAtIndex(0, 2);
    EXPECT_TRUE(list->bCellCanClicked(first));
    EXPECT_FALSE(list->bCellCanClicked(second));
    data->updatebFinished(third, "bFinished", true);
    EXPECT_TRUE(list->bCellCanClicked(third));
    EXPECT_FALSE(list->bCellCanClicked(second));
    data->updatebFinished(first, "bFinished", true);
    EXPECT_TRUE(list->bCellCanClicked(second));
    engine::VariantMap stray{{"id", "5000"}, {"bFinished", "0"}};
    EXPECT_FALSE(list->bCellCanClicked(stray));
}

// A finger on an open row adds the highlight and lifting removes it; a closed row gets none and starts
// nothing; the open row starts its level as a listed one.
TEST_F(LevelsLayerTest, OnlyOpenRowsHighlightAndStartTheirLevel) {
    LevelsLayer* list = openList(GameModeNovice);
    engine::TableView* table = list->getTableView();
    engine::TableViewCell* open = table->cellAtIndex(0);
    engine::TableViewCell* closed = table->cellAtIndex(1);
    const engine::Point closedPoint = worldPosition(static_cast<CustomTableCell*>(closed)->getBgSprite());
    touchDown(closedPoint);
    stepFrames(1);
    EXPECT_EQ(closed->getChildByTag(LevelsLayer::kHighlightTag), nullptr);
    touchUp(closedPoint);
    stepFrames(2);
    EXPECT_EQ(director().getRunningScene()->getChildren().front(), list);

    const engine::Point openPoint = worldPosition(static_cast<CustomTableCell*>(open)->getBgSprite());
    touchDown(openPoint);
    stepFrames(1);
    EXPECT_NE(open->getChildByTag(LevelsLayer::kHighlightTag), nullptr);
    touchUp(openPoint);
    EXPECT_EQ(open->getChildByTag(LevelsLayer::kHighlightTag), nullptr);
    stepFrames(2);
    auto* game = dynamic_cast<GameLayer*>(director().getRunningScene()->getChildren().front());
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->bFromLevelList);
    EXPECT_EQ(game->getLevelMap().get("id").asString(), "0");
}

}  // namespace

}  // namespace game
