#pragma once

namespace game {

// The keys of a pack record of the shop lists ("buyItems.plist", "buyItems-android.plist"); all values are
// text. The lists' root is the catalogue's (CatalogueKey::kItems).
struct PackKey {
    // The product identifier, whole or as the part after the bundle identifier; "0" marks a free cell.
    static constexpr const char* kId = "id";
    // Coins the pack gives, decimal.
    static constexpr const char* kCoins = "coins";
    // The price handed to the store, shown after "￥" in Chinese.
    static constexpr const char* kMoney = "money";
    // The price shown in other languages; for a free cell, the key of its caption.
    static constexpr const char* kTitle = "title";
    // Picture at the left of the shop cell.
    static constexpr const char* kMoneyButton = "money_btn";
};

}  // namespace game
