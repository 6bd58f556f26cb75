#include "game/GameLayer.h"

#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"

#include <filesystem>
#include <string>
#include <vector>

#include "board/Star.h"
#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Label.h"
#include "engine/storage/PropertyList.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/GameFinishedLayer.h"
#include "game/GameOverWordsLayer.h"
#include "game/ResultPanel.h"
#include "tests/src/game/LevelFixture.h"
#include "ui/AlertBgLayer.h"
#include "util/CustomEvents.h"

namespace game {
namespace {

class GameLayerTest : public LevelFixture {
protected:
    // The level's "try_times" in the writable copy of the catalogue, -1 when the copy has no such level.
    int savedTries(const std::string& id) {
        const engine::VariantMap root = engine::FileUtils::getInstance().getValueMapFromFile(copyPath());
        for (const engine::Variant& mode : root.get("modes").asVector())
            for (const engine::Variant& level : mode.asMap().get("levels").asVector())
                if (level.asMap().get("id").asString() == id) return level.asMap().get("try_times").asInt();
        return -1;
    }
    std::string copyPath() const { return dataDir_.file(kWordsItemsFile); }
    // The level's "bFinished" in the writable copy of the catalogue, "" when the copy has no such level.
    std::string savedFinished(const std::string& id) {
        for (const engine::Variant& mode : GameData::getInstance()->getItems(kWordsItemsFile))
            for (const engine::Variant& level : mode.asMap().get("levels").asVector())
                if (level.asMap().get("id").asString() == id)
                    return level.asMap().get("bFinished").asString();
        return "";
    }

    // Lets the clock of the running level run out.
    void runOut(GameLayer* layer) {
        // The extra 0.05 s carries the step past the frame of the last tick: with 12 s left it
        // runs 12.05 s.
        step(leftSeconds() + 0.05);
        // A failed assertion leaves only this helper, not the calling test, which goes on with its
        // own checks.
        ASSERT_TRUE(layer->isTimeOut());
    }

