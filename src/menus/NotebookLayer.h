#pragma once

#include <string>
#include <vector>

#include "engine/scene/LayerColor.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace engine {
class Label;
class Menu;
class Sprite;
class TableView;
}  // namespace engine

namespace game {

// The notebook of the main menu: on a dimmed veil, a card with the idioms the player has found, in the order
// found, one row each (number, idiom, pinyin), under a count "N / TOTAL" of the catalogue's idioms. A tap on
// a row opens the idiom's card; with nothing found yet, one line says how to fill the notebook. The veil
// swallows every touch; the close button or a tap outside the card removes the notebook.
class NotebookLayer : public engine::LayerColor,
                      public engine::TableViewDataSource,
                      public engine::TableViewDelegate {
public:
    static constexpr float kRowHeight = 84;
    static constexpr int kCardZOrder = 10;

    // Autoreleased; null when initialisation fails.
    static NotebookLayer* create();

    void close();
    // "1,234 / 3,856": the number found and the number of different idioms in the catalogue.
    static std::string countText(size_t found, size_t total);

    const std::vector<std::string>& getIdioms() const { return idioms_; }
    engine::TableView* getTable() const { return table_; }
    engine::Label* getCountLabel() const { return count_; }
    // The line shown while the notebook is empty, else null.
    engine::Label* getEmptyLabel() const { return empty_; }
    engine::Menu* getCloseMenu() const { return closeMenu_; }

    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, ssize_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t index) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

protected:
    template <typename T>
    friend T* engine::createAutoreleased();
    NotebookLayer() = default;

private:
    bool init() override;
    void addTouchVeil();

    std::vector<std::string> idioms_;
    engine::Sprite* card_ = nullptr;
    engine::Label* count_ = nullptr;
    engine::Label* empty_ = nullptr;
    engine::TableView* table_ = nullptr;
    engine::Menu* closeMenu_ = nullptr;
    bool touchOutside_ = false;
};

}  // namespace game
