// The shop's pack lists as shipped: resources/buy/buyItems.plist (what the shop shows) and
// resources/buy/buyItems-android.plist (what a finished purchase is credited from).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "engine/storage/PropertyList.h"

namespace {

const std::string kBuy = std::string(TEST_SOURCE_DIR) + "/resources/buy/";

// Returns a copy of the "item" array, so the caller can keep it after the parsed document is gone.
// Both lists must have that key at their top level.
engine::VariantVector packs(const std::string& file) {
    return engine::plist::readFile(kBuy + file).asMap().get("item").asVector();
}

// Accepts digits alone: "100" passes, while an empty text, "-5" and "1.5" fail.
bool isDecimal(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

TEST(ShopLists, EveryRecordHoldsEveryKeyAsTextAndAPictureThatExists) {
    for (const char* file : {"buyItems.plist", "buyItems-android.plist"}) {
        const engine::VariantVector list = packs(file);
        ASSERT_FALSE(list.empty()) << file;
        for (const auto& record : list) {
            for (const char* key : {"id", "coins", "money", "title", "money_btn"}) {
                const engine::Variant& value = record.asMap().get(key);
                EXPECT_TRUE(value.isText() && !value.asString().empty()) << file << " " << key;
            }
            EXPECT_TRUE(isDecimal(record.asMap().get("coins").asString())) << file;
            // The picture name is relative to the buy folder, so the file has to lie there.
            EXPECT_TRUE(std::filesystem::exists(kBuy + record.asMap().get("money_btn").asString())) << file;
        }
    }
}

TEST(ShopLists, ShopShowsOneFreeCellAndEveryShownOrHiddenPackIsCredited) {
    const engine::VariantVector shop = packs("buyItems.plist");
    std::map<std::string, std::string> credited;  // id -> coins
    for (const auto& record : packs("buyItems-android.plist")) {
        EXPECT_NE(record.asMap().get("id").asString(), "0") << "a free cell must not credit coins";
        // If two records share an id, the later one replaces the earlier, and the shop is then
        // compared with the later coins.
        credited[record.asMap().get("id").asString()] = record.asMap().get("coins").asString();
    }
    // The shop shows every record but the last.
    ASSERT_GE(shop.size(), 2u);
    int freeCells = 0;
    for (size_t i = 0; i < shop.size(); ++i) {
        const std::string id = shop[i].asMap().get("id").asString();
        if (id == "0") {
            ++freeCells;
            // With 5 records, a free cell at index 4 gives 5 < 5 and fails; at index 3 or lower it
            // passes.
            EXPECT_LT(i + 1, shop.size()) << "the free cell is the hidden last record";
            continue;
        }
        // A missing id ends the test here, because operator[] below would otherwise insert it with
        // an empty amount.
        ASSERT_EQ(credited.count(id), 1u) << id << " would credit nothing";
        EXPECT_EQ(credited[id], shop[i].asMap().get("coins").asString()) << id;
    }
    EXPECT_EQ(freeCells, 1);
}

}  // namespace
