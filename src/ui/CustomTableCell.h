#pragma once

#include "engine/base/Variant.h"
#include "engine/ui/TableViewCell.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace game {

// A table row of the shop and the level list: it keeps the nodes a reused row changes (its background, its
// labels, its cover) and a copy of the record it shows. The nodes are the cell's children; the slots only
// name them.
class CustomTableCell : public engine::TableViewCell {
public:
    static CustomTableCell* create();

    void setSprite(engine::Sprite* sprite) { sprite_ = sprite; }
    engine::Sprite* getSprite() const { return sprite_; }
    // The row's main text: a pack's coins, a level's title.
    void setStarsLabel(engine::Label* label) { starsLabel_ = label; }
    engine::Label* getStarsLabel() const { return starsLabel_; }
    void setPriceLabel(engine::Label* label) { priceLabel_ = label; }
    engine::Label* getPriceLabel() const { return priceLabel_; }
    // Shown over a closed row.
    void setCover(engine::Sprite* cover) { cover_ = cover; }
    engine::Sprite* getCover() const { return cover_; }

    // Replaces the stored copy of the row's record.
    void updateCellByData(const engine::VariantMap& record) { record_ = record; }
    const engine::VariantMap& getRecord() const { return record_; }

private:
    template <typename T>
    friend T* engine::createAutoreleased();
    CustomTableCell() = default;

    engine::Sprite* sprite_ = nullptr;
    engine::Label* starsLabel_ = nullptr;
    engine::Label* priceLabel_ = nullptr;
    engine::Sprite* cover_ = nullptr;
    engine::VariantMap record_;
};

}  // namespace game
