// Hints and the first-play guide: both show the current idiom, the first of the placed idioms.
#include "board/BoardDelegate.h"
#include "board/Star.h"
#include "board/StarMatrix.h"
#include "engine/actions/Actions.h"
#include "engine/base/Fail.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace game {

namespace {

constexpr const char* kLeadPicture = "play_lead@2x.png";
// The pointer's fingertip touches the character from below.
constexpr float kLeadDrop = 40;
constexpr float kLeadStepDuration = 1.0f;
constexpr float kLeadPause = 0.5f;
constexpr float kHintDuration = 0.3f;

}  // namespace

// Each call adds one tile, and the number of tiles already in answerTiles_ picks the next
// character. With two tiles shown, k is 2 and the third character goes into the third slot. False
// means that no tile was added.
bool StarMatrix::hintBotomStars() {
    const engine::VariantVector characters = getHintWords();
    if (characters.empty()) return false;
    if (answerTiles_.size() >= characters.size()) {
        engine::log(engine::LogLevel::Info, "提示已经填写满了!");
        if (bottomStars_.empty()) return false;
        // Emptying the full row brings k below back to 0, so this same call goes on to show the
        // first character again.
        removeBottomTopStars();
    }

    const std::vector<Star*> cells = getStarByWord(characters);
    const size_t k = answerTiles_.size();
    if (k >= cells.size()) return false;
    Star* tile = cells[k]->cloneStar(model_.mode());
    engine::log(engine::LogLevel::Info, "text:%s tag:%d", tile->getText().c_str(), tile->getTag());
    FAIL_COND_RETURN(k >= bottomStars_.size(), false, "error! i:%zd > _vecBottomStars.size():%zd",
                     static_cast<ssize_t>(k), static_cast<ssize_t>(bottomStars_.size()));

    Star* slot = bottomStars_[k];
    // The tile stands at its slot before it is told to move to that same slot, so it does not fly
    // in from the board.
    tile->setPosition(slot->getPosition());
    addChild(tile);
    // Ratio of the visible widths: a slot 60 wide and a cell 120 wide give 0.5.
    const float scale =
        slot->getStarVisibleSize(model_.mode()).width / cells[k]->getStarVisibleSize(model_.mode()).width;
    tile->moveToPos(slot->getPosition(), kHintDuration, scale, layer_, false);
    answerTiles_.pushBack(tile);
    return true;
}

std::vector<Star*> StarMatrix::getStarByWord(const engine::VariantVector& characters) const {
    std::vector<Star*> cells;
    // The model's cell indexes serve as tags here. Their order is kept, because hintBotomStars
    // picks from the result by position.
    for (int k : model_.cellsShowing(characters))
        cells.push_back(getStarByTag(k));
    return cells;
}

std::vector<Star*> StarMatrix::getLeadTarget() {
    std::vector<Star*> cells;
    for (int k : model_.hintTarget(answerTiles_.size()))
        cells.push_back(getStarByTag(k));
    return cells;
}

void StarMatrix::showLeadAnimate() {
    if (!layer_->isFromLevelList()) {
        engine::log(engine::LogLevel::Info, "每日一玩模式！直接退出!");
        return;
    }
    // A round still running is ended first; otherwise two endless actions would pull at the same
    // pointer.
    stopLeadAnimate();
    leadRunning_ = true;

    engine::Node* parent = layer_->getGuideParent();
    if (!leadPointer_ && parent) {
        engine::Sprite* pointer = engine::Sprite::create(kLeadPicture);
        // The pointer is created once and reused by later calls. It stays hidden until a target is
        // known, since the check below may still return.
        pointer->setVisible(false);
        parent->addChild(pointer, 1);
        leadPointer_ = pointer;
    }
    const std::vector<Star*> target = getLeadTarget();
    FAIL_COND_RETURN_VOID(target.empty() || !leadPointer_, "error! can't get steps by step:%d", leadCount_);

    // Cell positions are the board's; the pointer lives in the guide parent.
    auto below = [this](const Star* cell) {
        const engine::Node* pointerParent = leadPointer_->getParent();
        engine::Point p = convertToWorldSpace(cell->getPosition());
        if (pointerParent) p = pointerParent->convertToNodeSpace(p);
        return engine::Point(p.x, p.y - kLeadDrop);
    };
    const engine::Point start = below(target.front());
    std::vector<engine::FiniteTimeAction*> steps;
    for (size_t i = 1; i < target.size(); ++i)
        steps.push_back(engine::MoveTo::create(kLeadStepDuration, below(target[i])));
    steps.push_back(engine::DelayTime::create(kLeadPause));
    // The jump back is needed because each round begins with a move from wherever the pointer
    // stands. Four cells make three moves of 1 second and a pause of 0.5, so a round lasts 3.5
    // seconds.
    steps.push_back(engine::Place::create(start));

    leadPointer_->setVisible(true);
    leadPointer_->setPosition(start);
    leadPointer_->runAction(engine::RepeatForever::create(engine::Sequence::create(steps)));
}

void StarMatrix::stopLeadAnimate() {
    if (!layer_->isFromLevelList()) {
        engine::log(engine::LogLevel::Info, "每日一玩模式！直接退出!");
        return;
    }
    if (!leadRunning_) return;
    if (leadPointer_) {
        leadRunning_ = false;
        leadPointer_->stopAllActions();
        leadPointer_->setVisible(false);
    }
}

}  // namespace game
