/*
 * Checks a catalogue from the root down and collects what it finds in one list instead of stopping
 * at the first fault. In each mode the path sets are parsed before the levels, because a level is
 * judged by the largest set's path count and its idioms are tried on the sound sets. Only a level
 * whose words pass their own checks goes on to the costly search for crossing traces. Level ids
 * form a single sequence through all modes, kept in the Checker, so records must be visited in
 * catalogue order.
 */
#include "Validator.h"

#include <algorithm>
#include <optional>

#include "Grid.h"
#include "IdiomList.h"
#include "PathSet.h"
#include "TraceCheck.h"
#include "data/CatalogueKeys.h"
#include "util/TextUtils.h"

namespace catalogue {

namespace {

constexpr int kPathLength = 4;
constexpr int kLastValidId = 1000;

// The limit of nine digits keeps std::stoi from overflowing, as 999999999 still fits a 32-bit int.
// Signs and blanks are refused as well.
bool isDecimal(const std::string& text) {
    return !text.empty() && text.size() <= 9 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string joined(const std::vector<std::string>& texts) {
    std::string out;
    for (const auto& text : texts)
        out += (out.empty() ? "" : ", ") + text;
    return out;
}

// Good for one run only: run moves the findings out, and the id counters are not set back.
class Checker {
public:
    std::vector<Violation> run(const engine::Variant& root) {
        const engine::VariantMap& map = root.asMap();
        const engine::Variant* modes = map.find(game::CatalogueKey::kItems);
        if (modes == nullptr) modes = map.find(game::CatalogueKey::kModes);
        if (!root.isMap() || modes == nullptr || !modes->isVector()) {
            report({Problem::BadRoot, 0, "", 0, 0,
                    "the root is not a dictionary with an \"item\" array of mode records"});
            return std::move(out_);
        }
        const engine::VariantVector& entries = modes->asVector();
        const int modeCount = static_cast<int>(allGrids().size());
        // A wrong count does not end the run; the records that have a counterpart are still
        // checked below.
        if (static_cast<int>(entries.size()) != modeCount) {
            report({Problem::ModeCount, 0, "", 0, 0,
                    std::to_string(entries.size()) + " mode records; the game has " +
                        std::to_string(modeCount) + " modes (7 to 12, in this order)"});
        }
        // Records are matched to modes by position alone. With 8 records for 6 modes, the last two
        // are not looked at.
        for (int i = 0; i < std::min(modeCount, static_cast<int>(entries.size())); ++i)
            checkMode(allGrids()[i], entries[i]);
        return std::move(out_);
    }

private:
    void report(Violation violation) { out_.push_back(std::move(violation)); }

    // The text under key, or nothing after reporting why there is none.
    std::optional<std::string> text(const engine::VariantMap& record, const char* key, int mode,
                                    const std::string& level) {
        // The mode and level serve only to place the report; level is empty for keys of the mode
        // record itself.
        const engine::Variant* value = record.find(key);
        if (value == nullptr) {
            report({Problem::MissingKey, mode, level, 0, 0, std::string("no ") + quoted(key)});
            return std::nullopt;
        }
        if (!value->isText()) {
            report({Problem::WrongType, mode, level, 0, 0,
                    quoted(key) + " is " + engine::typeName(value->getType()) + ", not text"});
            return std::nullopt;
        }
        return value->asString();
    }

    void checkMode(const Grid& grid, const engine::Variant& entry) {
        if (!entry.isMap()) {
            report({Problem::NotADictionary, grid.mode, "", 0, 0,
                    std::string("the mode entry is ") + engine::typeName(entry.getType()) +
                        ", not a mode record (dictionary)"});
            return;
        }
        const engine::VariantMap& record = entry.asMap();
        // Called for its reports alone: the key must be there and hold text, but an empty text
        // passes.
        for (const char* key : {game::ModeKey::kBuy, game::ModeKey::kDir})
            text(record, key, grid.mode, "");
        for (const char* key : {game::ModeKey::kSquareButton, game::ModeKey::kSquareButtonDark}) {
            const std::optional<std::string> picture = text(record, key, grid.mode, "");
            // Without a value, text has already reported the fault, so only a present but empty
            // name is reported here.
            if (picture && picture->empty())
                report({Problem::EmptyPiece, grid.mode, "", 0, 0, quoted(key) + " names no picture"});
        }
        std::vector<NumberedPathSet> sets;
        // The fallback when the paths give no count: one idiom per four cells in play, so 4 for a
        // 4 x 4 grid with no hidden cell.
        size_t mostPaths = static_cast<size_t>(grid.idiomsPerBoard());
        if (const std::optional<std::string> paths = text(record, game::ModeKey::kPaths, grid.mode, "")) {
            size_t parsedMost = 0;
            sets = checkPaths(grid, *paths, parsedMost);
            // Stays 0 when the text is empty or holds nothing but empty sets.
            if (parsedMost > 0) mostPaths = parsedMost;
        }
        const engine::Variant* levels = record.find(game::ModeKey::kLevels);
        if (levels == nullptr) {
            report({Problem::MissingKey, grid.mode, "", 0, 0, "no \"levels\""});
            return;
        }
        if (!levels->isVector()) {
            report({Problem::WrongType, grid.mode, "", 0, 0,
                    std::string("\"levels\" is ") + engine::typeName(levels->getType()) + ", not an array"});
            return;
        }
        const engine::VariantVector& list = levels->asVector();
        for (size_t i = 0; i < list.size(); ++i)
            checkLevel(grid, list[i], static_cast<int>(i) + 1, sets, mostPaths);
    }

    // Reports every fault of the mode's path sets; returns the sound ones. mostPaths = the most paths in a
    // set.
    std::vector<NumberedPathSet> checkPaths(const Grid& grid, const std::string& text, size_t& mostPaths) {
        std::vector<NumberedPathSet> sound;
        if (text.empty()) {
            // Mode 7 may go without path sets; the trace search leaves this mode out too.
            if (grid.mode != 7)
                report({Problem::EmptyPaths, grid.mode, "", 0, 0,
                        "\"paths\" is empty: the board has no path set to lay the idioms on"});
            return sound;
        }
        const engine::VariantVector sets = game::split(text, "?");
        for (size_t s = 0; s < sets.size(); ++s) {
            const int setNumber = static_cast<int>(s) + 1;
            const std::string setText = sets[s].asString();
            if (setText.empty()) {
                report({Problem::EmptyPiece, grid.mode, "", setNumber, 0, "the path set is empty"});
                continue;
            }
            NumberedPathSet set{setNumber, {}};
            // If the number of violations is still the same after all checks of this set, the set
            // is sound and may be used for the trace search.
            const size_t before = out_.size();
            // How often each cell is used, summed over all paths of the set; indexed by cell
            // number, with slot 0 unused.
            std::vector<int> coverage(static_cast<size_t>(grid.cellCount()) + 1, 0);
            const engine::VariantVector paths = game::split(setText, "/");
            for (size_t p = 0; p < paths.size(); ++p) {
                Path path =
                    checkPath(grid, paths[p].asString(), setNumber, static_cast<int>(p) + 1, coverage);
                // A faulty path is added as well, so the size of the set is the number of paths in
                // the text.
                set.paths.push_back(std::move(path));
            }
            std::vector<std::string> uncovered;
            for (int cell = 1; cell <= grid.cellCount(); ++cell) {
                // The hidden cell is not in play and so is not missed here.
                if (grid.inPlay(cell) && coverage[cell] == 0) uncovered.push_back(std::to_string(cell));
            }
            if (!uncovered.empty())
                report({Problem::CellUncovered, grid.mode, "", setNumber, 0,
                        (uncovered.size() == 1 ? "cell " : "cells ") + joined(uncovered) +
                            (uncovered.size() == 1 ? " is" : " are") +
                            " on no path, so the board can never be solved"});
            // Unsound sets count too: a wrong cell number in a set does not change how many idioms
            // a level needs for it.
            mostPaths = std::max(mostPaths, set.paths.size());
            if (out_.size() == before) sound.push_back(std::move(set));
        }
        return sound;
    }

    // The path's cells that lie in play, after reporting every fault of the path.
    Path checkPath(const Grid& grid, const std::string& text, int setNumber, int pathNumber,
                   std::vector<int>& coverage) {
        Path path;
        auto fault = [&](Problem problem, const std::string& message) {
            report({problem, grid.mode, "", setNumber, pathNumber, quoted(text) + ": " + message});
        };
        if (text.empty()) {
            fault(Problem::EmptyPiece, "the path is empty");
            return path;
        }
        const engine::VariantVector pieces = game::split(text, ",");
        int previous = 0;  // the cell before this one when it was in play, else 0
        for (const auto& piece : pieces) {
            const std::string number = piece.asString();
            // Text that is not a number of at most nine digits becomes 0, and the first two
            // branches deal with it before cell is used. A written "0" reaches the grid test and
            // fails there, as cells start at 1.
            const int cell = isDecimal(number) ? std::stoi(number) : 0;
            if (number.empty()) {
                fault(Problem::EmptyPiece, "empty cell number");
            } else if (!isDecimal(number)) {
                fault(Problem::BadCellNumber, quoted(number) + " is not a cell number");
            } else if (!grid.contains(cell)) {
                fault(Problem::CellOutsideGrid, "cell " + number + " is outside the " +
                                                    std::to_string(grid.rows) + " x " +
                                                    std::to_string(grid.columns) + " grid");
            } else if (cell == grid.hiddenCell) {
                fault(Problem::HiddenCellUsed, "cell " + number + " is hidden in this mode");
            } else {
                // After a faulty piece previous is 0, so "1,x,3" brings a report for x but none
                // for the step from 1 to 3.
                if (previous != 0 && !grid.neighbours(previous, cell))
                    fault(Problem::NotNeighbours,
                          "cells " + std::to_string(previous) + " and " + number + " are not neighbours");
                // Compared with exactly 2, so a cell used four times in a set is reported once, at
                // its second use.
                if (++coverage[cell] == 2)
                    fault(Problem::CellCoveredTwice, "cell " + number + " is covered a second time");
                path.push_back(cell);
                previous = cell;
                // Jumps over the reset below, which is meant for the faulty branches.
                continue;
            }
            previous = 0;
        }
        // Counts the pieces of the text, not the accepted cells: "1,2,x,4" has the right length
        // and is faulted only for x.
        if (static_cast<int>(pieces.size()) != kPathLength)
            fault(Problem::PathLength, std::to_string(pieces.size()) +
                                           " cells; a path carries one idiom of " +
                                           std::to_string(kPathLength));
        return path;
    }

    void checkLevel(const Grid& grid, const engine::Variant& entry, int position,
                    const std::vector<NumberedPathSet>& sets, size_t mostPaths) {
        // Until an id is found, the level goes by its position, such as "#3". From then on reports
        // name the id, even one that checkId goes on to refuse.
        std::string level = "#" + std::to_string(position);
        if (!entry.isMap()) {
            report({Problem::NotADictionary, grid.mode, level, 0, 0,
                    std::string("the level entry is ") + engine::typeName(entry.getType()) +
                        ", not a dictionary"});
            // The broken entry still takes up one id, so the level after it is not reported as out
            // of order.
            ++expectedId_;
            return;
        }
        const engine::VariantMap& record = entry.asMap();
        const engine::Variant* idValue = record.find(game::LevelKey::kId);
        if (idValue != nullptr && idValue->isText() && !idValue->asString().empty())
            level = idValue->asString();
        checkId(grid.mode, record, level);

        if (const std::optional<std::string> finished =
                text(record, game::LevelKey::kFinished, grid.mode, level)) {
            if (*finished != "0" && *finished != "1")
                report({Problem::BadFlag, grid.mode, level, 0, 0,
                        "\"bFinished\" is " + quoted(*finished) + ", not \"0\" or \"1\""});
        }
        // The key may be absent; only a value of another type is a fault.
        if (const engine::Variant* tries = record.find(game::LevelKey::kTryTimes);
            tries != nullptr && tries->getType() != engine::Variant::Type::Integer) {
            report(
                {Problem::WrongType, grid.mode, level, 0, 0,
                 std::string("\"try_times\" is ") + engine::typeName(tries->getType()) + ", not an integer"});
        }

        const std::optional<std::string> words = text(record, game::LevelKey::kWords, grid.mode, level);
        if (!words) return;
        std::vector<std::string> idioms;
        // Turns false on a fault that would break what the trace search requires: idioms of four
        // characters, and at least as many as the largest set has paths.
        bool sound = true;
        for (const auto& piece : game::split(*words, ",")) {
            const std::string idiom = piece.asString();
            if (idiom.empty()) {
                report({Problem::EmptyPiece, grid.mode, level, 0, 0, "empty idiom in \"words\""});
                sound = false;
            } else if (!isFourCharacterIdiom(idiom)) {
                report({Problem::BadIdiom, grid.mode, level, 0, 0,
                        quoted(idiom) + " is not four Chinese characters"});
                sound = false;
            }
            // Faulty pieces are kept too, so the count below matches the text and a misspelt idiom
            // is not also reported as a missing one.
            idioms.push_back(idiom);
        }
        if (idioms.size() < mostPaths) {
            report({Problem::TooFewIdioms, grid.mode, level, 0, 0,
                    std::to_string(idioms.size()) + " idioms for a path set of " + std::to_string(mostPaths) +
                        " paths"});
            sound = false;
        }
        // When the mode has no sound set, the search has nothing to try and adds no report.
        if (sound && grid.mode != 7) checkTraces(grid, level, sets, idioms);
    }

    void checkId(int mode, const engine::VariantMap& record, const std::string& level) {
        const std::optional<std::string> id = text(record, game::LevelKey::kId, mode, level);
        // "0" is accepted but "07" is not. An id that is missing or unreadable counts as if the
        // expected one stood there, so the sequence goes on by one.
        if (!id || !isDecimal(*id) || (id->size() > 1 && (*id)[0] == '0')) {
            if (id)
                report({Problem::BadId, mode, level, 0, 0, "id " + quoted(*id) + " is not a decimal number"});
            ++expectedId_;
            return;
        }
        const int value = std::stoi(*id);
        // A value above the limit is still compared with the expected order, and the sequence
        // continues from it.
        if (value > kLastValidId)
            report({Problem::BadId, mode, level, 0, 0, "ids run from 0 to " + std::to_string(kLastValidId)});
        // After a jump two ids are accepted next. With 0, 1, 5 the 5 is reported where 2 was
        // expected; then expectedId_ is 6 and resumedId_ is 3, so either 6 or 3 passes. The match
        // clears the second choice, and after a 3 the next expected id is 4.
        if (value == expectedId_ || value == resumedId_) {
            resumedId_ = -1;
        } else {
            report({Problem::IdOutOfOrder, mode, level, 0, 0,
                    "id " + *id + " where " + std::to_string(expectedId_) +
                        " was expected: ids run from 0 in catalogue order without gaps"});
            // The next level may go on from this id (a gap) or from the one expected here (one wrong id).
            resumedId_ = expectedId_ + 1;
        }
        expectedId_ = value + 1;
    }

    void checkTraces(const Grid& grid, const std::string& level, const std::vector<NumberedPathSet>& sets,
                     const std::vector<std::string>& idioms) {
        Crossing crossing;
        // The search stops at the first crossing, so a level gets at most one report from here,
        // and crossing is read only in the case that fills it.
        switch (findCrossingTrace(grid, sets, idioms, crossing)) {
            case TraceCheck::Solvable:
                return;
            case TraceCheck::TooManyBoards:
                report({Problem::TraceUnchecked, grid.mode, level, 0, 0,
                        "the idioms share characters and there are too many boards to try them all"});
                return;
            case TraceCheck::Crosses:
                // A path of 0 means that the traced idiom is not laid on this board;
                // formatViolation then leaves the path number out.
                report({Problem::TraceCrosses, grid.mode, level, crossing.pathSet, crossing.path,
                        crossing.idiom + (crossing.path == 0 ? " (not on the board)" : "") +
                            " can be traced over cells " + formatPath(crossing.trace) +
                            ", which hold characters of " + joined(crossing.others) +
                            ": the board cannot always be solved"});
                return;
        }
    }

    // The id the next level should have. It is not set back between modes, so the first level of a
    // mode follows the last one of the mode before.
    int expectedId_ = 0;
    // The second id accepted after a jump, or -1 for none, which no parsed id can equal.
    int resumedId_ = -1;
    std::vector<Violation> out_;
};

}  // namespace

// A zero or empty field means that the violation is not tied to that part, and it is left out.
// Mode 8, path set 2 and path 1 without a level give "mode 8, path set 2, path 1: " before the
// message; with nothing set, the message stands alone.
std::string formatViolation(const Violation& violation) {
    std::string out;
    auto part = [&](const std::string& text) { out += (out.empty() ? "" : ", ") + text; };
    if (violation.mode != 0) part("mode " + std::to_string(violation.mode));
    if (!violation.level.empty()) part("level " + violation.level);
    if (violation.pathSet != 0) part("path set " + std::to_string(violation.pathSet));
    if (violation.path != 0) part("path " + std::to_string(violation.path));
    return out.empty() ? violation.message : out + ": " + violation.message;
}

std::vector<Violation> validateCatalogue(const engine::Variant& root) {
    // A new Checker for each call makes the ids start from 0 again.
    return Checker().run(root);
}

}  // namespace catalogue
