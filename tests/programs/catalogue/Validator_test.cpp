/*
 * Checks the catalogue validator by building a small sound catalogue, damaging one part of it and
 * reading the reported violations. Small helpers reach into the tree by mode number and return
 * references, so an edit changes the catalogue that is then validated. One table covers the kinds
 * of damage, and the later tests pin down how many violations a fault yields and how crossing
 * traces are found. The last test calls the trace search directly to exercise its board limit.
 */
#include "programs/catalogue/Validator.h"

#include <gtest/gtest.h>

#include <functional>

#include "programs/catalogue/Grid.h"
#include "programs/catalogue/TraceCheck.h"

namespace {

using catalogue::Problem;
using engine::Variant;
using engine::VariantMap;
using engine::VariantVector;

// Six idioms without a common character, so any level made of some of them is sound.
const char* const kIdioms[] = {"名胜古迹", "大展宏图", "九曲回肠", "实事求是", "四通八达", "引人注目"};

// Path sets of each mode 7..12 that satisfy every invariant: rows where a row holds four cells, else columns.
const char* const kPaths[] = {
    "",
    "1,2,3,6/4,5,8,7",
    "1,2,3,4/5,6,7,8/9,10,11,12",
    "1,2,3,4/5,6,7,8/9,10,11,12/13,14,15,16?1,5,9,13/2,6,10,14/3,7,11,15/4,8,12,16",
    "1,6,11,16/2,7,12,17/3,8,13,18/4,9,14,19/5,10,15,20",
    "1,7,13,19/2,8,14,20/3,9,15,21/4,10,16,22/5,11,17,23/6,12,18,24",
};

// Joins the first count idioms with commas and no trailing separator, so words(2) gives
// "名胜古迹,大展宏图". The count must not exceed the six entries of kIdioms.
std::string words(int count) {
    std::string out;
    for (int i = 0; i < count; ++i)
        out += (i ? "," : "") + std::string(kIdioms[i]);
    return out;
}

// One level per mode, ids 0 to 5.
Variant soundCatalogue() {
    VariantVector modes;
    // The index i serves as level id and as position in kPaths, so modes, ids and path sets stay
    // in step.
    for (int i = 0; i < 6; ++i) {
        const int mode = catalogue::modeAtIndex(i);
        // Each level gets exactly as many idioms as its grid has paths, which is all six for mode
        // 12. The id and bFinished are text while try_times is an integer; the validator tells
        // these types apart.
        VariantVector levels{VariantMap{{"id", std::to_string(i)},
                                        {"words", words(catalogue::gridForMode(mode)->idiomsPerBoard())},
                                        {"bFinished", "0"},
                                        {"try_times", 0}}};
        // Mode 7 gets an empty "paths", which is accepted there but is a violation in mode 9, as a
        // case below shows.
        modes.emplace_back(VariantMap{{"levels", std::move(levels)},
                                      {"paths", kPaths[i]},
                                      {"bBuy", "0"},
                                      {"dir", ""},
                                      {"sqaure_btn", "mode_" + std::to_string(mode) + ".png"},
                                      {"sqaure_btn_dark", "mode_" + std::to_string(mode) + "_dark.png"}});
    }
    return VariantMap{{"item", std::move(modes)}};
}

// Returns a reference into root, so assigning through it damages the catalogue itself. The mode
// must be 7 to 12 and its record still in place: mode 9 is element 2.
VariantMap& modeRecord(Variant& root, int mode) {
    return root.asMap()["item"].asVector()[mode - 7].asMap();
}
// Reaches the single level that the sound catalogue has for a mode. Its id is mode - 7, which is
// why reports about mode 9 name level 2.
VariantMap& level(Variant& root, int mode) {
    return modeRecord(root, mode)["levels"].asVector()[0].asMap();
}

// Gives an empty string for no violations, so comparing with "" checks for none and prints the
// rest on failure.
std::string lines(const std::vector<catalogue::Violation>& violations) {
    std::string out;
    for (const auto& v : violations)
        out += catalogue::formatViolation(v) + "\n";
    return out;
}

TEST(ValidateCatalogue, SoundCatalogueHasNoViolation) {
    EXPECT_EQ(lines(catalogue::validateCatalogue(soundCatalogue())), "");
}

TEST(ValidateCatalogue, CatchesEachKindOfViolation) {
    // A case passes when one violation has both the expected problem and the expected start of its
    // line; the problem alone would not show that the right place was blamed.
    struct Case {
        const char* name;
        std::function<void(Variant&)> damage;
        Problem problem;
        // The start of the line that reports it: where the fault is.
        const char* where;
    };
    // Some damage breaks several rules at once: "1,2,3,4,8/5,6,7/9,10,11,12" has a path of five
    // cells and one of three, and only the first is looked for. In the second-set case "/1,2,3" is
    // appended after the last "?", so it becomes path 5 of set 2, not a new set. Ids are expected
    // by position: mode 11 is the fifth record, so its level should have id 4.
    const Case cases[] = {
        {"path too long", [](Variant& r) { modeRecord(r, 9)["paths"] = "1,2,3,4,8/5,6,7/9,10,11,12"; },
         Problem::PathLength, "mode 9, path set 1, path 1: \"1,2,3,4,8\": 5 cells"},
        {"knight's move", [](Variant& r) { modeRecord(r, 9)["paths"] = "4,3,2,9/1,5,6,7/8,12,11,10"; },
         Problem::NotNeighbours, "mode 9, path set 1, path 1: \"4,3,2,9\": cells 2 and 9 are not neighbours"},
        {"cell outside the grid",
         [](Variant& r) { modeRecord(r, 9)["paths"] = "1,2,3,4/5,6,7,8/9,10,11,13"; },
         Problem::CellOutsideGrid, "mode 9, path set 1, path 3: \"9,10,11,13\": cell 13 is outside"},
        {"cell covered twice", [](Variant& r) { modeRecord(r, 9)["paths"] = "1,2,3,4/5,6,7,8/9,10,11,7"; },
         Problem::CellCoveredTwice,
         "mode 9, path set 1, path 3: \"9,10,11,7\": cell 7 is covered a second time"},
        {"cell left uncovered", [](Variant& r) { modeRecord(r, 10)["paths"] = "1,2,3,4/5,6,7,8/9,10,11,12"; },
         Problem::CellUncovered, "mode 10, path set 1: cells 13, 14, 15, 16 are on no path"},
        {"uncovered in the second set",
         [](Variant& r) { modeRecord(r, 10)["paths"] = std::string(kPaths[3]) + "/1,2,3"; },
         Problem::PathLength, "mode 10, path set 2, path 5: \"1,2,3\""},
        {"mode 8 uses its ninth cell", [](Variant& r) { modeRecord(r, 8)["paths"] = "1,2,3,6/4,5,8,9"; },
         Problem::HiddenCellUsed, "mode 8, path set 1, path 2: \"4,5,8,9\": cell 9 is hidden"},
        {"more paths than idioms", [](Variant& r) { level(r, 10)["words"] = words(3); },
         Problem::TooFewIdioms, "mode 10, level 3: 3 idioms for a path set of 4 paths"},
        {"id gap", [](Variant& r) { level(r, 11)["id"] = "5"; }, Problem::IdOutOfOrder,
         "mode 11, level 5: id 5 where 4 was expected"},
        {"id not decimal", [](Variant& r) { level(r, 11)["id"] = "04"; }, Problem::BadId,
         "mode 11, level 04"},
        {"id past 1000", [](Variant& r) { modeRecord(r, 12)["levels"].asVector()[0].asMap()["id"] = "1001"; },
         Problem::BadId, "mode 12, level 1001: ids run from 0 to 1000"},
        {"missing level key", [](Variant& r) { level(r, 9).erase("bFinished"); }, Problem::MissingKey,
         "mode 9, level 2: no \"bFinished\""},
        {"missing mode key", [](Variant& r) { modeRecord(r, 12).erase("sqaure_btn_dark"); },
         Problem::MissingKey, "mode 12: no \"sqaure_btn_dark\""},
        {"missing paths", [](Variant& r) { modeRecord(r, 11).erase("paths"); }, Problem::MissingKey,
         "mode 11: no \"paths\""},
        {"level without id", [](Variant& r) { level(r, 8).erase("id"); }, Problem::MissingKey,
         "mode 8, level #1: no \"id\""},
        {"empty paths outside mode 7", [](Variant& r) { modeRecord(r, 9)["paths"] = ""; },
         Problem::EmptyPaths, "mode 9: \"paths\" is empty"},
        {"leading separator", [](Variant& r) { modeRecord(r, 9)["paths"] = std::string("?") + kPaths[2]; },
         Problem::EmptyPiece, "mode 9, path set 1: the path set is empty"},
        {"empty idiom", [](Variant& r) { level(r, 8)["words"] = "," + words(2); }, Problem::EmptyPiece,
         "mode 8, level 1: empty idiom"},
        {"three-character idiom", [](Variant& r) { level(r, 7)["words"] = "名胜古"; }, Problem::BadIdiom,
         "mode 7, level 0: \"名胜古\" is not four Chinese characters"},
        {"try_times as text", [](Variant& r) { level(r, 7)["try_times"] = "0"; }, Problem::WrongType,
         "mode 7, level 0: \"try_times\" is text, not an integer"},
        {"bFinished not a flag", [](Variant& r) { level(r, 7)["bFinished"] = "yes"; }, Problem::BadFlag,
         "mode 7, level 0"},
        {"levels not an array", [](Variant& r) { modeRecord(r, 7)["levels"] = "none"; }, Problem::WrongType,
         "mode 7: \"levels\" is text"},
        {"mode as an array", [](Variant& r) { r.asMap()["item"].asVector()[2] = VariantVector{}; },
         Problem::NotADictionary, "mode 9: the mode entry is vector"},
        {"five modes", [](Variant& r) { r.asMap()["item"].asVector().pop_back(); }, Problem::ModeCount,
         "5 mode records"},
        {"no item",
         [](Variant& r) {
             // Replaces the whole tree with a map that has "items" but no "item", so there are no
             // mode records to find.
             r = VariantMap{{"items", VariantVector{}}};
         },
         Problem::BadRoot, "the root is not"},
        // 一 stands in both idioms; with 大吃一惊 on row 1 its 一 (cell 3) touches 清 of 一清二楚 on row 2.
        {"idioms share a character", [](Variant& r) { level(r, 9)["words"] = "大吃一惊,一清二楚,九曲回肠"; },
         Problem::TraceCrosses, "mode 9, level 2, path set 1, path "},
    };
    for (const Case& c : cases) {
        // Built anew for each case so that damage does not add up from one to the next.
        Variant root = soundCatalogue();
        c.damage(root);
        const auto violations = catalogue::validateCatalogue(root);
        bool found = false;
        for (const auto& v : violations) {
            // Searching backwards from position 0 can match only at the start of the line, so this
            // is a prefix test. Further violations are tolerated, since one fault may cause
            // others.
            found = found || (v.problem == c.problem && catalogue::formatViolation(v).rfind(c.where, 0) == 0);
        }
        // Does not end the test, so the remaining cases still run after one fails.
        EXPECT_TRUE(found) << c.name << ": expected a line starting with: " << c.where << "\ngot:\n"
                           << lines(violations);
    }
}

TEST(ValidateCatalogue, OneWrongIdOrOneGapIsReportedOnce) {
    // The ids become 0, 1, 2, 3, 5 and then 5 or 6. After the wrong id, the validator has to
    // accept both the number due at that position (5) and the one following the wrong id (6);
    // otherwise a single mistake would be reported again at the next level.
    for (const char* next : {"5", "6"}) {  // "5": only level 4 is wrong; "6": ids go on after a gap
        Variant root = soundCatalogue();
        level(root, 11)["id"] = "5";
        level(root, 12)["id"] = next;
        const auto violations = catalogue::validateCatalogue(root);
        ASSERT_EQ(violations.size(), 1u) << next << "\n" << lines(violations);
        EXPECT_EQ(
            catalogue::formatViolation(violations[0]),
            "mode 11, level 5: id 5 where 4 was expected: ids run from 0 in catalogue order without gaps");
    }
}

TEST(ValidateCatalogue, CrossingReportNamesTheTraceAndTheIdiomsItRunsOver) {
    Variant root = soundCatalogue();
    // With the idioms laid along the rows in this order, 一 stands on cells 3 and 5, and 清二楚 on 6,
    // 7 and 8. Cell 3 touches cell 6 diagonally, so 一清二楚 can also be traced over 3, 6, 7, 8,
    // taking a cell from 大吃一惊.
    level(root, 9)["words"] = "大吃一惊,一清二楚,九曲回肠";
    const auto violations = catalogue::validateCatalogue(root);
    // Has to stop the test on a wrong count, because the first violation is read next.
    ASSERT_EQ(violations.size(), 1u) << lines(violations);
    const std::string line = catalogue::formatViolation(violations[0]);
    // The text is matched up to the cell numbers, so the test does not depend on which crossing
    // trace is reported.
    EXPECT_NE(line.find("一清二楚 can be traced over cells "), std::string::npos) << line;
    EXPECT_NE(line.find("which hold characters of 大吃一惊"), std::string::npos) << line;
}

TEST(ValidateCatalogue, RepeatsInsideOneIdiomCannotCross) {
    // 一心一意 repeats 一 but no other idiom has it: every trace of it stays on its own four cells.
    Variant root = soundCatalogue();
    // One idiom plus five makes six, the number of paths in mode 12, so no idiom is left out of
    // the board.
    level(root, 12)["words"] = "一心一意," + words(5);
    EXPECT_EQ(lines(catalogue::validateCatalogue(root)), "");
}

TEST(ValidateCatalogue, ExtraIdiomThatIsNotLaidCanStillBeTraced) {
    // Seven idioms for six paths: the board leaves one out, and the player may trace it anyway if its
    // characters stand on neighbouring cells of other idioms (the board matches against all of them).
    Variant root = soundCatalogue();
    // The added idiom takes one character from each of the first four. With those laid down the
    // columns of the six-column grid, 名 is on cell 1, 展 on 8, 九 on 3 and 实 on 4, and each touches
    // the next, so it can be traced without being laid.
    level(root, 12)["words"] = words(6) + ",名展九实";
    const auto violations = catalogue::validateCatalogue(root);
    // A single violation also shows that having more idioms than paths is no fault in itself.
    ASSERT_EQ(violations.size(), 1u) << lines(violations);
    EXPECT_EQ(violations[0].problem, Problem::TraceCrosses);
}

TEST(FindCrossingTrace, BoardLimitGivesUncheckedNotSolvable) {
    const catalogue::Grid& grid = *catalogue::gridForMode(9);
    const catalogue::NumberedPathSet set{1, {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}}};
    const std::vector<std::string> sharing{"大吃一惊", "一清二楚", "九曲回肠"};
    catalogue::Crossing crossing;
    // The last argument limits how many boards may be tried. With 0 the search cannot decide, and
    // must say so instead of reporting the level as solvable.
    EXPECT_EQ(catalogue::findCrossingTrace(grid, {set}, sharing, crossing, 0),
              catalogue::TraceCheck::TooManyBoards);
    // The same input under the default limit reaches a verdict, so the result above came from the
    // limit alone.
    EXPECT_EQ(catalogue::findCrossingTrace(grid, {set}, sharing, crossing), catalogue::TraceCheck::Crosses);
    // Without a shared character there is nothing to try, whatever the limit.
    const std::vector<std::string> distinct{"名胜古迹", "大展宏图", "九曲回肠"};
    EXPECT_EQ(catalogue::findCrossingTrace(grid, {set}, distinct, crossing, 0),
              catalogue::TraceCheck::Solvable);
}

}  // namespace
