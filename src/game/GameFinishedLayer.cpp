/*
 * Shows the result of a passed level: a panel with title, level number, idioms button and next
 * button, and stars that appear one after another. Initialization builds the stars hidden and
 * hands fadeInFunc() to the panel's present(); that function starts a timer whose ticks reveal the
 * stars, each shrinking to full size and ending in a particle burst. The next button leads through
 * menuClicked() to openNextLevel(), which removes this layer before it opens a level.
 */
#include "game/GameFinishedLayer.h"

#include "board/Star.h"
#include "data/CatalogueKeys.h"
#include "data/GameData.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/GameLayer.h"
#include "game/StarBurst.h"
#include "util/Audio.h"
#include "util/LocalizeUtils.h"

namespace game {

namespace {

// Left, top and right of the panel's centre.
constexpr engine::Point kStarOffsets[3] = {{-200, 200}, {0, 300}, {200, 200}};
constexpr float kStarStartScale = 3.0f;

}  // namespace

// A failed initialization gives back the reference that new made. On success the autorelease pool
// takes it over, so the caller must add the layer to a parent or retain it to keep it.
GameFinishedLayer* GameFinishedLayer::create(GameLayer* gameLayer) {
    auto* layer = new GameFinishedLayer();
    if (!layer->initWithGameLayer(gameLayer)) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool GameFinishedLayer::initWithGameLayer(GameLayer* gameLayer) {
    if (!gameLayer || !initWithColor(engine::Color8::black())) return false;
    gameLayer_ = gameLayer;
    // Comes before the stars, which need the panel's centre and container.
    panel_.begin(this);

    for (int i = 0; i < 3; ++i) {
        engine::Sprite* star = engine::Sprite::create("gf_star.png");
        star->setPosition(panel_.centre + kStarOffsets[i]);
        star->setTag(i);
        star->setVisible(false);
        star->setScale(kStarStartScale);
        panel_.container->addChild(star, 2);
        stars_[i] = star;
    }
    starsToShow_ = gameLayer_->starsForShow();

    panel_.finish("gf_next_btn.png", [this](engine::Ref* item) { menuClicked(item); });
    panel_.showLevelNumber(gameLayer_->getLevelMap());
    panel_.addIdiomsButton(this, [this] { return ResultPanel::levelIdioms(gameLayer_->getLevelMap()); });
    updateTitleLabel();
    panel_.present([this] { fadeInFunc(); });
    return true;
}

// Initialization has already written the title by the time this flag arrives, so the title is
// written again.
void GameFinishedLayer::setbLevelPreFinished(bool finishedBefore) {
    bLevelPreFinished_ = finishedBefore;
    updateTitleLabel();
}

void GameFinishedLayer::updateTitleLabel() {
    if (bLevelPreFinished_) {
        panel_.titleLabel->setString("");
        return;
    }
    const int points = gameLayer_->scoresForGameMode(gameLayer_->getGameMode());
    panel_.titleLabel->setString(localized("You Got") + " " + std::to_string(points) + " " +
                                 localized("Intelligence") + localized("exclamation"));
}

void GameFinishedLayer::fadeInFunc() {
    tickCount_ = 0;
    schedule([this](float) { showStarTick(); }, kStarInterval, kStarTimerKey);
}

void GameFinishedLayer::showStarTick() {
    // Ticks 0 to 2 of each seven reveal a star and ticks 3 to 6 show nothing. With starsToShow_ at
    // 2, ticks 0 and 1 show the left and top stars and the second one stops the timer.
    const int i = tickCount_ % 7;
    ++tickCount_;
    // Stands before the early return so that the timer also stops on a tick that shows no star.
    if (tickCount_ >= starsToShow_) unschedule(kStarTimerKey);
    if (i > 2) return;
    engine::Sprite* star = stars_[i];
    Audio::getInstance()->playSound(Audio::kCoinSound);
    // A star shown again in a later round of seven has already shrunk to 1, so its start size is
    // set anew.
    star->setScale(kStarStartScale);
    star->setVisible(true);
    star->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.0f),
                                             engine::CallFunc::create([this, star] { logoScaleEnd(star); })));
}

void GameFinishedLayer::logoScaleEnd(engine::Sprite* star) {
    showStarParticleEffect(4, star->getPosition(), "gf_star_lizi.png", this, 1);
}

void GameFinishedLayer::menuClicked(engine::Ref* item) {
    ResultPanel::buttonClicked(item, [this] { openNextLevel(); });
}

void GameFinishedLayer::openNextLevel() {
    // The flag, mode and level are copied out while the layer is still in place, for use after its
    // removal.
    const bool fromLevelList = gameLayer_->bFromLevelList;
    const GameMode playedMode = gameLayer_->getGameMode();
    engine::VariantMap copy = gameLayer_->getLevelMap();
    // This layer may go with its parent's reference; nothing below touches its members.
    engine::RefPtr<GameFinishedLayer> keep(this);
    removeFromParent();

    GameData* data = GameData::getInstance();
    engine::VariantMap next = data->getNextLevelMapById(copy.get(LevelKey::kId).asString());
    // With no next level, ultimate PK plays the same level again; other modes log the error and
    // open nothing.
    if (next.empty()) {
        if (playedMode != GameModeUltimatePK) {
            engine::log("error! levelMap is null!");
            return;
        }
        next = copy;
    }
    // The mode comes from the next level's id, not from the mode just played, so a level of
    // another mode opens in its own.
    const GameMode mode = data->getModeMapByLevelId(next.get(LevelKey::kId).asString());
    if (mode == GameModeNone) {
        engine::log("error! mode is GameModeNone!");
        return;
    }
    GameLayer::openLevel(mode, next, fromLevelList);
}

}  // namespace game
