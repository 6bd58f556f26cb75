/*
 * Pins down how a Variant converts, compares, copies and shares its contents. A table of
 * conversions comes first, followed by equality, in-place editing of nested containers, and
 * assignment of a child over its own parent. The later tests turn to storage: text up to
 * kInlineText bytes lives inside the value, while longer text sits in one shared block whose count
 * must stay correct across copies, moves, destruction and threads. Pointer comparisons on
 * asStringView() tell the two forms apart.
 */
#include "engine/base/Variant.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using engine::Variant;
using engine::VariantMap;
using engine::VariantVector;

namespace {

// One input with the result expected from every conversion. The text has two columns because
// asString() formats numbers and bools, while asStringView() can only point at text the value
// already holds and is empty otherwise.
struct Conversion {
    Variant value;
    bool asBool;
    int64_t asInt;
    double asDouble;
    std::string asString;
    std::string_view asStringView;
};

// Text is read as its leading number, so " 12ab" gives 12 and "ab" gives 0. Truth follows another
// rule: "ab" is true although its number is 0, while "", "0" and "false" are false. Containers
// convert to false, 0 and empty text even when they have entries.
TEST(Variant, ConversionTable) {
    const Conversion cases[] = {
        {Variant(), false, 0, 0.0, "", ""},
        {Variant(true), true, 1, 1.0, "true", ""},
        {Variant(false), false, 0, 0.0, "false", ""},
        {Variant(-12), true, -12, -12.0, "-12", ""},
        {Variant(0), false, 0, 0.0, "0", ""},
        {Variant(2.5), true, 2, 2.5, "2.5", ""},
        {Variant(-2.9), true, -2, -2.9, "-2.9", ""},
        {Variant(3.0), true, 3, 3.0, "3", ""},
        {Variant("12"), true, 12, 12.0, "12", "12"},
        {Variant(" 12ab"), true, 12, 12.0, " 12ab", " 12ab"},
        {Variant("ab"), true, 0, 0.0, "ab", "ab"},
        {Variant("2.5x"), true, 2, 2.5, "2.5x", "2.5x"},
        {Variant("+7"), true, 7, 7.0, "+7", "+7"},
        {Variant("007"), true, 7, 7.0, "007", "007"},
        {Variant("-12"), true, -12, -12.0, "-12", "-12"},
        {Variant("999999999999999999"), true, 999999999999999999, 1e18, "999999999999999999",
         "999999999999999999"},
        {Variant("-9223372036854775809"), true, std::numeric_limits<int64_t>::min(), -9223372036854775809.0,
         "-9223372036854775809", "-9223372036854775809"},
        {Variant("0"), false, 0, 0.0, "0", "0"},
        {Variant("false"), false, 0, 0.0, "false", "false"},
        {Variant(""), false, 0, 0.0, "", ""},
        {Variant("99999999999999999999"), true, std::numeric_limits<int64_t>::max(), 1e20,
         "99999999999999999999", "99999999999999999999"},
        {Variant(VariantMap{{"a", 1}}), false, 0, 0.0, "", ""},
        {Variant(VariantVector{1, 2}), false, 0, 0.0, "", ""},
    };
    for (const auto& c : cases) {
        // Names the row in a failure message, since the checks below are shared by the whole
        // table.
        SCOPED_TRACE(c.value.describe());
        EXPECT_EQ(c.value.asBool(), c.asBool);
        // Doubles are cut towards zero, so -2.9 gives -2. Text beyond the 64-bit range stops at
        // the nearest limit instead of wrapping.
        EXPECT_EQ(c.value.asInt64(), c.asInt);
        // Tolerates rounding in the last places; 999999999999999999 has no exact double and its
        // nearest one is 1e18.
        EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
        EXPECT_EQ(c.value.asString(), c.asString);
        EXPECT_EQ(c.value.asStringView(), c.asStringView);
    }
    // 2^40 does not fit an int and must stop at the maximum; plain truncation would keep the low
    // 32 bits, which are 0.
    EXPECT_EQ(Variant(int64_t{1} << 40).asInt(), std::numeric_limits<int>::max());
}

TEST(Variant, EqualityIsByKindAndValue) {
    EXPECT_NE(Variant(1), Variant(1.0));
    EXPECT_NE(Variant(1), Variant("1"));
    // Text built from a literal and from std::string is the same kind, so only the bytes count.
    EXPECT_EQ(Variant("中文"), Variant(std::string("中文")));
    VariantMap a{{"x", 1}, {"y", VariantVector{"p", 2.5}}};
    VariantMap b{{"y", VariantVector{"p", 2.5}}, {"x", 1}};
    EXPECT_EQ(Variant(a), Variant(b));  // key order does not matter
    b["x"] = 2;
    EXPECT_NE(Variant(a), Variant(b));
}

TEST(Variant, ContainersAreEditableInPlace) {
    Variant record;
    // On a non-const null value asMap() and asVector() turn it into an empty container, so the
    // whole path is built by one expression.
    record.asMap()["levels"].asVector().push_back(VariantMap{{"id", "0"}});
    ASSERT_TRUE(record.isMap());
    EXPECT_EQ(record.asMap().get("levels").asVector().size(), 1u);
    EXPECT_EQ(record.asMap().get("levels").asVector()[0].asMap().get("id").asString(), "0");
    EXPECT_TRUE(record.asMap().get("missing").isNull());
    const Variant& constText = Variant::none();
    // Through a const reference nothing can be converted in place, so a null value reads as an
    // empty map.
    EXPECT_TRUE(constText.asMap().empty());
}

TEST(Variant, AssigningAChildToItsParentKeepsTheChild) {
    Variant tree(VariantMap{{"child", VariantVector{"a", "b"}}});
    // The source lives inside the container that the assignment destroys, so the child has to be
    // secured before the old contents are released.
    tree = tree.asMap().get("child");
    ASSERT_TRUE(tree.isVector());
    EXPECT_EQ(tree.asVector()[1].asString(), "b");
    Variant nested(VariantVector{VariantMap{{"k", "v"}}});
    // The same hazard for move assignment, where the source slot belongs to the vector being
    // replaced.
    nested = std::move(nested.asVector()[0]);
    EXPECT_EQ(nested.asMap().get("k").asString(), "v");
}

TEST(Variant, MapKeepsKeysUniqueAndOrdered) {
    VariantMap map;
    map.set("b", 1);
    map.set("a", 2);
    // Setting an existing key overwrites its value but keeps its place, so "b" still comes first
    // and the size stays 2.
    map.set("b", 3);
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map.begin()->first, "b");
    EXPECT_EQ(map.get("b").asInt(), 3);
    EXPECT_TRUE(map.erase("b"));
    EXPECT_FALSE(map.erase("b"));
    EXPECT_EQ(Variant(map).describe(), "map(1)");
}

