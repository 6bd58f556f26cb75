// The idiom card of the result screens, driven by touches: opened by the Idioms button, scrolled by drag,
// closed by its button or a tap outside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MenuScene.h"
#include "data/IdiomNotes.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "game/GameFinishedLayer.h"
#include "game/GameOverWordsLayer.h"
#include "tests/src/game/LevelFixture.h"
#include "ui/IdiomCardLayer.h"
#include "util/LocalizeUtils.h"

namespace game {
namespace {

// A rectangle in world coordinates.
struct Box {
    // Edges that coincide count as inside, since each comparison includes equality; there is no
    // tolerance for rounding.
    float left, bottom, right, top;
    bool contains(const Box& other) const {
        return other.left >= left && other.right <= right && other.bottom >= bottom && other.top <= top;
    }
};

// Converts two opposite corners of the content rectangle to world space. Taking the minimum and
// maximum of each coordinate keeps left <= right and bottom <= top even if a parent mirrors the
// node.
Box worldBox(const engine::Node* node) {
    const engine::Point a = node->convertToWorldSpace({0, 0});
    const engine::Point b =
        node->convertToWorldSpace({node->getContentSize().width, node->getContentSize().height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The texts of a cell's labels, top to bottom: idiom, pinyin, meaning.
std::vector<std::string> texts(const engine::TableViewCell* cell) {
    // The order is that of the cell's children, not one worked out from their heights, so the card
    // has to add idiom, pinyin and meaning in that order.
    std::vector<std::string> out;
    for (engine::Node* child : cell->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child)) out.push_back(label->getString());
    return out;
}

class IdiomCardTest : public LevelFixture {
protected:
    // The shared instance is dropped so that the next one is made with the override in force. Call
    // this before a screen is opened, because labels already made keep their strings.
    void useLanguage(engine::Language language) {
        LocalizeUtils::destroyInstance();
        engine::setLanguageOverride(language);
    }

    // Opens the level, solves it by touch and returns the passed screen, or null if none came up.
    // The wait covers the delay before the screen appears and then its scale-in, so that its
    // buttons stand still when tapped.
    GameFinishedLayer* pass(const std::string& id) {
        GameLayer* layer = openLevel(id);
        solveBoard(layer);
        step(1.0 + 0.3);
        return childOf<GameFinishedLayer>(layer);
    }

    // Taps the screen's Idioms button; the card it opened, or null.
    IdiomCardLayer* openCard(engine::LayerColor* screen, const ResultPanel& panel) {
        // Tag 2 is the Idioms button; the same panels use tag 0 for home and tag 1 for next or
        // replay.
        tapNode(itemWithTag(panel.idiomsMenu, 2));
        return cardOn(screen);
    }

    // Looks at direct children only. The tests also use a null result as the proof that a card has
    // closed.
    static IdiomCardLayer* cardOn(engine::Node* screen) {
        for (engine::Node* child : screen->getChildren())
            if (auto* card = dynamic_cast<IdiomCardLayer*>(child)) return card;
        return nullptr;
    }

    // A row that has no cell at the moment, such as one scrolled out of view, gives an empty
    // vector. Callers that take front() therefore need the row to be on show.
    static std::vector<std::string> rowTexts(IdiomCardLayer* card, ssize_t index) {
        engine::TableViewCell* cell = card->getTable()->cellAtIndex(index);
        return cell ? texts(cell) : std::vector<std::string>{};
    }

    // Every label of the card's shown rows lies inside the card across and inside its row up and down, and
    // no line is wider than its label.
    static void expectLabelsInside(IdiomCardLayer* card) {
        const Box cardBox = worldBox(card->getCard());
        for (engine::TableViewCell* cell : card->getTable()->visibleCells()) {
            // The height is asked of the card by row index, since a row with a longer meaning can
            // be taller than its neighbours.
            const engine::Size row = card->tableCellSizeForIndex(card->getTable(), cell->getIdx());
            const engine::Point origin = cell->convertToWorldSpace({0, 0});
            // The sides come from the card and the vertical limits from the row, so a label that
            // spills into the next row fails even though it is still inside the card.
            const Box rowBox{cardBox.left, origin.y, cardBox.right, origin.y + row.height};
            for (engine::Node* child : cell->getChildren()) {
                auto* label = dynamic_cast<engine::Label*>(child);
                if (!label) continue;
                EXPECT_TRUE(rowBox.contains(worldBox(label))) << label->getString();
                // Compares the laid-out line width with the label's own width; half a unit is
                // allowed for rounding.
                EXPECT_LE(label->getLayout().width, label->getContentSize().width + 0.5f)
                    << label->getString();
            }
        }
    }
};

TEST_F(IdiomCardTest, PassedLevelZeroShowsItsIdiomWithPinyinAndMeaningInBothLanguages) {
    // Only the meaning depends on the language; the idiom and its pinyin are expected to be the
    // same in both rounds.
    const struct {
        engine::Language language;
        std::string meaning;
    } cases[] = {{engine::Language::Chinese, "风景优美和有古代遗迹的著名地方。"},
                 {engine::Language::English, "historical sites and scenic spots"}};
    for (const auto& c : cases) {
        useLanguage(c.language);
        GameFinishedLayer* screen = pass("0");
        ASSERT_NE(screen, nullptr);
        IdiomCardLayer* card = openCard(screen, screen->panel());
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->getTable()->numberOfCells(), 1);
        // Comparing the whole vector also fixes the number of labels at three and their order.
        EXPECT_EQ(rowTexts(card, 0), (std::vector<std::string>{"名胜古迹", "míng shèng gǔ jì", c.meaning}));
        expectLabelsInside(card);
    }
}

// Six rows are taller than the card: a drag up brings the sixth into the view.
TEST_F(IdiomCardTest, ModeTwelveCardScrollsToItsSixthIdiomByDrag) {
    GameFinishedLayer* screen = pass("800");
    ASSERT_NE(screen, nullptr);
    IdiomCardLayer* card = openCard(screen, screen->panel());
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->getIdioms().size(), 6u);
    EXPECT_EQ(rowTexts(card, 0).front(), "正本清源");
    // The sixth row has no cell before scrolling, so finding one later proves that the drag moved
    // the table.
    EXPECT_EQ(card->getTable()->cellAtIndex(5), nullptr);

    const Box view = worldBox(card->getTable());
    const float x = (view.left + view.right) / 2;
    std::vector<engine::Point> drag;
    // The path goes up the middle in steps of 20 and keeps 20 away from both edges. In a view 200
    // high it runs from 20 to 180 above the bottom: nine points and 160 units of travel.
    for (float y = view.bottom + 20; y <= view.top - 20; y += 20)
        drag.emplace_back(x, y);
    // The sixth row shown whole: its bottom edge at or above the view's.
    auto sixthShown = [&] {
        // The cell is fetched anew on each call because it may not exist yet. The one unit of
        // slack absorbs rounding where the scroll comes to rest.
        engine::TableViewCell* sixth = card->getTable()->cellAtIndex(5);
        return sixth && sixth->convertToWorldSpace({0, 0}).y >= view.bottom - 1;
    };
    // One drag may not reach the end, so up to five are made, each with a second for the table to
    // settle. The assertion after the loop tells success from having used up the attempts.
    for (int i = 0; i < 5 && !sixthShown(); ++i) {
        trace(drag);
        step(1.0);
    }
    ASSERT_TRUE(sixthShown());
    EXPECT_EQ(texts(card->getTable()->cellAtIndex(5)).front(), "甚嚣尘上");
    EXPECT_NE(cardOn(screen), nullptr) << "a drag inside the card leaves it open";
    expectLabelsInside(card);
}

TEST_F(IdiomCardTest, TimedOutCardListsOnlyTheFoundIdioms) {
    GameLayer* layer = openLevel("400");
    // Finds one idiom and leaves the others, so that the found list and the level's full list
    // differ.
    trace(layer->getStarMatrix()->placedIdiomCells().front());
    // The model still holds all three words, so a card filled from it instead of from the found
    // idioms would show too many rows.
    ASSERT_EQ(layer->getStarMatrix()->getModel().words().size(), 3u);
    GameOverWordsLayer* over = nullptr;
    // Waits a second at a time until the time-out screen exists; the bound of 40 keeps a clock
    // that never runs out from hanging the test.
    for (int i = 0; i < 40 && !over; ++i) {
        step(1.0);
        over = childOf<GameOverWordsLayer>(layer);
    }
    ASSERT_NE(over, nullptr);
    // Lets the screen finish scaling in before its button is tapped.
    step(0.3);
    std::vector<std::string> found = over->foundIdioms();
    ASSERT_EQ(found.size(), 1u);
    IdiomCardLayer* card = openCard(over, over->panel());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getIdioms(), found);
    EXPECT_EQ(card->getTable()->numberOfCells(), 1);
    EXPECT_EQ(rowTexts(card, 0).front(), found.front());
}

// Closed by its button on the time-out screen, then replay works; closed by a tap outside on the passed
// screen, then next works. A tap inside the card over a panel button does nothing.
TEST_F(IdiomCardTest, CardClosesByButtonOrTapOutsideAndTheScreenButtonsWorkAfterwards) {
    GameLayer* layer = openLevel("0");
    // Just past this level's six seconds, with no idiom traced.
    step(6.1);
    GameOverWordsLayer* over = childOf<GameOverWordsLayer>(layer);
    ASSERT_NE(over, nullptr);
    step(0.3);
    IdiomCardLayer* card = openCard(over, over->panel());
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->getIdioms().empty()) << "nothing was found";
    bool saysSo = false;
    // The message is a child of the card itself, not of a table row, so the row helpers would not
    // find it.
    for (engine::Node* child : card->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child))
            saysSo = saysSo || label->getString() == localized("No idiom found");
    EXPECT_TRUE(saysSo) << "the empty card tells that no idiom was found yet";
    // Aims at the replay button while the card lies over it. If the touch got through, a new game
    // scene would replace the layer compared next.
    tapNode(itemWithTag(over->panel().menu, 1));
    EXPECT_EQ(runningLayer(), layer) << "the card swallows the touch on replay";
    ASSERT_EQ(cardOn(over), card);
    tapNode(card->getCloseMenu()->getChildren().front());
    EXPECT_EQ(cardOn(over), nullptr);
    // The same tap as before, now with the card gone, so the earlier lack of effect was the card's
    // doing.
    tapNode(itemWithTag(over->panel().menu, 1));
    stepFrames(1);
    GameLayer* replayed = runningLayer();
    ASSERT_NE(replayed, nullptr);
    EXPECT_NE(replayed, layer);
    EXPECT_EQ(replayed->getLevelMap().get("id").asString(), "0");

    GameFinishedLayer* screen = pass("0");
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(openCard(screen, screen->panel()), nullptr);
    // A point in the screen's corner, outside the card.
    tap({20, 20});
    stepFrames(1);
    EXPECT_EQ(cardOn(screen), nullptr);
    tapNode(itemWithTag(screen->panel().menu, 1));
    stepFrames(1);
    ASSERT_NE(runningLayer(), nullptr);
    EXPECT_EQ(runningLayer()->getLevelMap().get("id").asString(), "1");

    // A second pass of the level, because the tap on next has already left the first screen; this
    // round tries the home button.
    screen = pass("0");
    ASSERT_NE(openCard(screen, screen->panel()), nullptr);
    tap({20, 20});
    stepFrames(1);
    tapNode(itemWithTag(screen->panel().menu, 0));
    stepFrames(1);
    EXPECT_NE(dynamic_cast<MenuScene*>(director().getRunningScene()), nullptr);
}

