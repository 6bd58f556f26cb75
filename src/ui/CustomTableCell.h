#pragma once

#include "engine/base/Variant.h"
#include "engine/ui/TableViewCell.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace game {

// A table row of the shop, the level list and the mode strip: it keeps the nodes a reused row changes (its
// pictures, its labels, its cover) and a copy of the record it shows, so a recycled cell only needs new
// texts and pictures. The nodes are the cell's children; the slots only name them.
class CustomTableCell : public engine::TableViewCell {
public:
    static CustomTableCell* create();

    // The shop's slots.
    engine::Label* getCoinLabel() const { return coinLabel_; }
    void setCoinLabel(engine::Label* label) { coinLabel_ = label; }
    engine::Sprite* getBgSprite() const { return bgSprite_; }
    void setBgSprite(engine::Sprite* sprite) { bgSprite_ = sprite; }
    // The picture at the cell's left; null when the cell has none (free cells).
    engine::Sprite* getIconSprite() const { return iconSprite_; }
    void setIconSprite(engine::Sprite* sprite) { iconSprite_ = sprite; }

    // The level list's slots.
    void setSprite(engine::Sprite* sprite) { sprite_ = sprite; }
    engine::Sprite* getSprite() const { return sprite_; }
    // The row's main text: a pack's coins, a level's title.
    void setStarsLabel(engine::Label* label) { starsLabel_ = label; }
    engine::Label* getStarsLabel() const { return starsLabel_; }
    // Shown over a closed row.
    void setCover(engine::Sprite* cover) { cover_ = cover; }
    engine::Sprite* getCover() const { return cover_; }

    engine::Label* getPriceLabel() const { return priceLabel_; }
    void setPriceLabel(engine::Label* label) { priceLabel_ = label; }

    // Replaces the kept record with a copy of data.
    void updateCellByData(const engine::VariantMap& data) { data_ = data; }
    const engine::VariantMap& getData() const { return data_; }
    const engine::VariantMap& getRecord() const { return data_; }

private:
    template <typename T>
    friend T* engine::createAutoreleased();
    CustomTableCell() = default;

    engine::Label* coinLabel_ = nullptr;
    engine::Label* priceLabel_ = nullptr;
    engine::Sprite* bgSprite_ = nullptr;
    engine::Sprite* iconSprite_ = nullptr;
    engine::Sprite* sprite_ = nullptr;
    engine::Label* starsLabel_ = nullptr;
    engine::Sprite* cover_ = nullptr;
    engine::VariantMap data_;
};

}  // namespace game
