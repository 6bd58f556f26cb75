#pragma once

#include "engine/base/Variant.h"
#include "engine/ui/TableViewCell.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace game {

// A table row of the shop, the level list and the mode strip. It keeps the nodes a reused row changes, so a
// recycled cell only needs new texts: its coin label (a level's title in the level list), its price label
// (the caption of a free cell), its background sprite, its cover, and a copy of the record it shows. The
// owner builds the nodes, adds them as children and hands them over here.
class CustomTableCell : public engine::TableViewCell {
public:
    static CustomTableCell* create();

    engine::Label* getCoinLabel() const { return coinLabel_; }
    void setCoinLabel(engine::Label* label) { coinLabel_ = label; }
    engine::Label* getPriceLabel() const { return priceLabel_; }
    void setPriceLabel(engine::Label* label) { priceLabel_ = label; }
    engine::Sprite* getBgSprite() const { return bgSprite_; }
    void setBgSprite(engine::Sprite* sprite) { bgSprite_ = sprite; }
    // The picture at the cell's left; null when the cell has none (free cells).
    engine::Sprite* getIconSprite() const { return iconSprite_; }
    void setIconSprite(engine::Sprite* sprite) { iconSprite_ = sprite; }

    // Shown over a closed row (the level list); null when the cell has none.
    engine::Sprite* getCover() const { return cover_; }
    void setCover(engine::Sprite* sprite) { cover_ = sprite; }

    // Replaces the kept record with a copy of data.
    void updateCellByData(const engine::VariantMap& data) { data_ = data; }
    const engine::VariantMap& getData() const { return data_; }

private:
    template <typename T>
    friend T* engine::createAutoreleased();
    CustomTableCell() = default;

    // Children of the cell; the cell's child list owns them.
    engine::Label* coinLabel_ = nullptr;
    engine::Label* priceLabel_ = nullptr;
    engine::Sprite* bgSprite_ = nullptr;
    engine::Sprite* iconSprite_ = nullptr;
    engine::Sprite* cover_ = nullptr;
    engine::VariantMap data_;
};

}  // namespace game
