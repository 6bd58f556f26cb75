#pragma once

#include <string>

#include "engine/base/Variant.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace engine {
class Label;
class Menu;
class Sprite;
class TableView;
class Touch;
}  // namespace engine

namespace game {

class PauseBgLayer;
class VxLayer;

// The sliding panel of the game screen, owned by its backdrop (PauseBgLayer). Its content depends on the
// pause type: the mode strip (4), a horizontal list of the catalogue's modes whose entry the player taps to
// choose or buy a mode's pictures, posted as "kModeChangedEvent"; or the video offer (5), which starts a
// rewarded video through the game layer, at most five a day. It swallows every touch, so nothing under it
// reacts; in the mode strip a plain tap above the strip closes it.
class PauseLayer : public engine::LayerColor,
                   public engine::TableViewDataSource,
                   public engine::TableViewDelegate {
public:
    enum PauseType {
        PauseTypeModes = 4,
        PauseTypeVideoOffer = 5,
    };

    // A strip entry's picture, and the highlight on a pressed entry.
    static constexpr int kEntryTag = 20;
    static constexpr int kHighlightTag = 21;
    // Strip entries are this large; the pictures sit at their centre.
    static constexpr float kCellWidth = 120;
    static constexpr float kCellHeight = 100;

    static PauseLayer* create();
    bool init() override;

    void setPauseBgLayer(PauseBgLayer* backdrop) { backdrop_ = backdrop; }
    // Not owned: receives lookAdsForReplay.
    void setGameLayer(VxLayer* layer) { gameLayer_ = layer; }
    void setTitle(const std::string& text);
    // Builds the content of the type.
    void setPauseType(PauseType type);
    PauseType getPauseType() const { return type_; }

    // ---- Mode strip: table source and delegate

    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, ssize_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t index) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellHighlight(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellUnhighlight(engine::TableView* table, engine::TableViewCell* cell) override;

    // ---- Video offer buttons

    // Closes the offer and posts "kBuyLayerClosedBackEvent" (the game restarts its clock).
    void cancelClicked();
    // Starts a video while today's five are not used up; closes the offer once one started.
    void awakeForFreeClicked();
    // The close button: closes the offer and tells nobody, so the clock stays stopped.
    void awakeForGameOverCliked();
    void postCloseEvent();

    engine::Sprite* getPanelSprite() const { return panel_; }
    engine::Label* getTitleLabel() const { return titleText_; }
    // Type 4 only.
    engine::Sprite* getStripBackground() const { return stripBackground_; }
    engine::TableView* getModeTable() const { return modeTable_; }
    // Type 5 only.
    engine::Menu* getCloseMenu() const { return closeMenu_; }
    engine::Menu* getButtonMenu() const { return buttonMenu_; }

private:
    template <typename T>
    friend T* engine::createAutoreleased();
    PauseLayer() = default;

    void buildModeStrip();
    void buildVideoOffer();
    void showNoVideosToday();
    void closeBackdrop();
    void touchEnded(engine::Touch* touch);

    PauseBgLayer* backdrop_ = nullptr;
    VxLayer* gameLayer_ = nullptr;
    PauseType type_ = PauseTypeVideoOffer;
    engine::Sprite* panel_ = nullptr;
    engine::Label* titleText_ = nullptr;
    engine::Sprite* stripBackground_ = nullptr;
    engine::TableView* modeTable_ = nullptr;
    engine::Menu* closeMenu_ = nullptr;
    engine::Menu* buttonMenu_ = nullptr;
    engine::VariantVector list_;
    bool tapStarted_ = false;
};

}  // namespace game
