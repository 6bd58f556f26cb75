// The board's puzzle without nodes: no director, no scene, only the shipped catalogue's records.
#include "board/BoardModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "data/CatalogueKeys.h"
#include "data/GameData.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/storage/PropertyList.h"
#include "util/TextUtils.h"
#include "util/XCaseStringUtil.h"

namespace game {
namespace {

// The shipped catalogue's records of one mode.
struct ModeRecords {
    engine::VariantMap mode;
    engine::VariantVector levels;
};

ModeRecords catalogueMode(GameMode mode) {
    static const engine::Variant root =
        engine::plist::readFile(std::string(TEST_SOURCE_DIR) + "/resources/words/" + kWordsItemsFile);
    const engine::VariantMap record = root.asMap().get(CatalogueKey::kItems).asVector().at(mode - 7).asMap();
    return {record, record.get(ModeKey::kLevels).asVector()};
}

engine::VariantVector wordsOf(const engine::VariantMap& level) {
    return split(level.get(LevelKey::kWords).asString(), ",");
}

class BoardModelTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Random::shared().seed(20270102); }

    // A numbered board of the mode holding the catalogue's level at levelIndex, filled.
    BoardModel filled(GameMode mode, int levelIndex) {
        const ModeRecords records = catalogueMode(mode);
        const engine::VariantMap level = records.levels.at(static_cast<size_t>(levelIndex)).asMap();
        BoardModel model;
        EXPECT_TRUE(model.setMode(mode));
        model.setPathSets(records.mode.get(ModeKey::kPaths).asString());
        model.setWords(wordsOf(level), level.get(LevelKey::kId).asString());
        model.numberCells();
        model.fill();
        return model;
    }

    static std::string spelled(const BoardModel& model, const std::vector<int>& cells) {
        std::string text;
        for (int cell : cells)
            text += model.text(cell);
        return text;
    }

    engine::LogCapture quiet;
};

// Every mode's grid, filled, solved idiom by idiom the way the board does it: the hint target names the
// current idiom's cells, the traced idiom matches and leaves the words list, and its cells stay taken.
TEST_F(BoardModelTest, EveryModeFillsMatchesAndRemovesToASolvedBoard) {
    const struct {
        GameMode mode;
        int rows;
        int columns;
        int hidden;
        size_t idioms;
    } cases[] = {
        {GameModeNovice, 2, 2, -1, 1},       {GameModeArcade, 3, 3, 8, 2}, {GameModeChallenge, 3, 4, -1, 3},
        {GameModeBrainBurning, 4, 4, -1, 4}, {GameModeCrazy, 4, 5, -1, 5}, {GameModeUltimatePK, 4, 6, -1, 6},
    };
    for (const auto& c : cases) {
        for (int levelIndex : {0, 7}) {
            SCOPED_TRACE(testing::Message() << "mode " << c.mode << " level " << levelIndex);
            BoardModel model = filled(c.mode, levelIndex);
            ASSERT_EQ(model.rows(), c.rows);
            ASSERT_EQ(model.columns(), c.columns);
            EXPECT_EQ(model.hiddenCell(), c.hidden);
            if (c.hidden >= 0) {
                EXPECT_TRUE(model.isTaken(c.hidden));
                EXPECT_EQ(model.text(c.hidden), std::to_string(c.hidden + 1));
            }

            // The placed idioms cover every cell in play once, each along neighbouring cells.
            ASSERT_EQ(model.placedIdioms().size(), c.idioms);
            std::set<int> covered;
            for (size_t k = 0; k < c.idioms; ++k) {
                const std::vector<int>& cells = model.placedCells()[k];
                ASSERT_EQ(cells.size(), 4u);
                EXPECT_EQ(spelled(model, cells), model.placedIdioms()[k].asString());
                for (size_t m = 1; m < cells.size(); ++m)
                    EXPECT_TRUE(model.neighbours(cells[m - 1], cells[m])) << cells[m - 1] << "→" << cells[m];
                covered.insert(cells.begin(), cells.end());
            }
            EXPECT_EQ(covered.size(), static_cast<size_t>(model.cellCount() - (c.hidden >= 0 ? 1 : 0)));
            EXPECT_EQ(covered.count(c.hidden), 0u);

            while (!model.placedIdioms().empty()) {
                const std::string idiom = model.placedIdioms().front().asString();
                const std::vector<int> target = model.hintTarget(0);
                EXPECT_EQ(spelled(model, target), idiom);
                EXPECT_TRUE(model.hintTarget(4).empty())
                    << "a full answer row leaves the guide nothing to show";

                const std::vector<int> cells = model.placedCells().front();
                for (int cell : cells)
                    model.setTaken(cell, true);
                const size_t words = model.words().size();
                ASSERT_TRUE(model.takeMatch(idiom));
                EXPECT_EQ(model.words().size(), words - 1);
                ASSERT_TRUE(model.removeFound(idiom));
                for (int cell : cells)
                    EXPECT_TRUE(model.isTaken(cell));
            }
            EXPECT_TRUE(model.allTaken());
            EXPECT_TRUE(model.hintWords().empty());
            EXPECT_TRUE(model.hintTarget(0).empty());
        }
    }
}

TEST_F(BoardModelTest, ASeedLaysOutTheSameBoard) {
    engine::Random::shared().seed(99);
    const BoardModel first = filled(GameModeUltimatePK, 3);
    engine::Random::shared().seed(99);
    const BoardModel again = filled(GameModeUltimatePK, 3);
    EXPECT_EQ(again.placedIdioms(), first.placedIdioms());
    EXPECT_EQ(again.placedCells(), first.placedCells());
}

