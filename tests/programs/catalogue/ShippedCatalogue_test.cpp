// The level catalogue the game ships: resources/words/WordsItems.plist.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <unordered_set>

#include "engine/base/AutoreleasePool.h"
#include "engine/storage/PropertyList.h"
#include "programs/catalogue/CatalogueBuilder.h"
#include "programs/catalogue/IdiomList.h"
#include "programs/catalogue/Validator.h"
#include "util/TextUtils.h"
#include "util/XCaseStringUtil.h"

namespace {

// Ends with a slash so that relative paths can be appended directly.
const std::string kResources = std::string(TEST_SOURCE_DIR) + "/resources/";

// Loads the catalogue and both idiom lists once for the whole suite. The tests share these objects
// and must only read them, since a change made by one would reach the tests that run after it.
class ShippedCatalogue : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Allocated before the assertions below, so the teardown has the same pointer to delete
        // whether or not the lists could be read.
        root_ = new engine::Variant(engine::plist::readFile(kResources + "words/WordsItems.plist"));
        std::string error;
        ASSERT_TRUE(catalogue::readIdiomList(kResources + "words/idioms.txt", idioms_, error)) << error;
        ASSERT_TRUE(catalogue::readExclusions(kResources + "words/excluded_idioms.txt", excluded_, error))
            << error;
    }
    static void TearDownTestSuite() {
        delete root_;
        root_ = nullptr;
    }
    // Dereferences root_, so it may be called only between suite setup and teardown, and it relies
    // on the root being a map with an array under "item".
    static const engine::VariantVector& modes() { return root_->asMap().get("item").asVector(); }

    // Null before suite setup and again after teardown.
    static engine::Variant* root_;
    static std::vector<catalogue::Idiom> idioms_;
    static std::unordered_set<std::string> excluded_;
};

engine::Variant* ShippedCatalogue::root_ = nullptr;
std::vector<catalogue::Idiom> ShippedCatalogue::idioms_;
std::unordered_set<std::string> ShippedCatalogue::excluded_;

TEST_F(ShippedCatalogue, ValidatesClean) {
    // Stops here if the root is no map, before the validator runs. The violations are then joined
    // into one text, so that a failure prints the full list rather than a count.
    ASSERT_TRUE(root_->isMap());
    std::string lines;
    for (const auto& violation : catalogue::validateCatalogue(*root_))
        lines += catalogue::formatViolation(violation) + "\n";
    EXPECT_EQ(lines, "");
}

TEST_F(ShippedCatalogue, IsWhatTheGeneratorMakesFromTheCommittedLists) {
    // Fails when idioms.txt, the exclusion list or the generator changed without regenerating:
    // run `catalogue generate` from the repository root.
    engine::Variant generated;
    // Filled by the generator but not compared; the test looks at the resulting tree alone.
    catalogue::CatalogueFigures figures;
    std::string error;
    ASSERT_TRUE(catalogue::generateCatalogue(idioms_, excluded_, catalogue::GenerateOptions(), generated,
                                             figures, error))
        << error;
    // Compares the whole trees, so a difference in any level, path set or mode key fails the test,
    // not just a different choice of idioms.
    EXPECT_TRUE(generated == *root_);
}

TEST_F(ShippedCatalogue, LevelsUseEachCommonIdiomOnceAndNoCharacterTwice) {
    engine::AutoreleasePool pool;  // for the helpers splitToSingleWord autoreleases
    // Entry m belongs to mode m + 7. The sum is 1001 levels, which matches ids running from 0 to
    // 1000.
    const std::vector<size_t> levelsPerMode{100, 150, 150, 200, 200, 201};
    ASSERT_EQ(modes().size(), levelsPerMode.size());
    // Declared outside both loops, so an idiom repeated in another level or another mode is
    // caught; the character set below starts empty for each level, because characters may recur
    // between levels.
    std::set<std::string> seen;
    for (size_t m = 0; m < modes().size(); ++m) {
        const auto& levels = modes()[m].asMap().get("levels").asVector();
        EXPECT_EQ(levels.size(), levelsPerMode[m]) << "mode " << m + 7;
        for (const auto& level : levels) {
            std::set<std::string> characters;
            for (const auto& word : game::split(level.asMap().get("words").asString(), ",")) {
                const std::string idiom = word.asString();
                EXPECT_EQ(excluded_.count(idiom), 0u) << idiom;
                EXPECT_TRUE(seen.insert(idiom).second) << idiom << " is used twice";
                for (const auto& unit : game::splitToSingleWord(idiom))
                    EXPECT_TRUE(characters.insert(unit.asString()).second)
                        << "level " << level.asMap().get("id").asString() << " repeats " << unit.asString();
            }
        }
    }
    // The novice levels start with the most common idiom that is not excluded and has four distinct
    // characters.
    EXPECT_EQ(modes()[0].asMap().get("levels").asVector()[0].asMap().get("words").asString(), "名胜古迹");
}

TEST_F(ShippedCatalogue, ModeRecordsNamePicturesThatExist) {
    for (const auto& mode : modes()) {
        // The records hold bare file names, which are looked up under res/ in the resources
        // directory.
        for (const char* key : {"sqaure_btn", "sqaure_btn_dark"}) {
            const std::string picture = mode.asMap().get(key).asString();
            EXPECT_TRUE(std::filesystem::exists(kResources + "res/" + picture)) << picture;
        }
        EXPECT_EQ(mode.asMap().get("bBuy").asString(), "0");
    }
}

TEST_F(ShippedCatalogue, ExclusionListNamesOnlyListedIdioms) {
    // An exclusion that matches no listed idiom would have no effect and give no sign of it, for
    // instance after a typing error, so each one is looked up among the listed texts.
    std::unordered_set<std::string> listed;
    for (const auto& idiom : idioms_)
        listed.insert(idiom.text);
    for (const auto& idiom : excluded_)
        EXPECT_EQ(listed.count(idiom), 1u) << idiom << " is not in idioms.txt";
}

}  // namespace
