#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/DrawNode.h"
#include "util/GameMode.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace game {

class BoardDelegate;

// One round tile showing one character: a grid cell, an empty answer slot, a copy flying into an answer slot
// or an idiom tile on a result screen. The tile's position is its centre; the circle picture and the label
// are centred on it, so scaling the tile shrinks it around its centre.
class Star : public engine::DrawNode {
public:
    // Colour indexes: the kind of tile.
    static constexpr int kResultTile = 0;
    static constexpr int kGridCell = 9;
    static constexpr int kAnswerSlot = 10;

    // fontSize <= 0 takes the mode's font size. An answer slot shows the untinted "game_circle_b.png" and
    // only stores the colour; every other kind shows the mode's circle picture tinted with it.
    static Star* create(int colourIndex, engine::ColorF colour, float fontSize, GameMode mode);
    static Star* create(int colourIndex, engine::ColorF colour, GameMode mode);

    // Per-mode facts; an invalid mode logs one "error!" line and gives 100 × 100, "" and 42.
    static engine::Size getStarSize(GameMode mode);
    // The mode's cell picture in the current picture set (GameData's picture directory before its name).
    static std::string getCirleBg(GameMode mode);
    // A board picture's name in the current picture set.
    static std::string inCurrentSet(const std::string& picture);
    // Draws the cell again with the current set's picture (its tint kept); answer slots stay as they are.
    void refreshPicture();
    static float getFontSizeEn(GameMode mode);
    static float getFontSize(GameMode mode);

    bool isSelected() const { return selected_; }
    void setSelected(bool selected) { selected_ = selected; }
    int getMyColor() const { return colourIndex_; }
    // Only grid cells can be traced.
    bool bBlock() const { return colourIndex_ == kGridCell; }
    GameMode getMode() const { return mode_; }
    engine::ColorF getStarColor() const { return colour_; }

    void setDesPosition(engine::Point destination) { destination_ = destination; }
    engine::Point getDesPosition() const { return destination_; }
    int getRow() const { return row_; }
    void setRow(int row) { row_ = row; }
    int getColumn() const { return column_; }
    void setColumn(int column) { column_ = column; }

    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    void setTextColor(engine::Color8 colour);
    engine::Color8 getTextColor() const;

    // Shown tiles have scale 1, hidden ones scale 0; node visibility is left alone, so a hidden tile still
    // has its position for the board's hit test.
    void setbVisiable(bool shown);
    bool isbVisiable() const { return shown_; }
    // Scales to `scale` over 0.2 s.
    void runTo(float scale);
    // The circle picture's own size; the mode argument is not used.
    engine::Size getStarVisibleSize(GameMode mode) const;

    // A new tile of the same kind and colour made for `mode`, with this tile's selection, text, text colour,
    // row and column, standing at this tile's destination. cloneStar() makes it for mode 12.
    Star* cloneStar(GameMode mode) const;
    Star* cloneStar() const { return cloneStar(GameModeUltimatePK); }

    // With animate, moves to target while scaling to scale (both over duration), then lands; without, lands
    // at once. Landing puts the tile at target with that scale and gives it the small mode-12 circle picture
    // in its colour, enlarged with the label so that the tile keeps its size (scale × the mode's picture
    // width) and its character has the mode-12 font at that size. The layer is not used.
    void moveToPos(engine::Point target, float duration, float scale, BoardDelegate* layer, bool animate);
    void moveToPos(engine::Point target, float duration, float scale, BoardDelegate* layer) {
        moveToPos(target, duration, scale, layer, true);
    }

    // One frame of the drop towards the destination: a tile above (right of) it comes down (left) 10 units
    // per call and never passes it; a tile below (left of) it jumps there at once.
    void updatePosition();

    engine::Sprite* getBackground() const { return background_; }
    engine::Label* getLabel() const { return label_; }

protected:
    Star() = default;
    bool initStar(int colourIndex, engine::ColorF colour, float fontSize, GameMode mode);

private:
    void land(engine::Point target, float scale);

    int colourIndex_ = kResultTile;
    engine::Point destination_;
    bool selected_ = false;
    int row_ = 0;
    int column_ = 0;
    std::string text_;
    engine::Label* label_ = nullptr;
    engine::ColorF colour_;
    bool landed_ = false;
    engine::Sprite* background_ = nullptr;
    GameMode mode_ = GameModeNone;
    bool shown_ = true;
};

}  // namespace game
