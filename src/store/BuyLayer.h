#pragma once

#include <string>

#include "engine/base/Variant.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/TableView.h"

namespace engine {
class Menu;
class Sprite;
}  // namespace engine

namespace game {

class BuybgLayer;
class CustomTableCell;

// The shop's panel: the picture "buy_bg@2x.png" centred on the screen, a table of the coin packs of
// "buyItems.plist" and a close button. It swallows every touch that begins, so nothing below the shop reacts
// while it is open (its table and button, being children, see touches first). Tapping a pack starts its
// purchase through the Java part; the coins arrive later by the native SendInfo. The shop's veil
// (BuybgLayer) owns the panel.
class BuyLayer : public engine::LayerColor,
                 public engine::TableViewDataSource,
                 public engine::TableViewDelegate {
public:
    // How the pack cells are drawn; every opener uses BuyCellModeCoins.
    enum BuyCellMode { BuyCellModeCoins = 1 };
    // Who opened the shop, posted back with "kBuyLayerClosedBackEvent"; every opener uses BuyModeDefault.
    enum BuyMode { BuyModeDefault = 0 };

    static constexpr const char* kPackListFile = "buyItems.plist";
    // Six rows of 108-high cell pictures fit the 780-high panel below its head.
    static constexpr float kCellHeight = 112;
    static constexpr float kTableFoot = 12;
    // The highlight sprite laid over a pressed cell.
    static constexpr int kHighlightTag = 21;

    // Autoreleased; null when initialisation fails.
    static BuyLayer* create(BuyCellMode cellMode);
    bool initWithCellMode(BuyCellMode cellMode);

    void setBuybgLayer(BuybgLayer* owner) { owner_ = owner; }
    void setBuyMode(BuyMode mode) { buyMode_ = mode; }
    BuyMode getBuyMode() const { return buyMode_; }
    BuyCellMode getCellMode() const { return cellMode_; }

    // The close button: removes the shop and posts "kBuyLayerClosedBackEvent" with the buy mode.
    void closeClicked();
    // Starts the purchase of the pack the cell shows; the free cell starts a rewarded video when one is
    // ready.
    void menuClicked(engine::TableViewCell* cell);

    const engine::VariantVector& getPacks() const { return packs_; }
    engine::Sprite* getBgSprite() const { return bg_; }
    engine::TableView* getTableView() const { return table_; }
    engine::Menu* getCloseMenu() const { return closeMenu_; }

    // The coin text of a pack: its "coins", a blank and the localised "Coins".
    static std::string coinText(const engine::VariantMap& pack);
    // The price text: "￥" and "money" in Chinese, else "$" and "title" without any "$" of its own.
    static std::string priceText(const engine::VariantMap& pack);
    // Free cells (id "0") are drawn in their own style and show their localised "title" instead of a price.
    static bool isFreePack(const engine::VariantMap& pack);

    // Table data source and delegate.
    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, ssize_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t index) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellHighlight(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellUnhighlight(engine::TableView* table, engine::TableViewCell* cell) override;

private:
    template <typename T>
    friend T* engine::createAutoreleased();
    BuyLayer() = default;
    // Clears the table's source and delegate, which the table does not retain.
    ~BuyLayer() override;

    void loadPacks();
    CustomTableCell* newPackCell(const engine::VariantMap& pack) const;
    CustomTableCell* newFreeCell(const engine::VariantMap& pack) const;
    // A recycled cell of the same style gets the record's texts and picture.
    static void refill(CustomTableCell* cell, const engine::VariantMap& pack);

    BuyCellMode cellMode_ = BuyCellModeCoins;
    BuyMode buyMode_ = BuyModeDefault;
    BuybgLayer* owner_ = nullptr;
    engine::VariantVector packs_;
    engine::Sprite* bg_ = nullptr;
    engine::TableView* table_ = nullptr;
    engine::Menu* closeMenu_ = nullptr;
};

}  // namespace game