    // The time-out screen's replay button, pressed by touch; the new controller.
    GameLayer* replay(GameLayer* layer) {
        GameOverWordsLayer* over = childOf<GameOverWordsLayer>(layer);
        // An assertion that returns cannot be used in a function with a result, so the failure is
        // recorded here and null is returned for the caller to check.
        EXPECT_NE(over, nullptr);
        if (!over) return nullptr;
        step(0.4);
        tapNode(itemWithTag(over->panel().menu, 1));
        // One more frame after the one in tapNode lets the new scene take over. The layer passed
        // in must not be used from here on unless the caller holds a reference.
        stepFrames(1);
        return runningLayer();
    }
};

TEST_F(GameLayerTest, ScreenHoldsBackButtonTopBarBoardAndCornerButtons) {
    // Created before the level opens, or the line with the level id would be missed.
    engine::LogCapture log;
    GameLayer* layer = openLevel("100");
    ASSERT_EQ(runningLayer(), layer);
    EXPECT_TRUE(log.contains("level id:100"));
    EXPECT_EQ(layer->getGameMode(), GameModeArcade);
    EXPECT_EQ(layer->getColor(), engine::Color8::white());
    EXPECT_EQ(layer->getOpacity(), 255);
    EXPECT_EQ(layer->getLevelMap().get("id").asString(), "100");
    EXPECT_FALSE(layer->getModeMap().get("paths").asString().empty());

    engine::Menu* back = layer->getBackMenu();
    EXPECT_EQ(back->getPosition(), engine::Point(50, 1076));
    EXPECT_EQ(back->getLocalZOrder(), 1);
    EXPECT_EQ(
        static_cast<engine::MenuItemImage*>(itemWithTag(back, GameLayer::kBackTag))->getShownImageFile(),
        "play_back.png");

    ASSERT_NE(layer->getStarMatrix(), nullptr);
    EXPECT_EQ(layer->getStarMatrix()->getParent(), layer);
    EXPECT_EQ(layer->getStarMatrix()->getLocalZOrder(), 0);
    ASSERT_NE(layer->getTopMenu(), nullptr);
    EXPECT_EQ(layer->getTopMenu()->getTitleLabel()->getString(), "");

    engine::Menu* corner = layer->getCornerMenu();
    EXPECT_EQ(corner->getLocalZOrder(), 1);
    // The corner buttons follow the target label of the top bar, 20 points above its position, so
    // moving that label moves them too.
    EXPECT_EQ(corner->getPosition(),
              engine::Point(550, layer->getTopMenu()->getTargetLabel()->getPositionY() + 20));
    ASSERT_EQ(corner->getChildrenCount(), 2u);
    EXPECT_EQ(static_cast<engine::MenuItemImage*>(corner->getChildren().at(0))->getShownImageFile(),
              "play_gamecenter@2x.png");
    EXPECT_EQ(static_cast<engine::MenuItemImage*>(corner->getChildren().at(1))->getShownImageFile(),
              "play_mod@2x.png");
}

// 6 s per four cells, integer division: the 3 × 3 board starts at 12 s, not 13.5.
TEST_F(GameLayerTest, TimeLimitAndPointsPerMode) {
    const struct {
        const char* id;
        GameMode mode;
        int seconds;
        int points;
    } cases[] = {{"0", GameModeNovice, 6, 10},       {"100", GameModeArcade, 12, 20},
                 {"250", GameModeChallenge, 18, 30}, {"400", GameModeBrainBurning, 24, 40},
                 {"600", GameModeCrazy, 30, 50},     {"800", GameModeUltimatePK, 36, 60}};
    for (const auto& c : cases) {
        GameLayer* layer = openLevel(c.id);
        EXPECT_EQ(layer->getGameMode(), c.mode);
        EXPECT_EQ(layer->getLevelClock().totalSeconds(), c.seconds) << c.id;
        EXPECT_EQ(leftSeconds(), c.seconds) << c.id;
        EXPECT_EQ(layer->scoresForGameMode(c.mode), c.points);
        EXPECT_EQ(layer->getTopMenu()->getTimeLabel()->getString(), std::to_string(c.seconds) + "s");
    }
    engine::LogCapture log;
    EXPECT_EQ(runningLayer()->scoresForGameMode(GameModeNone), 0);
    EXPECT_EQ(runningLayer()->scoresForGameMode(static_cast<GameMode>(13)), 0);
    EXPECT_EQ(log.count("wraning! scoresForGameMode get 0 scores!"), 2u);
}

TEST_F(GameLayerTest, ClockTicksOncePerSecondEvenWhenRestarted) {
    GameLayer* layer = openLevel("400");
    step(2.0);
    EXPECT_EQ(leftSeconds(), 22);
    step(0.5);
    // Restarted half way through a second. A first schedule still running would tick 0.5 s from
    // here, and the check after 0.9 s would read 21. The new one ticks after a full second, which
    // the further 0.15 s reaches.
    layer->startTimer();
    step(0.9);
    EXPECT_EQ(leftSeconds(), 22);
    step(0.15);
    EXPECT_EQ(leftSeconds(), 21);
    layer->stopTimer();
    step(3.0);
    // Three seconds without a tick show that the clock is really stopped, so the tick after the
    // event below can only come from the event.
    EXPECT_EQ(leftSeconds(), 21);
    EXPECT_EQ(layer->getTopMenu()->getTimeLabel()->getString(), "21s");

    // The shop or the pause panel closing restarts it.
    engine::LogCapture log;
    director().getEventDispatcher()->dispatchCustomEvent(kBuyLayerClosedBackEvent,
                                                         engine::userDataFromInt(0));
    // The number sent with the event arrives unchanged. With 0 the controller restarts its clock.
    EXPECT_TRUE(log.contains("onCustomEvent data = 0"));
    step(1.0);
    EXPECT_EQ(leftSeconds(), 20);
}

TEST_F(GameLayerTest, ClockUnitsBelowOneStartNothing) {
    GameLayer* layer = openLevel("400");
    // Opening a level starts the clock, so it is stopped first; otherwise its ticks would hide
    // whether the refused call had started anything.
    layer->stopTimer();
    engine::LogCapture log;
    layer->beginTimeCount(0);
    EXPECT_TRUE(log.contains("error! s must be max than 0!"));
    step(2.0);
    EXPECT_EQ(leftSeconds(), 24);
    // Besides the unchanged seconds, no schedule may be left under the timer's key.
    EXPECT_FALSE(layer->isScheduled(GameLayer::kTimerKey));
}

// Three time-outs in a row of an unfinished level, each replayed from the time-out screen, cost 5, 10 and 15
// points; each try reaches the next controller through the replayed record, not the saved catalogue.
TEST_F(GameLayerTest, ConsecutiveTimeOutsCostFiveMorePointsEachTime) {
    GameData::getInstance()->setCurScore(100);
    GameLayer* layer = openLevel("250");
    const int expectedLoss[] = {5, 10, 15};
    int expectedScore = 100;
    for (int k = 0; k < 3; ++k) {
        runOut(layer);
        expectedScore -= expectedLoss[k];
        EXPECT_EQ(score(), expectedScore) << "time-out " << k + 1;
        EXPECT_EQ(layer->getLevelMap().get("try_times").asInt(), k + 1);
        GameOverWordsLayer* over = childOf<GameOverWordsLayer>(layer);
        ASSERT_NE(over, nullptr);
        EXPECT_EQ(over->getLocalZOrder(), 10);
        EXPECT_EQ(over->panel().titleLabel->getString(),
                  localized("You Lost") + " " + std::to_string(expectedLoss[k]) + " " +
                      localized("Intelligence") + localized("exclamation"));
        EXPECT_EQ(over->panel().totalLabel->getString(),
                  localized("Your Intelligence") + localized("colon") + std::to_string(expectedScore));
        // The catalogue was saved, but its copy carries no try: the count lives in the controller's record.
        ASSERT_TRUE(std::filesystem::exists(copyPath()));
        EXPECT_EQ(savedTries("250"), 0);
        layer = replay(layer);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getLevelMap().get("id").asString(), "250");
        EXPECT_FALSE(layer->isTimeOut());
    }
    // Opened again from the level list, the level starts from the catalogue's record: the first loss again.
    layer = openLevel("250");
    runOut(layer);
    EXPECT_EQ(score(), expectedScore - 5);
}

TEST_F(GameLayerTest, TimeOutOfAPassedLevelCostsNothingAndSavesNothing) {
    GameData* data = GameData::getInstance();
    engine::VariantMap record = levelRecord("100");
    data->updatebFinished(record, "bFinished", true);
    data->setCurScore(40);
    // Opened with the very record that was marked as passed, so the controller sees the level as
    // finished from the start.
    GameLayer* layer = openLevel(GameModeArcade, record);
    // A save would write the copy again.
    std::filesystem::remove(copyPath());
    runOut(layer);
    EXPECT_EQ(score(), 40);
    EXPECT_FALSE(std::filesystem::exists(copyPath()));
    GameOverWordsLayer* over = childOf<GameOverWordsLayer>(layer);
    ASSERT_NE(over, nullptr);
    // Nothing was lost, so the headline that would name the loss stays empty.
    EXPECT_EQ(over->panel().titleLabel->getString(), "");
    EXPECT_EQ(over->panel().levelCell->getText(), "101");
}

// The time-out screen names the points actually taken: what the score had, at most the penalty.
TEST_F(GameLayerTest, LossLargerThanTheScoreLeavesZero) {
    for (const int start : {3, 0}) {
        SCOPED_TRACE(start);
        GameData::getInstance()->setCurScore(start);
        GameLayer* layer = openLevel("100");
        runOut(layer);
        EXPECT_EQ(score(), 0);
        EXPECT_EQ(layer->pointsLost(), start);
        GameOverWordsLayer* over = childOf<GameOverWordsLayer>(layer);
        ASSERT_NE(over, nullptr);
        EXPECT_EQ(
            over->panel().titleLabel->getString(),
            start ? localized("You Lost") + " 3 " + localized("Intelligence") + localized("exclamation") : "")
            << "nothing is said to be lost from a score of 0";
    }
}

TEST_F(GameLayerTest, DailyPuzzleTimeOutCostsNothingAndShowsChallengeFailed) {
    GameData::getInstance()->setCurScore(30);
    engine::VariantMap none;
    GameLayer* layer = openLevel(GameModeUltimatePK, none, false);
    EXPECT_EQ(layer->getLevelMap().get("id").asString(), "800");
    std::filesystem::remove(copyPath());
    runOut(layer);
    EXPECT_EQ(score(), 30);
    EXPECT_FALSE(std::filesystem::exists(copyPath()));
    GameOverWordsLayer* over = childOf<GameOverWordsLayer>(layer);
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(over->getHeadingLabel()->getString(), localized("Time Out") + localized("exclamation"));
    EXPECT_EQ(over->panel().titleLabel->getString(),
              localized("Challenge Failed") + localized("exclamation"));
    EXPECT_FALSE(over->panel().levelCell->isVisible());
    EXPECT_EQ(over->panel().levelCell->getText(), "");
}

// A trace still held when the clock runs out is refused when the finger lifts, even though it spells one of
// the level's idioms.
TEST_F(GameLayerTest, TraceHeldOverTheTimeOutIsRefused) {
    GameLayer* layer = openLevel("400");
    const std::vector<engine::Point> idiom = layer->getStarMatrix()->placedIdiomCells().front();
    touchDown(idiom[0]);
    // Each move gets its own frame, as a real finger would, and the selection is then checked so
    // that the refusal below is not merely that of an incomplete trace.
    for (size_t i = 1; i < idiom.size(); ++i) {
        touchMove(idiom[i]);
        stepFrames(1);
    }
    EXPECT_EQ(layer->getStarMatrix()->getSelectedList().size(), 4u);
    // The finger is still down while the whole time limit passes.
    runOut(layer);
    touchUp(idiom.back());
    stepFrames(1);
    // Refusal means three things: the selection is dropped, all four idioms are still on the
    // board, and the title does not take the traced text.
    EXPECT_TRUE(layer->getStarMatrix()->getSelectedList().empty());
    EXPECT_EQ(layer->getStarMatrix()->placedIdiomCells().size(), 4u);
    EXPECT_EQ(layer->getTopMenu()->getTitleLabel()->getString(), "");
}

// A first pass is credited: the mode's points, the guide count one higher, the level finished in the
// catalogue and in the controller's record; the catalogue copy takes it when the pass journal is folded.
TEST_F(GameLayerTest, FirstPassOfAListedLevelIsCreditedAndRecorded) {
    GameData* data = GameData::getInstance();
    data->setCurScore(100);
    const int guideCount = data->getLeadGameTimes();
    GameLayer* layer = openLevel("404");
    solveBoard(layer);
    EXPECT_EQ(score(), 140);
    EXPECT_EQ(data->getLeadGameTimes(), guideCount + 1);
    EXPECT_EQ(levelRecord("404").get("bFinished").asString(), "1");
    EXPECT_EQ(layer->getLevelMap().get("bFinished").asString(), "1");
    // The pass waits in the journal until a quiet moment writes it into the catalogue copy.
    EXPECT_EQ(savedFinished("404"), "0");
    data->foldPasses();
    EXPECT_EQ(savedFinished("404"), "1");
    EXPECT_FALSE(layer->getLevelClock().isRunning());
    step(1.05);
    GameFinishedLayer* screen = childOf<GameFinishedLayer>(layer);
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(screen->panel().titleLabel->getString(), "") << "the points are shown";
}

// A level passed before is credited again only in mode 12 and for the level with id "0"; the passed screen
// then hears that it was passed before.
TEST_F(GameLayerTest, LevelsPassedBeforeAreCreditedOnlyInModeTwelveAndForLevelZero) {
    const struct {
        const char* id;
        GameMode mode;
        bool credited;
    } cases[] = {
        {"404", GameModeBrainBurning, false}, {"803", GameModeUltimatePK, true}, {"0", GameModeNovice, true}};
    GameData* data = GameData::getInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        engine::VariantMap level = levelRecord(c.id);
        data->updatebFinished(level, "bFinished", true);
        GameLayer* layer = openLevel(c.mode, level);
        data->setCurScore(500);
        solveBoard(layer);
        step(1.05);
        GameFinishedLayer* screen = childOf<GameFinishedLayer>(layer);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->panel().titleLabel->getString(), "");
        EXPECT_EQ(score(), c.credited ? 500 + (c.mode - 6) * 10 : 500);
    }
}

