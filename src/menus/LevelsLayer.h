#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Variant.h"
#include "engine/scene/Layer.h"
#include "engine/ui/TableView.h"
#include "util/GameMode.h"

namespace engine {
class Menu;
class Ref;
class Scene;
}  // namespace engine

namespace game {

// The level list of one mode: a scrolling column of bars in the mode's colour, one per level of the catalogue
// mode, each reading "Level N" ("第N关" on a Chinese device; the endless caption in the last mode), and a
// back button to mode selection. Levels open one after another over the whole catalogue; a closed bar is
// covered and ignores touches. Touching an open bar starts that level.
class LevelsLayer : public engine::Layer,
                    public engine::TableViewDataSource,
                    public engine::TableViewDelegate {
public:
    static constexpr int kBackTag = 100;
    static constexpr float kRowHeight = 120;
    static constexpr int kHighlightTag = 21;
    static constexpr const char* kRowImage = "menu_btn.png";

    // Clears the current list, then a new plain scene holding a new one; the caller then calls setGameMode.
    static engine::Scene* scene();
    // The current list; creates one when there is none. The scene owns it, not this pointer.
    static LevelsLayer* getInstance();
    static LevelsLayer* create();
    bool init() override;
    ~LevelsLayer() override;

    // Builds the table for the mode and loads its levels; once per layer. An invalid mode leaves it empty.
    void setGameMode(GameMode mode);
    // Finished, the first level of the catalogue (id "0"), or the level with the next lower id finished.
    bool bCellCanClicked(engine::VariantMap& level);
    // The bar's text for a level of this list's mode.
    std::string titleForLevel(const engine::VariantMap& level) const;

    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, ssize_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t index) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellHighlight(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellUnhighlight(engine::TableView* table, engine::TableViewCell* cell) override;

    void menuClicked(engine::Ref* sender);

    GameMode getGameMode() const { return mode_; }
    engine::TableView* getTableView() const { return table_; }
    engine::Menu* getBackMenu() const { return backMenu_; }

private:
    template <typename T>
    friend T* engine::createAutoreleased();
    LevelsLayer() = default;

    // A copy of the level record of a row inside the list.
    engine::VariantMap levelAt(ssize_t index) const;
    bool isRowOpen(ssize_t index);
    // Scrolls the list so that the next level to play shows near the top, the row before it above.
    void scrollToNextLevel();

    GameMode mode_ = GameModeNone;
    engine::ColorF modeColour_;
    engine::VariantMap modeMap_;
    engine::VariantVector levels_;
    engine::TableView* table_ = nullptr;
    engine::Menu* backMenu_ = nullptr;
};

}  // namespace game
