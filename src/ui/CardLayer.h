#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/LayerColor.h"

namespace engine {
class Menu;
class Sprite;
class TableView;
class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;
}  // namespace engine

namespace game {

// A card laid over a screen: on a dimmed veil, the card picture in the middle of the visible screen with a
// title at its top and a close button at its top right corner, and optionally a table of rows below the
// title. The veil swallows every touch; the close button or a touch that begins and ends outside the card
// removes the layer, and nothing else changes.
class CardLayer : public engine::LayerColor {
public:
    static constexpr float kCardWidth = 540;
    static constexpr float kCardHeight = 780;
    static constexpr float kRowWidth = 470;
    static constexpr uint8_t kVeilOpacity = 120;
    // Faces that draw every pinyin tone mark (checked in the tests); other texts take the system font,
    // whose lookup falls back to a face that has the characters.
    static constexpr const char* kPinyinFont = "DejaVu Sans";
    static constexpr const char* kTextFont = "arial";
    static constexpr float kTitleSize = 32;
    // The dark text of the card: its title and the main lines of its rows.
    static constexpr engine::Color8 kTextColour{69, 64, 61, 255};
    static constexpr engine::Color8 kPinyinColour{200, 80, 130, 255};

    void close();

    engine::Sprite* getCard() const { return card_; }
    engine::Menu* getCloseMenu() const { return closeMenu_; }
    // The rows, or null while the card has none to list.
    engine::TableView* getTable() const { return table_; }

protected:
    CardLayer() = default;

    // The veil, the card, the title of the string-table key and the close button.
    bool initWithTitle(const std::string& titleKey);
    // A vertical table of rows kRowWidth wide, filled from the top, under a header of that height at the
    // card's top; the layer detaches it from its source and delegate when it closes.
    engine::TableView* addTable(engine::TableViewDataSource* source, engine::TableViewDelegate* delegate,
                                float header);
    // A cell for a row of the table: a reused one emptied, or a new one.
    static engine::TableViewCell* emptyCell(engine::TableView* table);
    // The thin line along a row's bottom edge that parts it from the next.
    static void addRowRule(engine::TableViewCell* cell);
    engine::Point cardCentre() const { return centre_; }
    float cardTop() const { return centre_.y + kCardHeight * 0.5f; }

private:
    void addTouchVeil();

    engine::Point centre_;
    engine::Sprite* card_ = nullptr;
    engine::Menu* closeMenu_ = nullptr;
    engine::TableView* table_ = nullptr;
    bool touchOutside_ = false;
};

}  // namespace game
