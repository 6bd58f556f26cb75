#pragma once

#include <string>
#include <utility>

#include "engine/base/Variant.h"

namespace game {

// The coin packs of "buyItems-android.plist", kept in memory to price finished purchases.
class ShopList {
public:
    void setList(engine::VariantVector packs) { packs_ = std::move(packs); }
    const engine::VariantVector& getBuyList() const { return packs_; }
    // The first pack whose id is the identifier, whole or after the bundle id; an empty map (and one
    // "error!" line) when none is.
    engine::VariantMap mapByIndentifier(const std::string& identifier) const;
    // The coins of that pack; 0 when none matches.
    int coinsByIdentifier(const std::string& identifier) const;

private:
    engine::VariantVector packs_;
};

}  // namespace game