TEST_F(GameLayerTest, EntryWithoutAModeOrALevelBuildsNothing) {
    engine::LogCapture log;
    engine::VariantMap none;
    // The layer itself is still returned, only empty: it has no board and no children, so callers
    // have to check for a missing board.
    GameLayer* layer = openLevel(GameModeNone, none);
    EXPECT_EQ(layer->getStarMatrix(), nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 0u);

    // Every level from mode 12 on passed: nothing left to open.
    GameData* data = GameData::getInstance();
    const engine::VariantMap lastMode = data->getModeMapByGameMode(GameModeUltimatePK);
    for (const engine::Variant& level : lastMode.get("levels").asVector()) {
        // The entries of the list are const in this loop, so the update gets a record of its own.
        engine::VariantMap record = level.asMap();
        data->updatebFinished(record, "bFinished", true);
    }
    layer = openLevel(GameModeUltimatePK, none);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_TRUE(log.contains("error!没有找到下一关!"));
    // Two entries were refused, yet one message box is expected in all. The count is asserted
    // first because the next check reads the first element.
    ASSERT_EQ(engine::MessageBox::recorder().shown().size(), 1u);
    EXPECT_EQ(engine::MessageBox::recorder().shown()[0],
              (engine::ShownMessageBox{"error!没有找到下一关!", ""}));
}

