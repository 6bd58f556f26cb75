#pragma once

#include <string>
#include <vector>

#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"
#include "ui/CardLayer.h"

namespace engine {
class Label;
}  // namespace engine

namespace game {

// The notebook of the main menu: a card with the idioms the player has found, in the order found, one row
// each (number, idiom, pinyin), under a count "N / TOTAL" of the catalogue's idioms. A tap on a row opens the
// idiom's card; with nothing found yet, one line says how to fill the notebook and there is no table.
class NotebookLayer : public CardLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr float kRowHeight = 84;
    static constexpr int kCardZOrder = 10;

    // Autoreleased; null when initialisation fails.
    static NotebookLayer* create();

    // "1,234 / 3,856": the number found and the number of different idioms in the catalogue.
    static std::string countText(size_t found, size_t total);

    const std::vector<std::string>& getIdioms() const { return idioms_; }
    engine::Label* getCountLabel() const { return count_; }
    // The line shown while the notebook is empty, else null.
    engine::Label* getEmptyLabel() const { return empty_; }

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

    std::vector<std::string> idioms_;
    engine::Label* count_ = nullptr;
    engine::Label* empty_ = nullptr;
};

}  // namespace game
