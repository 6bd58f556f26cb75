/*
 * Builds the time-out card from the shared result panel and starts the next attempt. The wording
 * depends on whether the level came from the level list. The idioms and replay buttons call back
 * into this object later and read gameLayer_ again, so the game screen must still exist whenever
 * one of them is pressed.
 */
#include "game/GameOverWordsLayer.h"

#include "board/Star.h"
#include "board/StarMatrix.h"
#include "data/CatalogueKeys.h"
#include "data/GameData.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "game/GameLayer.h"
#include "util/LocalizeUtils.h"

namespace game {

GameOverWordsLayer* GameOverWordsLayer::create(GameLayer* gameLayer) {
    return engine::createAutoreleased<GameOverWordsLayer>(&GameOverWordsLayer::initWithGameLayer, gameLayer);
}

bool GameOverWordsLayer::initWithGameLayer(GameLayer* gameLayer) {
    if (!gameLayer || !initWithColor(engine::Color8::black())) return false;
    gameLayer_ = gameLayer;
    panel_.begin(this);

    heading_ = ResultPanel::label(localized("Time Out") + localized("exclamation"), 80,
                                  engine::Color8(69, 64, 61, 255));
    heading_->setPosition(panel_.centre.x, panel_.centre.y + 200);
    panel_.container->addChild(heading_, 1);

    panel_.finish("gf_replay_btn.png", [this](engine::Ref* item) { menuClicked(item); });
    const bool listed = gameLayer_->bFromLevelList;
    if (listed)
        panel_.showLevelNumber(gameLayer_->getLevelMap());
    else
        panel_.levelCell->setVisible(false);

    std::string title;
    // An unlisted level reads as a failed challenge; a listed one that lost 5 points names the 5,
    // and one that lost none leaves the title empty.
    if (!listed) {
        title = localized("Challenge Failed") + localized("exclamation");
    } else if (const int lost = gameLayer_->pointsLost(); lost != 0) {
        title = localized("You Lost") + " " + std::to_string(lost) + " " + localized("Intelligence") +
                localized("exclamation");
    }
    panel_.titleLabel->setString(title);
    panel_.addIdiomsButton(this, [this] { return foundIdioms(); });
    panel_.present([this] { fadeInFunc(); });
    return true;
}

std::vector<std::string> GameOverWordsLayer::foundIdioms() const {
    // The board keeps the idioms still to find; the card reveals none of them.
    std::vector<std::string> found;
    const StarMatrix* board = gameLayer_->getStarMatrix();
    for (const std::string& idiom : ResultPanel::levelIdioms(gameLayer_->getLevelMap())) {
        bool left = false;
        if (board) {
            // The board's words are matched against the form shownIdiom gives, not the level's own
            // spelling. With four idioms in the level and one still in words(), the other three
            // are returned.
            const std::string shown = GameData::getInstance()->shownIdiom(idiom);
            for (const engine::Variant& word : board->getModel().words())
                left = left || word.asStringView() == shown;
        }
        // Without a board nothing counts as found, so the list stays empty.
        if (board && !left) found.push_back(idiom);
    }
    return found;
}

void GameOverWordsLayer::menuClicked(engine::Ref* item) {
    ResultPanel::buttonClicked(item, [this] { replay(); });
}

void GameOverWordsLayer::replay() {
    const bool fromLevelList = gameLayer_->bFromLevelList;
    const GameMode mode = gameLayer_->getGameMode();
    // Carries the try counted by this time-out to the next controller.
    engine::VariantMap copy = gameLayer_->getLevelMap();
    // Removing the card can drop the last reference to it while this method is still running; keep
    // holds it until the return.
    engine::RefPtr<GameOverWordsLayer> keep(this);
    removeFromParent();

    GameLayer::openLevel(mode, copy, fromLevelList);
}

}  // namespace game