TEST_F(GameLayerTest, EmptyRecordOpensTheFirstUnfinishedLevel) {
    GameData* data = GameData::getInstance();
    engine::VariantMap first = levelRecord("0");
    data->updatebFinished(first, "bFinished", true);
    engine::VariantMap none;
    GameLayer* layer = openLevel(GameModeNovice, none);
    // Level 0 is marked as passed, so the search moves on to level 1.
    EXPECT_EQ(layer->getLevelMap().get("id").asString(), "1");
}

// Back leads to the mode's level list from a listed level, to the main menu from the daily puzzle; the
// clock is left running and goes with the scene.
TEST_F(GameLayerTest, BackButtonLeadsToTheLevelListOrTheMenu) {
    std::vector<GameMode> listed;
    // This builder stands in for the real level list and notes the mode it is asked for. It refers
    // to the local vector, so it must be taken out again before the test ends.
    SceneRoutes::setLevelListSceneBuilder([&listed](GameMode mode) {
        listed.push_back(mode);
        return engine::Scene::create();
    });
    GameLayer* layer = openLevel("600");
    engine::LogCapture log;
    tapNode(itemWithTag(layer->getBackMenu(), GameLayer::kBackTag));
    stepFrames(1);
    EXPECT_TRUE(log.contains("index:100"));
    EXPECT_EQ(listed, std::vector<GameMode>{GameModeCrazy});
    // The blank scene is running now, and it holds no game controller.
    EXPECT_EQ(runningLayer(), nullptr);
    EXPECT_EQ(soundsPlayed(Audio::kButtonSound), 1u);

    engine::VariantMap none;
    layer = openLevel(GameModeUltimatePK, none, false);
    tapNode(itemWithTag(layer->getBackMenu(), GameLayer::kBackTag));
    stepFrames(1);
    EXPECT_NE(dynamic_cast<MenuScene*>(director().getRunningScene()), nullptr);
    // Still one entry: the way home from the daily puzzle does not pass through the level list.
    EXPECT_EQ(listed.size(), 1u);
    SceneRoutes::setLevelListSceneBuilder(nullptr);
}