// Around the inline limit and well beyond it: copies, moves and assignments keep the text, and a long text
// outlives the value it was first stored in.
TEST(Variant, TextOfEveryLengthSurvivesCopiesMovesAndAssignments) {
    const size_t lengths[] = {
        0, 1, Variant::kInlineText - 1, Variant::kInlineText, Variant::kInlineText + 1, 1000};
    for (size_t length : lengths) {
        SCOPED_TRACE(length);
        const std::string text(length, 'x');
        // Held by pointer so that it can be destroyed before the copies are checked.
        auto original = std::make_unique<Variant>(text);
        Variant copy(*original);
        // Starts as an integer, so the assignment also has to change the kind of the value.
        Variant assigned = 5;
        assigned = *original;
        Variant moved(std::move(*original));
        EXPECT_TRUE(original->isNull());
        original.reset();
        EXPECT_EQ(copy.asString(), text);
        EXPECT_EQ(assigned.asStringView(), text);
        EXPECT_EQ(moved, Variant(text));
        const Variant& same = assigned;
        // Self-assignment: releasing the old text before taking the new one would lose it here.
        assigned = same;
        EXPECT_EQ(assigned.asStringView(), text);
        Variant record(VariantMap{{"words", text}});
        record = record.asMap().get("words");
        EXPECT_EQ(record.asStringView(), text);
        record = VariantVector{};  // replacing the text leaves the copies alone
        EXPECT_EQ(copy.asStringView(), text);
    }
}

// Long text is shared by its copies rather than duplicated; short text sits in each value.
TEST(Variant, CopiesShareLongTextOnly) {
    const Variant longText(std::string(Variant::kInlineText + 1, 'y'));
    const Variant longCopy = longText;
    // Equal addresses prove that both values look at one block.
    EXPECT_EQ(longCopy.asStringView().data(), longText.asStringView().data());
    const Variant shortText("九曲回肠");
    const Variant shortCopy = shortText;
    EXPECT_NE(shortCopy.asStringView().data(), shortText.asStringView().data());
}

// The share count is atomic: copies made and dropped on several threads at once leave the text intact.
TEST(Variant, LongTextCopiedOnManyThreadsAtOnce) {
    const Variant shared(std::string(200, 'z'));
    // The workers only count mismatches, and the test thread checks the total once they have
    // finished.
    std::atomic<int> damaged{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i) {
                // Each pass raises the count by copying, hands that share over by moving, and
                // drops it at the end of the pass, 80000 times over the four threads.
                Variant copy = shared;
                Variant moved = std::move(copy);
                if (moved.asStringView() != shared.asStringView()) ++damaged;
            }
        });
    // The threads use `shared` and `damaged` by reference, so they must finish before either is
    // read for the result or goes out of scope.
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(damaged, 0);
    EXPECT_EQ(shared.asString(), std::string(200, 'z'));
}

}  // namespace