// Matching runs against the whole words list: an idiom of the level counts once, whether it was laid or not;
// backwards or unknown text does not count.
TEST_F(BoardModelTest, TracedTextMatchesEachIdiomOfTheLevelOnce) {
    BoardModel model;
    model.setMode(GameModeChallenge);
    model.setPathSets("1,2,3,4/5,6,7,8/9,10,11,12");
    model.setWords({"一帆风顺", "一帆风顺", "画蛇添足", "守株待兔", "对牛弹琴"}, "test");
    model.numberCells();
    model.fill();
    ASSERT_EQ(model.placedIdioms().size(), 3u);

    EXPECT_FALSE(model.takeMatch(""));
    EXPECT_FALSE(model.takeMatch("顺风帆一"));
    EXPECT_FALSE(model.takeMatch("马到成功"));
    EXPECT_EQ(model.words().size(), 5u);

    EXPECT_TRUE(model.takeMatch("一帆风顺"));
    EXPECT_TRUE(model.takeMatch("一帆风顺"));
    EXPECT_FALSE(model.takeMatch("一帆风顺"));
    EXPECT_EQ(model.words().size(), 3u);

    // Removing a found idiom takes it from the placed ones with its cells; one that was never laid is not.
    const engine::VariantVector placed = model.placedIdioms();
    std::string unplaced;
    for (const char* idiom : {"画蛇添足", "守株待兔", "对牛弹琴"})
        if (std::find(placed.begin(), placed.end(), engine::Variant(idiom)) == placed.end()) unplaced = idiom;
    ASSERT_FALSE(unplaced.empty());
    EXPECT_TRUE(model.takeMatch(unplaced));
    EXPECT_FALSE(model.removeFound(unplaced));
    EXPECT_EQ(model.placedIdioms().size(), 3u);
    const std::string second = placed[1].asString();
    EXPECT_TRUE(model.removeFound(second));
    EXPECT_FALSE(model.removeFound(second));
    ASSERT_EQ(model.placedIdioms().size(), 2u);
    EXPECT_EQ(model.placedCells().size(), 2u);
    EXPECT_EQ(spelled(model, model.placedCells()[1]), placed[2].asString());
}

TEST_F(BoardModelTest, AnEmptyWordsListLaysNothingAndMatchesNothing) {
    BoardModel model;
    model.setMode(GameModeBrainBurning);
    model.setPathSets("1,2,3,4/5,6,7,8/9,10,11,12/13,14,15,16");
    model.setWords({}, "test");
    model.numberCells();
    engine::LogCapture log;
    model.fill();
    EXPECT_TRUE(log.contains("error! paths for words not set!"));
    EXPECT_EQ(model.text(0), "1");
    EXPECT_FALSE(model.takeMatch("一帆风顺"));
    EXPECT_TRUE(log.contains("error! bCanPutDown:paths for words not set!"));
    EXPECT_TRUE(model.hintWords().empty());
    EXPECT_TRUE(log.contains("error! getHintWords:paths for words not set!"));
}

// The hint's cells are the first free ones showing each character, row by row, each taken once; taken cells
// are skipped, and characters no free cell shows are left out.
TEST_F(BoardModelTest, HintCellsAreTheFirstFreeCellsShowingEachCharacter) {
    BoardModel model;
    model.setMode(GameModeChallenge);
    model.setPathSets("1,2,3,4/5,6,7,8/9,10,11,12");
    model.setWords({"一心一意", "三心二意", "十全十美"}, "test");
    model.numberCells();
    model.fill();
    int firstOne = -1;
    for (int i = 0; i < model.cellCount() && firstOne < 0; ++i)
        if (model.text(i) == "一") firstOne = i;
    ASSERT_GE(firstOne, 0);

    const std::vector<int> twice = model.cellsShowing({"一", "一", "无"});
    ASSERT_EQ(twice.size(), 2u);
    EXPECT_EQ(twice[0], firstOne);
    EXPECT_GT(twice[1], firstOne);
    EXPECT_EQ(model.text(twice[1]), "一");

    model.setTaken(firstOne, true);
    const std::vector<int> skipping = model.cellsShowing({"一"});
    ASSERT_EQ(skipping.size(), 1u);
    EXPECT_EQ(skipping[0], twice[1]);

    for (int i = 0; i < model.cellCount(); ++i)
        model.setTaken(i, true);
    engine::LogCapture log;
    EXPECT_TRUE(model.cellsShowing({"一"}).empty());
    EXPECT_TRUE(log.contains("warning!没有留下star!"));
}

// When cells are taken, the next idiom laid is one whose first character no taken cell shows.
TEST_F(BoardModelTest, TakenCellsSteerTheNextIdiomAwayFromTheirFirstCharacters) {
    BoardModel model;
    model.setMode(GameModeChallenge);
    model.setPathSets("1,2,3,4/5,6,7,8/9,10,11,12");
    const engine::VariantVector words = {"一心一意", "三心二意", "十全十美"};
    model.setWords(words, "test");
    model.numberCells();
    model.fill();
    std::string taken;
    for (int cell = 0; cell < 4; ++cell) {
        model.setTaken(cell, true);
        taken += model.text(cell);
    }
    for (int draw = 0; draw < 30; ++draw) {
        const int k = model.chooseIdiom(words);
        ASSERT_GE(k, 0);
        const std::string first =
            splitToSingleWord(words[static_cast<size_t>(k)].asString()).front().asString();
        EXPECT_EQ(taken.find(first), std::string::npos) << words[static_cast<size_t>(k)].asString();
    }
    EXPECT_EQ(model.chooseIdiom({}), -1);
}

}  // namespace
}  // namespace game