// The longest explanation, the longest gloss and an English row without a gloss break inside the card.
TEST_F(IdiomCardTest, LongMeaningsBreakInsideTheCard) {
    const std::vector<std::string> idioms = {"四大皆空", "独占鳌头", "一举成名"};
    for (const bool chinese : {true, false}) {
        for (const std::string& idiom : idioms) {
            // The card is made without a result screen, and its language is passed in as a flag,
            // so no language override is needed here.
            IdiomCardLayer* card = IdiomCardLayer::create({idiom}, chinese);
            ASSERT_NE(card, nullptr);
            scene()->addChild(card);
            stepFrames(1);
            const std::vector<std::string> row = rowTexts(card, 0);
            ASSERT_EQ(row.size(), 3u);
            EXPECT_FALSE(row[2].empty()) << idiom;
            engine::Label* meaning = nullptr;
            // The last label wins, which is the meaning. The size check above guarantees three
            // labels, so the pointer is not null afterwards.
            for (engine::Node* child : card->getTable()->cellAtIndex(0)->getChildren())
                if (auto* label = dynamic_cast<engine::Label*>(child)) meaning = label;
            // Requires a real line break; with a text that fits on one line the check of the
            // bounds would prove little.
            EXPECT_GE(meaning->getStringNumLines(), 2) << idiom;
            expectLabelsInside(card);
            // Takes the card off the shared scene so that the next one does not lie over it.
            card->removeFromParent();
        }
    }
}

}  // namespace
}  // namespace game
