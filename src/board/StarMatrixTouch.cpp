// Tracing and matching: touch handling, the finger trail, matching against the level's idioms, the flight
// into the answer slots and the hand-over of a solved board.

#include "board/BoardDelegate.h"
#include "board/Dot.h"
#include "board/Star.h"
#include "board/StarMatrix.h"
#include "data/GameData.h"
#include "engine/base/Fail.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "util/Audio.h"
#include "util/DelayedCall.h"

namespace game {

namespace {

// Finger movements shorter than this after the last dot are jitter.
constexpr float kMinDotDistance = 4;
constexpr float kFlightDuration = 0.3f;
constexpr float kHandOverDelay = 1.0f;
constexpr int kLastGuidedGame = 2;

}  // namespace

void StarMatrix::updateTouchListener() {
    engine::EventDispatcher* dispatcher = getEventDispatcher();
    // The old listener goes before the new one is registered, or one touch would be handled twice.
    if (touchListener_) dispatcher->removeEventListener(touchListener_);
    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchCancelled(t, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    touchListener_ = listener;
}

// ---- Touch handlers

bool StarMatrix::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // The trail of the last trace stays in dots_ after the finger lifts and is removed here, when
    // the next trace begins.
    clearDots();
    const engine::Point p = convertToNodeSpace(touch->getLocation());
    if (getStarByTouch(p)) layer_->boardTouched();
    // The dot comes before the cell is selected, so its colour is chosen from the selection as it
    // was before this touch.
    dots_.pushBack(createDot(p));
    upadateByTouch(p);
    // A touch that hits no cell is claimed too, so its moves still arrive and a trace can begin in
    // a gap and run onto a cell.
    return true;
}

void StarMatrix::onTouchMoved(engine::Touch* touch, engine::Event*) {
    const engine::Point p = convertToNodeSpace(touch->getLocation());
    if (!dots_.empty()) {
        // The distance is taken from the last kept dot, not from the last event, so slow movement
        // adds up. Two steps of 2 in a straight line make 4, which is not below the limit and
        // gives a new dot.
        const float distance = p.distance(dots_.back()->getPosition());
        if (distance < kMinDotDistance) {
            engine::log(engine::LogLevel::Info, "distance:%f 距离太小舍弃!", distance);
            return;
        }
    }
    dots_.pushBack(createDot(p));
    upadateByTouch(p);
}

void StarMatrix::onTouchEnded(engine::Touch*, engine::Event*) {
    // The clock is read first so that a refused trace leaves the words list as it was.
    if (layer_->isTimeOut() || !bCanPutDown()) {
        resetCheckedList();
        // Selecting a cell stopped the guide, so a refused trace in the guided games starts it
        // again.
        if (GameData::getInstance()->getLeadGameTimes() <= kLastGuidedGame) showLeadAnimate();
        updateTopTitle();
        return;
    }

    // The word is read while selected_ still holds the trace; the steps below need both before the
    // list is cleared.
    const std::string word = getWordsByBlock(&selected_);
    GameData::getInstance()->noteIdiomFound(GameData::getInstance()->catalogueIdiom(word));
    Audio::getInstance()->playMatch(static_cast<unsigned>(word.size()));
    moveStarToBottomStars(&selected_);
    removeWordsIn16(word);
    // The list is emptied without setCellTaken(false), unlike in resetCheckedList, so the matched
    // cells stay taken and count as solved in the check below.
    selected_.clear();

    if (!getLeftUnSelectedStars().empty()) {
        updateTopTitle();
        return;
    }

    engine::log(engine::LogLevel::Info, "goto game finished!");
    layer_->stopTimer();
    // In this mode, when not entered from the level list, the board ends with the daily prize and
    // skips finishLevel with its delay.
    if (model_.mode() == GameModeUltimatePK && !layer_->isFromLevelList()) {
        layer_->gotEveryDayPrize();
        return;
    }
    finishLevel();
}

void StarMatrix::onTouchCancelled(engine::Touch*, engine::Event*) {
    // The trace is dropped without a match attempt, even if it already spells an idiom.
    resetCheckedList();
    updateTopTitle();
}

void StarMatrix::finishLevel() {
    // The result is kept for the delayed call below. boardSolved must come before the guide count
    // is read, or the old count would decide whether the guide stops.
    const bool alreadyFinished = layer_->boardSolved();
    // The pass raised the guide count; past the guided levels the guide stops.
    leadCount_ = GameData::getInstance()->getLeadGameTimes();
    if (leadCount_ > kLastGuidedGame) stopLeadAnimate();

    // No touch or custom event may reach anything until the game layer has shown the passed screen.
    getEventDispatcher()->setEnabled(false);
    handOverPending_ = true;
    delayCallFunc(kHandOverDelay, this, [this, alreadyFinished] {
        handOverPending_ = false;
        // This callback is what turns events back on, so code that cancels the delayed call has to
        // enable the dispatcher itself.
        getEventDispatcher()->setEnabled(true);
        layer_->gotoGameFinished(alreadyFinished);
    });
}

// ---- The trace

Star* StarMatrix::getStarByTouch(engine::Point p) const {
    // The hit area is a circle inside the cell, which leaves the corners free for diagonal traces.
    // With a width of 100, a point 49 from the centre hits, while a corner about 70 away does not.
    const float radius = Star::getStarSize(model_.mode()).width / 2;
    for (int i = 0; i < model_.rows(); ++i)
        for (int j = 0; j < model_.columns(); ++j)
            if (grid_[i][j] && grid_[i][j]->getPosition().distance(p) < radius) return grid_[i][j];
    return nullptr;
}

bool StarMatrix::bSelectedListConatain(Star* star) const {
    engine::log(engine::LogLevel::Info, "count:%zd", static_cast<ssize_t>(selected_.size()));
    return selected_.contains(star);
}

bool StarMatrix::bSelectedPreStar(Star* star) const {
    // The size check comes first because the subtraction is unsigned and would wrap for fewer than
    // two cells. In a trace A, B, C this is true for B alone.
    return selected_.size() >= 2 && selected_[selected_.size() - 2] == star;
}

bool StarMatrix::bSelectedCanAddStar(Star* star) const {
    if (star->isSelected()) return false;
    // The first cell may be anywhere on the board; later ones must be neighbours of the last one.
    if (selected_.empty()) return true;
    const Star* last = selected_.back();
    const int row = last->getRow();
    const int column = last->getColumn();
    if (getStarAt(row - 1, column - 1)) engine::log(engine::LogLevel::Info, "左上");
    if (getStarAt(row - 1, column + 1)) engine::log(engine::LogLevel::Info, "右上");
    if (getStarAt(row + 1, column + 1)) engine::log(engine::LogLevel::Info, "右下");
    if (getStarAt(row + 1, column - 1)) engine::log(engine::LogLevel::Info, "左下");
    // The four lookups above feed the log and do not affect the result. The star must stand in the
    // grid at its own row and column, and the model decides whether the two cells are neighbours.
    return getStarAt(star->getRow(), star->getColumn()) == star &&
           model_.neighbours(cellIndex(last), cellIndex(star));
}

// Extends the trace by the cell under p or takes back its last step. After A, B, C, going back to
// B frees C, while touching C or A changes nothing. The result is true for a cell already in the
// trace, even when nothing changed.
bool StarMatrix::upadateByTouch(engine::Point p) {
    Star* star = getStarByTouch(p);
    if (!star) return false;
    engine::log(engine::LogLevel::Info, "get star!");

    if (bSelectedListConatain(star)) {
        engine::log(engine::LogLevel::Info, "bSelectedListConatain s");
        if (bSelectedPreStar(star)) {
            // The cell is freed before the pop, while back() still refers to it.
            setCellTaken(selected_.back(), false);
            selected_.popBack();
            engine::log(engine::LogLevel::Info, "setBlock pop last star!");
            updateTopTitle();
            Audio::getInstance()->playTapBack();
        }
        return true;
    }

    if (star->isSelected() || !star->bBlock()) return false;
    engine::log(engine::LogLevel::Info, "bSelectedListConatain s no or block == fale");
    if (!bSelectedCanAddStar(star)) return false;
    // A full trace ignores further cells but stays as it is, so the player can still lift the
    // finger or step back.
    if (selected_.size() >= static_cast<size_t>(kIdiomLength)) {
        engine::log(engine::LogLevel::Info, "random stars all used!");
        return false;
    }

    stopLeadAnimate();
    // State changes start only after the checks above, so a refused cell leaves the trace and its
    // marks alone.
    setCellTaken(star, true);
    selected_.pushBack(star);
    updateTopTitle();
    engine::log(engine::LogLevel::Info, "add star to selecteList succes!");
    Audio::getInstance()->playBtnSelect();
    return true;
}

std::string StarMatrix::getWordsByBlock(const StarList* list) {
    std::string text;
    // Characters are joined in the order they were traced, so the same cells traced backwards give
    // another text.
    for (const Star* star : *list)
        text += star->getText();
    return text;
}

void StarMatrix::updateTopTitle() {
    layer_->topMenuUpdateTitle(getWordsByBlock(&selected_));
}

void StarMatrix::resetCheckedList() {
    // The cells are freed before the list is cleared, because the list is what tells which cells
    // this trace had taken.
    for (Star* star : selected_)
        setCellTaken(star, false);
    selected_.clear();
}

// ---- Matching

bool StarMatrix::bCanPutDown() {
    if (selected_.empty()) return false;
    return model_.takeMatch(getWordsByBlock(&selected_));
}

bool StarMatrix::removeWordsIn16(const std::string& word) {
    return model_.removeFound(word);
}

void StarMatrix::moveStarToBottomStars(const StarList* list) {
    // Hint tiles or the last answer leave the slots first. This also makes the index in
    // answerTiles_ match the slot number again.
    removeBottomTopStars();
    for (size_t i = 0; i < list->size(); ++i) {
        FAIL_COND_RETURN_VOID(i >= bottomStars_.size(), "error! i:%d > _vecBottomStars.size():%zd",
                              static_cast<int>(i), static_cast<ssize_t>(bottomStars_.size()));
        Star* cell = (*list)[i];
        // A copy flies to the slot while the cell itself stays in the grid, where
        // getLeftUnSelectedStars still counts it as taken.
        Star* copy = cell->cloneStar(model_.mode());
        addChild(copy);
        Star* slot = bottomStars_[i];
        const float scale =
            slot->getStarVisibleSize(model_.mode()).width / cell->getStarVisibleSize(model_.mode()).width;
        copy->moveToPos(slot->getPosition(), kFlightDuration, scale, layer_);
        answerTiles_.pushBack(copy);
    }
}

void StarMatrix::removeBottomTopStars() {
    for (Star* tile : answerTiles_) {
        if (tile->getParent())
            tile->removeFromParent();
        else
            engine::log(engine::LogLevel::Error, "error! s must has parent layer!");
    }
    // A tile without a parent is logged above and still leaves the list, so the next hint starts
    // at the first slot.
    answerTiles_.clear();
}

std::vector<Star*> StarMatrix::getLeftUnSelectedStars() const {
    std::vector<Star*> cells;
    for (int i = 0; i < model_.rows(); ++i)
        for (int j = 0; j < model_.columns(); ++j)
            if (grid_[i][j] && !grid_[i][j]->isSelected()) cells.push_back(grid_[i][j]);
    // Every cell taken is the normal end of a level: information, whatever the line's first word says.
    if (cells.empty()) engine::log(engine::LogLevel::Info, "warning!没有获取到队列的个数!");
    return cells;
}

// ---- Trail

Dot* StarMatrix::createDot(engine::Point p) {
    Dot* dot = Dot::create(0, getColorFromSCheckList());
    dot->setPosition(p);
    addChild(dot, 1);
    dot->fadeOut();
    return dot;
}

void StarMatrix::clearDots() {
    for (Dot* dot : dots_)
        dot->removeFromParent();
    dots_.clear();
}

engine::ColorF StarMatrix::getColorFromSCheckList() {
    // The trail takes the colour of the last selected cell and changes as the trace grows. Before
    // the first cell it gets a random colour, made fully opaque below.
    if (!selected_.empty()) return selected_.back()->getStarColor();
    engine::ColorF colour = getRandomColorForDot();
    colour.a = 1;
    return colour;
}

}  // namespace game