// The answers of the controller's alerts: cancel restarts the clock, the daily prize's answer leads home.
TEST_F(GameLayerTest, AlertAnswersRestartTheClockOrLeadHome) {
    GameLayer* layer = openLevel("400");
    layer->alertCoinsNeed(GameLayer::kHintCost);
    auto* coinsNeeded = dynamic_cast<AlertBgLayer*>(layer->getChildByTag(GameLayer::kCoinsNeededTag));
    ASSERT_NE(coinsNeeded, nullptr);
    coinsNeeded->answer(DialogResult::Cancel);
    step(1.0);
    EXPECT_EQ(leftSeconds(), 23);
    layer->gotEveryDayPrize();
    auto* prize = dynamic_cast<AlertBgLayer*>(layer->getChildByTag(GameLayer::kPrizeTag));
    ASSERT_NE(prize, nullptr);
    prize->answer(DialogResult::Ok);
    stepFrames(1);
    EXPECT_NE(dynamic_cast<MenuScene*>(director().getRunningScene()), nullptr);
}

TEST_F(GameLayerTest, NewGameClearsTheTimeOutAndTheTitle) {
    GameLayer* layer = openLevel("400");
    runOut(layer);
    StarMatrix* old = layer->getStarMatrix();
    // Without this reference the old board could be freed by newGame. Asking for its parent would
    // then read freed memory, and a new board at the same address would make the comparison of the
    // two pointers fail.
    engine::RefPtr<StarMatrix> keep(old);
    layer->newGame();
    EXPECT_FALSE(layer->isTimeOut());
    EXPECT_NE(layer->getStarMatrix(), old);
    EXPECT_EQ(old->getParent(), nullptr);
    // The new board starts with its full time again although the old one had run out.
    EXPECT_EQ(leftSeconds(), 24);
    EXPECT_EQ(layer->getTopMenu()->getTitleLabel()->getString(), "");
}

