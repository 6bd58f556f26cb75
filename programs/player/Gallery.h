#pragma once

#include <string>

#include "engine/scene/Layer.h"
#include "engine/ui/TableView.h"

namespace engine {
class Label;
class ParticleSystem;
class Scene;
}  // namespace engine

namespace player {

// A screen that shows every engine widget for developers and QA: sprites, tinted sprites, English and Chinese
// labels, a menu of sprite, image and label items (one disabled), a table of 1000 rows, a bar progress view,
// discs and a particle burst that repeats. Pressing the first button counts presses; touching a row names it;
// both show in the status label (tag kStatusTag).
class Gallery : public engine::Layer, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    // Public for createAutoreleased; made through `create`, never on the stack.
    Gallery() = default;
    static constexpr int kStatusTag = 10;
    static constexpr int kMenuTag = 20;
    static constexpr int kPressTag = 21;   // the sprite item that counts presses
    static constexpr int kClosedTag = 22;  // the disabled image item
    static constexpr int kResetTag = 23;   // the label item that resets the count
    static constexpr int kTableTag = 30;
    static constexpr int kHighlightTag = 31;  // the press highlight inside a row
    static constexpr ssize_t kRows = 1000;
    static constexpr float kRowHeight = 100;

    // A scene holding one gallery.
    static engine::Scene* scene();
    static Gallery* create();
    bool init() override;

    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, ssize_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t index) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellHighlight(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellUnhighlight(engine::TableView* table, engine::TableViewCell* cell) override;

private:
    void addPictures(float top);
    void addProgressAndDiscs(float top);
    void addMenu(float top);
    void addTable(float top);
    void burst();
    void updateStatus();

    engine::Label* status_ = nullptr;
    int presses_ = 0;
    std::string touchedRow_ = "none";
};

}  // namespace player
