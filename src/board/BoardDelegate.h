#pragma once

#include <string>

#include "engine/base/Variant.h"
#include "util/GameMode.h"

namespace engine {
class Node;
}

namespace game {

// What the puzzle board asks of the layer that runs the level (the game layer). The board keeps a plain
// pointer to its delegate and never retains it; the delegate owns the board as a child and outlives it.
// Every call is made on the main thread, from touch handlers, action callbacks or board set-up.
class BoardDelegate {
public:
    virtual ~BoardDelegate() = default;

    // ---- Read when the board is created and when it is reset

    // Mode of the running level, 7 to 12.
    virtual GameMode getGameMode() const = 0;
    // False for the daily puzzle: then the guide never shows and a solved board asks for the prize.
    virtual bool isFromLevelList() const = 0;
    // The mode's catalogue record ("paths") and the level's record ("words", "id", "bFinished"). The board
    // copies both.
    virtual const engine::VariantMap& getModeMap() const = 0;
    virtual const engine::VariantMap& getLevelMap() const = 0;

    // ---- Read when a trace ends

    // The level clock has run out: a trace that ends now is refused even if it spells an idiom.
    virtual bool isTimeOut() const = 0;

    // ---- Calls out of the board

    // The cells are laid out: start the level clock with n = rows × columns / 4 units (6 s each).
    virtual void beginTimeCount(int n) = 0;
    // A touch began on a cell (before the trace takes it): a clock that waits for the player starts here.
    virtual void boardTouched() = 0;
    // The traced characters changed (empty text when the trace is undone, matched or cleared).
    virtual void topMenuUpdateTitle(const std::string& text) = 0;
    // The last cell was used: stop the level clock (boardSolved or gotEveryDayPrize follows at once).
    virtual void stopTimer() = 0;
    // A listed level was solved (the clock is stopped already): the delegate credits and records the pass.
    // Returns true when the level had been finished before, which the board hands back to gotoGameFinished.
    virtual bool boardSolved() = 0;
    // Called 1 s after boardSolved, once the board has switched the event dispatcher back on.
    virtual void gotoGameFinished(bool levelWasFinishedBefore) = 0;
    // The daily puzzle was solved (called at once, instead of gotoGameFinished).
    virtual void gotEveryDayPrize() = 0;

    // The node the first-play guide pointer is added to (z-order 1, above the board): the game layer itself.
    virtual engine::Node* getGuideParent() = 0;
};

}  // namespace game
