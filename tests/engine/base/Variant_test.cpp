#include "engine/base/Variant.h"

#include <gtest/gtest.h>

#include <limits>

using engine::Variant;
using engine::VariantMap;
using engine::VariantVector;

namespace {

struct Conversion {
    Variant value;
    bool asBool;
    int64_t asInt;
    double asDouble;
    std::string asString;
};

TEST(Variant, ConversionTable) {
    const Conversion cases[] = {
        {Variant(), false, 0, 0.0, ""},
        {Variant(true), true, 1, 1.0, "true"},
        {Variant(false), false, 0, 0.0, "false"},
        {Variant(-12), true, -12, -12.0, "-12"},
        {Variant(0), false, 0, 0.0, "0"},
        {Variant(2.5), true, 2, 2.5, "2.5"},
        {Variant(-2.9), true, -2, -2.9, "-2.9"},
        {Variant(3.0), true, 3, 3.0, "3"},
        {Variant("12"), true, 12, 12.0, "12"},
        {Variant(" 12ab"), true, 12, 12.0, " 12ab"},
        {Variant("ab"), true, 0, 0.0, "ab"},
        {Variant("2.5x"), true, 2, 2.5, "2.5x"},
        {Variant("+7"), true, 7, 7.0, "+7"},
        {Variant("0"), false, 0, 0.0, "0"},
        {Variant("false"), false, 0, 0.0, "false"},
        {Variant(""), false, 0, 0.0, ""},
        {Variant("99999999999999999999"), true, std::numeric_limits<int64_t>::max(), 1e20,
         "99999999999999999999"},
        {Variant(VariantMap{{"a", 1}}), false, 0, 0.0, ""},
        {Variant(VariantVector{1, 2}), false, 0, 0.0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.describe());
        EXPECT_EQ(c.value.asBool(), c.asBool);
        EXPECT_EQ(c.value.asInt64(), c.asInt);
        EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
        EXPECT_EQ(c.value.asString(), c.asString);
    }
    EXPECT_EQ(Variant(int64_t{1} << 40).asInt(), std::numeric_limits<int>::max());
}

TEST(Variant, EqualityIsByKindAndValue) {
    EXPECT_NE(Variant(1), Variant(1.0));
    EXPECT_NE(Variant(1), Variant("1"));
    EXPECT_EQ(Variant("中文"), Variant(std::string("中文")));
    VariantMap a{{"x", 1}, {"y", VariantVector{"p", 2.5}}};
    VariantMap b{{"y", VariantVector{"p", 2.5}}, {"x", 1}};
    EXPECT_EQ(Variant(a), Variant(b));  // key order does not matter
    b["x"] = 2;
    EXPECT_NE(Variant(a), Variant(b));
}

TEST(Variant, ContainersAreEditableInPlace) {
    Variant record;
    record.asMap()["levels"].asVector().push_back(VariantMap{{"id", "0"}});
    ASSERT_TRUE(record.isMap());
    EXPECT_EQ(record.asMap().get("levels").asVector().size(), 1u);
    EXPECT_EQ(record.asMap().get("levels").asVector()[0].asMap().get("id").asString(), "0");
    EXPECT_TRUE(record.asMap().get("missing").isNull());
    const Variant& constText = Variant::none();
    EXPECT_TRUE(constText.asMap().empty());
}

TEST(Variant, AssigningAChildToItsParentKeepsTheChild) {
    Variant tree(VariantMap{{"child", VariantVector{"a", "b"}}});
    tree = tree.asMap().get("child");
    ASSERT_TRUE(tree.isVector());
    EXPECT_EQ(tree.asVector()[1].asString(), "b");
    Variant nested(VariantVector{VariantMap{{"k", "v"}}});
    nested = std::move(nested.asVector()[0]);
    EXPECT_EQ(nested.asMap().get("k").asString(), "v");
}

TEST(Variant, MapKeepsKeysUniqueAndOrdered) {
    VariantMap map;
    map.set("b", 1);
    map.set("a", 2);
    map.set("b", 3);
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map.begin()->first, "b");
    EXPECT_EQ(map.get("b").asInt(), 3);
    EXPECT_TRUE(map.erase("b"));
    EXPECT_FALSE(map.erase("b"));
    EXPECT_EQ(Variant(map).describe(), "map(1)");
}

}  // namespace