// The guide starts a second after a new board while fewer than three levels were passed, never in the daily
// puzzle.
TEST_F(GameLayerTest, GuideStartsOneSecondAfterANewBoardOnTheFirstLevels) {
    GameData::getInstance()->saveLeadTime(0);
    GameLayer* layer = openLevel("400");
    step(0.9);
    EXPECT_FALSE(layer->getStarMatrix()->bLeadRunning());
    step(0.2);
    EXPECT_TRUE(layer->getStarMatrix()->bLeadRunning());

    GameData::getInstance()->saveLeadTime(3);
    layer = openLevel("400");
    step(1.2);
    EXPECT_FALSE(layer->getStarMatrix()->bLeadRunning());

    GameData::getInstance()->saveLeadTime(0);
    engine::VariantMap none;
    layer = openLevel(GameModeUltimatePK, none, false);
    step(1.2);
    EXPECT_FALSE(layer->getStarMatrix()->bLeadRunning());
}

// While the guide shows, the clock is set to the limit but waits for the player's first touch of the board;
// the daily puzzle and a player past the guide start at once.
TEST_F(GameLayerTest, OnAGuidedLevelTheClockStartsAtTheFirstTouchOfTheBoard) {
    struct Case {
        int solvedBoards;
        bool fromLevelList;
        bool waits;
    };
    for (const Case& c :
         {Case{0, true, true}, Case{2, true, true}, Case{3, true, false}, Case{0, false, false}}) {
        SCOPED_TRACE(std::to_string(c.solvedBoards) + (c.fromLevelList ? " listed" : " daily"));
        GameData::getInstance()->saveLeadTime(c.solvedBoards);
        engine::VariantMap none;
        GameLayer* layer = c.fromLevelList ? openLevel("100") : openLevel(GameModeUltimatePK, none, false);
        const int limit = leftSeconds();
        step(10.05);
        EXPECT_EQ(layer->getLevelClock().waitsForTouch(), c.waits);
        if (!c.waits) continue;
        EXPECT_EQ(leftSeconds(), limit) << "the guide is watched for free";
        EXPECT_FALSE(layer->isTimeOut());
        tap({5, 568});
        step(1.05);
        EXPECT_EQ(leftSeconds(), limit) << "a touch beside the board starts nothing";
        tap(worldPosition(layer->getStarMatrix()->getStarAt(0, 0)));
        EXPECT_FALSE(layer->getLevelClock().waitsForTouch());
        step(1.05);
        EXPECT_EQ(leftSeconds(), limit - 1);
    }
}

