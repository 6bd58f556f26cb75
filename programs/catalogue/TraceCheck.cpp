/*
 * Searches the boards a level can get for a trace that spells one of its idioms over the wrong
 * cells. For each path set, assign lays idioms on the paths one by one, checkBoard fills in the
 * cells of a finished layout, and extend walks from cell to cell along an idiom's characters. A
 * result other than Solvable is passed straight up, which leaves the layout and the trace in place
 * for the description. The count of boards runs on from set to set, so the limit holds for the
 * whole call.
 */
#include "TraceCheck.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/base/AutoreleasePool.h"
#include "util/XCaseStringUtil.h"

namespace catalogue {

namespace {

// Marks a path whose idiom shares no character. Which idiom it is makes no difference, so its
// cells stay blank on the board.
constexpr int kNoIdiom = -1;

// Number order lets a trace and a path be compared by their cells alone: 5,1,2,6 and 6,2,1,5 both
// give 1,2,5,6.
std::vector<int> sortedCells(const Path& path) {
    std::vector<int> cells(path);
    std::sort(cells.begin(), cells.end());
    return cells;
}

// Keeps references to the grid and the idioms, which must outlive it. The constructor splits the
// idioms and finds the sharing ones once; search sets up the fields that depend on the path set.
class BoardSearch {
public:
    BoardSearch(const Grid& grid, const std::vector<std::string>& idioms, size_t maxBoards)
        : grid_(grid), idioms_(idioms), maxBoards_(maxBoards) {
        for (const auto& idiom : idioms) {
            std::vector<std::string> characters;
            for (const auto& unit : game::splitToSingleWord(idiom))
                characters.push_back(unit.asString());
            characters_.push_back(std::move(characters));
        }
        // Maps a character to the idioms that have it; as a set, it counts an idiom once even if
        // the character occurs in it twice. For ABCD, AEFG and HIJK, A has the owners 0 and 1, so
        // these two are involved and the third is a filler.
        std::map<std::string, std::set<int>> owners;
        for (int i = 0; i < static_cast<int>(characters_.size()); ++i) {
            for (const auto& character : characters_[i])
                owners[character].insert(i);
        }
        for (int i = 0; i < static_cast<int>(characters_.size()); ++i) {
            const bool shares = std::any_of(characters_[i].begin(), characters_[i].end(),
                                            [&](const std::string& c) { return owners[c].size() > 1; });
            if (shares) involved_.push_back(i);
        }
    }

    bool anyShared() const { return !involved_.empty(); }

    TraceCheck search(const NumberedPathSet& set, Crossing& crossing) {
        set_ = &set;
        pathCells_.clear();
        for (const Path& path : set.paths)
            pathCells_.push_back(sortedCells(path));
        placed_.assign(set.paths.size(), kNoIdiom);
        reversed_.assign(set.paths.size(), false);
        used_.assign(characters_.size(), false);
        const int fillers = static_cast<int>(characters_.size() - involved_.size());
        return assign(0, fillers, crossing);
    }

private:
    // Chooses the idiom of path p: one of the sharing idioms in either direction, or one of the others,
    // whose characters no other idiom has and which therefore only matter as occupied cells.
    TraceCheck assign(size_t p, int fillersLeft, Crossing& crossing) {
        if (p == set_->paths.size()) {
            // Counted before the board is examined, so exactly maxBoards boards can be checked
            // before the search gives up.
            if (++boards_ > maxBoards_) return TraceCheck::TooManyBoards;
            return checkBoard(crossing);
        }
        // Fillers are interchangeable, so one blank choice stands for all of them and only their
        // number is tracked. With two paths, two sharing idioms and one filler this makes 16
        // boards: 4 with the filler on the first path, 4 times 3 without.
        if (fillersLeft > 0) {
            placed_[p] = kNoIdiom;
            const TraceCheck result = assign(p + 1, fillersLeft - 1, crossing);
            if (result != TraceCheck::Solvable) return result;
        }
        for (int idiom : involved_) {
            if (used_[idiom]) continue;
            used_[idiom] = true;
            placed_[p] = idiom;
            for (bool reversed : {false, true}) {
                reversed_[p] = reversed;
                const TraceCheck result = assign(p + 1, fillersLeft, crossing);
                if (result != TraceCheck::Solvable) return result;
            }
            used_[idiom] = false;
        }
        placed_[p] = kNoIdiom;
        return TraceCheck::Solvable;
    }

