#pragma once

#include <string>
#include <vector>

#include "board/BoardModel.h"
#include "board/Dot.h"
#include "board/StarList.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/base/Variant.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "util/GameMode.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

namespace game {

class BoardDelegate;
class Star;

// The puzzle board of one level on screen: the cells of a BoardModel as nodes, the answer slots under them,
// tracing by touch with its finger trail, the flight of found idioms into the slots, hints and the first-play
// guide. The model holds the words, the layout and the matching; this view keeps its cells' nodes in step
// with it. The layer that runs the level creates the board, adds it at its origin and answers its calls
// through BoardDelegate; the board reports a solved level and leaves crediting it to that layer. Main thread
// only.
class StarMatrix : public engine::Layer {
public:
    static constexpr int kMaxLines = 6;
    static constexpr int kIdiomLength = 4;

    // Autoreleased; null when init fails. The delegate is not retained and must outlive the board.
    static StarMatrix* create(BoardDelegate* layer);
    ~StarMatrix() override;

    bool init() override;
    virtual bool init(BoardDelegate* layer);

    // ---- Set-up

    // Copy the record and rebuild the path sets ("paths") or the words list ("words").
    void setModeMap(const engine::VariantMap& modeMap);
    void setLevelMap(const engine::VariantMap& levelMap);
    void initRowCol(GameMode mode);
    // Installs the touch listener and reads the guide count.
    void UISet();
    // Lays out and fills the board, then asks the delegate to start the clock. Called once per board.
    void initMatrix(bool animate);
    void initMatrix() { initMatrix(false); }

    // ---- Geometry (design units)

    static float getAdd() { return 20; }
    float getMatrixBottom() const;
    float getMatrixTop() const;
    float getBottomStarsPosY() const;
    // The grid point of a cell; cells stand 100 units above it.
    engine::Point getPositionByIndex(int row, int column) const;

    // ---- Lookups

    // k counts from 0, row by row; null outside the grid.
    Star* getStarByTag(int k) const;
    Star* getStarAt(int row, int column) const;
    // Grid cells, row by row.
    std::vector<Star*> getLeftBlocks() const;
    // The characters of the current idiom (the first placed one); empty when none is left.
    engine::VariantVector getHintWords();

    // ---- Level fill and colours

    void fillWordToPath();
    int getRandomChengYu(const engine::VariantVector& words);
    static engine::VariantVector getReverse(engine::VariantVector& items);
    void createBottomStars();
    static std::vector<engine::ColorF> getAllRandomColor();
    std::vector<engine::ColorF> getRandom10Color();
    engine::ColorF getRandomColor();

    // ---- Reset and frame step

    // Same board, new layout: the full words list again, a new path set, new idioms and directions.
    void runResetMode(bool animate);
    void updateStar(float dt);
    // The cells, slots and tiles are the board's children and leave with it: nothing to release.
    void clearSprites() {}
    // Draws every cell and answer tile again in the current picture set (after the mode strip changed it).
    void refreshByMode();

    // ---- Tracing and matching

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    void updateTouchListener();

    // p in board coordinates.
    Star* getStarByTouch(engine::Point p) const;
    bool bSelectedListConatain(Star* star) const;
    bool bSelectedPreStar(Star* star) const;
    bool bSelectedCanAddStar(Star* star) const;
    bool upadateByTouch(engine::Point p);
    static std::string getWordsByBlock(const StarList* list);
    void updateTopTitle();
    void resetCheckedList();
    bool bCanPutDown();
    bool removeWordsIn16(const std::string& word);
    void moveStarToBottomStars(const StarList* list);
    void removeBottomTopStars();
    std::vector<Star*> getLeftUnSelectedStars() const;

    Dot* createDot(engine::Point p);
    void clearDots();
    engine::ColorF getColorFromSCheckList();
    engine::ColorF getRandomColorForDot();

    // ---- Hints and guidance

    // Shows the current idiom's next character in the answer slots; true when one was shown.
    bool hintBotomStars();
    // For each character, the first free cell (row by row) showing it; each cell at most once.
    std::vector<Star*> getStarByWord(const engine::VariantVector& characters) const;
    // The cells of the current idiom for the guide; empty when there is none or the answer row is full.
    std::vector<Star*> getLeadTarget();
    void showLeadAnimate();
    void stopLeadAnimate();

    // ---- State, for the game layer, the driver and tests

    // The words, the layout and the cells' state.
    const BoardModel& getModel() const { return model_; }
    // For each idiom still on the board, in laying order, the world positions of its cells in character
    // order: tracing through them spells the idiom.
    std::vector<std::vector<engine::Point>> placedIdiomCells() const;
    const StarList& getSelectedList() const { return selected_; }
    const StarList& getBottomStars() const { return bottomStars_; }
    const StarList& getAnswerTiles() const { return answerTiles_; }
    const engine::RefVector<Dot>& getDots() const { return dots_; }
    const std::vector<engine::ColorF>& getPalette() const { return palette_; }
    engine::Sprite* getLeadPointer() const { return leadPointer_.get(); }
    bool bLeadRunning() const { return leadRunning_; }
    int getLeadCount() const { return leadCount_; }
    const engine::VariantMap& getModeMap() const { return modeMap_; }
    const engine::VariantMap& getLevelMap() const { return levelMap_; }

protected:
    template <typename T, typename Owner, typename... Params, typename... Args>
    friend T* engine::createAutoreleased(bool (Owner::*)(Params...), Args&&...);
    StarMatrix() = default;

private:
    // Reports the solved board to the delegate and hands over to it a second later (outside the daily
    // puzzle).
    void finishLevel();
    // The model's index of a grid cell.
    int cellIndex(const Star* cell) const;
    // Takes a cell (a trace reaches it) or frees it (the trace leaves it, a reset), in the model and on
    // screen.
    void setCellTaken(Star* cell, bool taken);
    // The cell's node as the model holds it: a taken cell scaled to 0, the hidden cell invisible too.
    void showCell(Star* cell);
    // A colour taken out of `bag` at a uniformly random place (logged as "color index:%d" when logIndex is
    // set), the bag refilled from the palette first when it is empty; opaque yellow after an error line when
    // the palette is empty too.
    engine::ColorF takeColour(std::vector<engine::ColorF>& bag, bool logIndex);

    engine::RefVector<Dot> dots_;
    Star* grid_[kMaxLines][kMaxLines] = {};
    StarList selected_;
    BoardDelegate* layer_ = nullptr;
    bool leadRunning_ = false;
    engine::RefPtr<engine::Sprite> leadPointer_;
    int leadCount_ = 0;
    BoardModel model_;
    engine::VariantMap modeMap_;
    engine::VariantMap levelMap_;
    StarList bottomStars_;
    StarList answerTiles_;
    std::vector<engine::ColorF> palette_;
    std::vector<engine::ColorF> colourBag_;
    std::vector<engine::ColorF> dotColourBag_;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
    // The dispatcher is off until the delayed hand-over of a solved board runs.
    bool handOverPending_ = false;
};

}  // namespace game