// From 2:3 to 9:21, with the largest board: the seconds (at their widest, "36s") and the coin balance lie
// on screen and nothing covers the seconds; the board ends below the corner buttons, scaled down only where
// it would reach them (2:3), and the bottom bar stays on screen under it.
TEST_F(GameLayerTest, NumbersAndBoardClearTheTopBarOnEveryScreenRatio) {
    auto onScreen = [](const engine::Node* node) {
        const engine::Rect box = node->getBoundingBox();
        const engine::Point origin = node->getParent()->convertToWorldSpace(box.origin);
        const engine::Point end =
            node->getParent()->convertToWorldSpace(engine::Point(box.maxX(), box.maxY()));
        return engine::Rect(origin.x, origin.y, end.x - origin.x, end.y - origin.y);
    };
    struct Case {
        float width, height;
        bool scaled;
    };
    for (const Case& c :
         {Case{480, 720, true}, Case{405, 720, false}, Case{360, 780, false}, Case{360, 840, false}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        director().setFrameSize(c.width, c.height);
        const engine::Size vs = director().getVisibleSize();
        const engine::Rect screen(0, 0, vs.width, vs.height);
        GameLayer* layer = openLevel("999");
        ASSERT_NE(layer, nullptr);
        stepFrames(1);
        engine::Label* seconds = layer->getTopMenu()->getTimeLabel();
        EXPECT_EQ(seconds->getString(), "36s");
        const engine::Rect time = onScreen(seconds);
        const engine::Rect coins = onScreen(layer->getCoinLabel());
        const engine::Rect coinButton = onScreen(itemWithTag(layer->getCoinMenu(), GameLayer::kCoinTag));
        EXPECT_TRUE(screen.containsPoint({time.minX(), time.minY()}) &&
                    screen.containsPoint({time.maxX(), time.maxY()}));
        EXPECT_TRUE(screen.containsPoint({coins.minX(), coins.minY()}) &&
                    screen.containsPoint({coins.maxX(), coins.maxY()}));
        EXPECT_LE(time.maxX(), coinButton.minX()) << "the coin button would cover the seconds";
        EXPECT_LE(onScreen(layer->getTopMenu()->getProgressBackground()).maxX(), time.minX());

        StarMatrix* board = layer->getStarMatrix();
        const float boardTop = onScreen(board->getStarAt(0, 0)->getBackground()).maxY();
        float cornerBottom = vs.height;
        for (engine::Node* button : layer->getCornerMenu()->getChildren())
            cornerBottom = std::min(cornerBottom, onScreen(button).minY());
        EXPECT_LE(boardTop, cornerBottom - GameLayer::kBoardGapUnderTopBar + 0.01f);
        EXPECT_EQ(board->getScale() < 1.0f, c.scaled);
        for (engine::Node* button : layer->getBottomMenu()->getChildren())
            EXPECT_GE(onScreen(button).minY(), 0);

        // The result panel's top star stays under the corner buttons too.
        const float fit = ResultPanel::fitScale();
        EXPECT_EQ(fit < 1.0f, c.scaled);
        EXPECT_LE(vs.height * 0.5f + fit * ResultPanel::kReachAboveCentre, cornerBottom);
    }
}

TEST_F(GameLayerTest, ControllerLeavesNoListenerBehind) {
    engine::EventDispatcher* dispatcher = director().getEventDispatcher();
    // Counted before opening, because the dispatcher may already hold listeners that do not belong
    // to the controller.
    const size_t before = dispatcher->listenerCount();
    openLevel("400");
    // Makes sure the controller did register something; otherwise the equal counts at the end
    // would prove nothing.
    EXPECT_GT(dispatcher->listenerCount(), before);
    director().replaceScene(engine::Scene::create());
    // Frames for the scene change to take effect and the old scene to be released along with its
    // controller.
    stepFrames(2);
    EXPECT_EQ(dispatcher->listenerCount(), before);
    EXPECT_EQ(runningLayer(), nullptr);
}

TEST_F(GameLayerTest, ADyingControllerLeavesOtherListenersAlone) {
    // Held beyond its scene, so that the test decides when the controller is destroyed.
    engine::RefPtr<GameLayer> layer(openLevel("400"));
    director().replaceScene(engine::Scene::create());
    stepFrames(2);
    // The dispatcher forgets the controller's listeners; newer ones may take their addresses.
    engine::EventDispatcher* dispatcher = director().getEventDispatcher();
    // From here on the pointers the controller may have kept to its listeners no longer refer to
    // its own.
    dispatcher->removeAllEventListeners();
    std::vector<engine::EventListenerCustom*> others;
    // Several new listeners raise the chance that one of them lands on an address just freed.
    for (int i = 0; i < 4; ++i)
        others.push_back(
            dispatcher->addCustomEventListener(kBuyLayerClosedBackEvent, [](engine::EventCustom*) {}));
    // The last reference goes here and the destructor runs. If it removed listeners by their old
    // addresses, it could unregister one of the four new ones.
    layer.reset();
    for (engine::EventListenerCustom* other : others)
        EXPECT_TRUE(other->isRegistered());
}

}  // namespace
}  // namespace game