    TraceCheck checkBoard(Crossing& crossing) {
        board_.assign(static_cast<size_t>(grid_.cellCount()) + 1, std::string());
        owner_.assign(static_cast<size_t>(grid_.cellCount()) + 1, -1);
        for (size_t p = 0; p < set_->paths.size(); ++p) {
            const Path& path = set_->paths[p];
            for (size_t m = 0; m < path.size(); ++m) {
                // Character m lies on the m-th cell from the chosen end: on path 1,2,3,4 laid in
                // reverse, the first character is on cell 4.
                const int cell = reversed_[p] ? path[path.size() - 1 - m] : path[m];
                owner_[cell] = static_cast<int>(p);
                if (placed_[p] != kNoIdiom) board_[cell] = characters_[placed_[p]][m];
            }
        }
        // Idioms that are not on this board are tried too, since the characters of the others may
        // spell them. Fillers need no try: their characters occur nowhere else.
        for (int idiom : involved_) {
            trace_.clear();
            for (int cell = 1; cell <= grid_.cellCount(); ++cell) {
                if (extend(idiom, cell)) {
                    describe(idiom, crossing);
                    return TraceCheck::Crosses;
                }
            }
        }
        return TraceCheck::Solvable;
    }

    // Depth-first over free neighbouring cells spelling the idiom; true when a trace ends on cells that are
    // not one whole path. trace_ holds the cells so far.
    bool extend(int idiom, int cell) {
        const auto& characters = characters_[idiom];
        // The length of trace_ is also the index of the next character to match, so this test has
        // to come before the push.
        if (board_[cell] != characters[trace_.size()] ||
            std::find(trace_.begin(), trace_.end(), cell) != trace_.end())
            return false;
        trace_.push_back(cell);
        if (trace_.size() == characters.size()) {
            const std::vector<int> cells = sortedCells(trace_);
            // A trace that covers one whole path, in whatever order, takes no cell from another
            // idiom, so the search goes on.
            if (std::find(pathCells_.begin(), pathCells_.end(), cells) == pathCells_.end()) return true;
        } else {
            for (int next : grid_.neighboursOf(cell)) {
                if (extend(idiom, next)) return true;
            }
        }
        trace_.pop_back();
        return false;
    }

    void describe(int idiom, Crossing& crossing) {
        crossing = {};
        crossing.pathSet = set_->number;
        crossing.idiom = idioms_[idiom];
        crossing.trace = trace_;
        const auto own = std::find(placed_.begin(), placed_.end(), idiom);
        // When the idiom is not on the board, -1 equals no owner, so every cell of the trace
        // counts as another idiom's, and adding 1 gives the path number 0.
        const int ownPath = own == placed_.end() ? -1 : static_cast<int>(own - placed_.begin());
        crossing.path = ownPath + 1;
        std::set<int> otherPaths;
        for (int cell : trace_) {
            if (owner_[cell] != ownPath) otherPaths.insert(owner_[cell]);
        }
        // placed_[p] is a real index here, because a trace runs only over cells with a character,
        // and fillers leave theirs blank.
        for (int p : otherPaths)
            crossing.others.push_back(idioms_[placed_[p]]);
    }

    const Grid& grid_;
    const std::vector<std::string>& idioms_;
    size_t maxBoards_;
    std::vector<std::vector<std::string>> characters_;
    std::vector<int> involved_;

    const NumberedPathSet* set_ = nullptr;
    std::vector<std::vector<int>> pathCells_;
    std::vector<int> placed_;
    std::vector<bool> reversed_;
    std::vector<bool> used_;
    std::vector<std::string> board_;
    std::vector<int> owner_;
    Path trace_;
    size_t boards_ = 0;
};

}  // namespace

TraceCheck findCrossingTrace(const Grid& grid, const std::vector<NumberedPathSet>& sets,
                             const std::vector<std::string>& idioms, Crossing& crossing, size_t maxBoards) {
    engine::AutoreleasePool pool;  // for the helpers character splitting autoreleases
    BoardSearch search(grid, idioms, maxBoards);
    if (!search.anyShared()) return TraceCheck::Solvable;
    for (const NumberedPathSet& set : sets) {
        // Such a set has no full layout, so there is no board to try.
        if (set.paths.size() > idioms.size()) continue;
        const TraceCheck result = search.search(set, crossing);
        if (result != TraceCheck::Solvable) return result;
    }
    return TraceCheck::Solvable;
}

}  // namespace catalogue
