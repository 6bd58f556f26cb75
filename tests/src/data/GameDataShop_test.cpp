/*
 * Checks how a store product id leads to a coin pack and its price in coins. The first test runs
 * over the packs that ship with the game, the second writes its own shop list to reach the edge
 * cases of matching.
 */
#include "GameDataFixture.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/PropertyList.h"
#include "util/Identifiers.h"

namespace {

using engine::Variant;
using engine::VariantMap;
using engine::VariantVector;

TEST_F(GameDataTest, ShippedPacksAreFoundByTheirStoreProductIds) {
    data().preLoadLocalData();
    ASSERT_FALSE(data().getBuyList().empty());
    for (const Variant& entry : data().getBuyList()) {
        const VariantMap& pack = entry.asMap();
        std::string id = pack.get("id").asString();
        if (id == "0") continue;
        std::string productId = game::kBundleId + id;
        EXPECT_EQ(data().mapByIndentifier(productId), pack) << productId;
        EXPECT_EQ(data().coinsByIdentifier(productId), pack.get("coins").asInt()) << productId;
        EXPECT_GT(data().coinsByIdentifier(productId), 0) << productId;
    }
}

TEST_F(GameDataTest, PackMatchingByCompleteIdOrSuffix) {
    // A shop list of our own, found before the shipped one.
    const VariantVector packs{
        VariantMap{{"id", ""}, {"coins", "999"}},
        VariantMap{{"id", ".pack1"}, {"coins", "100"}},
        VariantMap{{"id", "com.tanglefox.words.pack2"}, {"coins", "220"}},
        VariantMap{{"id", ".odd"}, {"coins", "many"}},
    };
    ASSERT_TRUE(engine::plist::writeFile(dir.file("buyItems-android.plist"), VariantMap{{"item", packs}}));
    // The test directory comes first, so its list hides the shipped one of the same name.
    engine::FileUtils::getInstance().setSearchPaths({dir.str(), "buy", "words"});
    data().preLoadLocalData();

    struct Case {
        std::string identifier;
        int coins;
    };
    // A product matches when it ends with the whole pack id, dot included: "pack1" is shorter than
    // ".pack1" and finds nothing.
    const Case cases[] = {
        {"com.tanglefox.words.pack1", 100},
        {".pack1", 100},
        {"com.tanglefox.words.pack2", 220},
        {"com.tanglefox.words.odd", 0},  // not a number
        {"", 0},
        {"com.tanglefox.words.pack3", 0},
        {"pack1", 0},
    };
    for (Case c : cases)
        EXPECT_EQ(data().coinsByIdentifier(c.identifier), c.coins) << c.identifier;
    log.clear();
    EXPECT_TRUE(data().mapByIndentifier("").empty());
    EXPECT_EQ(log.lines(), std::vector<std::string>{"error! 没有找到identifier:对应的map!"});
}

}  // namespace
