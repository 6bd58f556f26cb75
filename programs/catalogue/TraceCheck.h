#pragma once

#include <string>
#include <vector>

#include "Grid.h"
#include "PathSet.h"

namespace catalogue {

// A path set with its position in the mode's "paths" (from 1).
struct NumberedPathSet {
    int number = 0;
    PathSet paths;
};

// A trace that spells an idiom of the level over cells that are not exactly the cells of one path. The
// board accepts any idiom of the level traced on free neighbouring cells, so such a trace uses up cells that
// another idiom needs, and the level can then only end by time-out.
struct Crossing {
    int pathSet = 0;
    // The path the traced idiom lies on (from 1), 0 when the idiom is not on this board.
    int path = 0;
    std::string idiom;
    Path trace;
    // The idioms laid on the other cells the trace runs over.
    std::vector<std::string> others;
};

enum class TraceCheck { Solvable, Crosses, TooManyBoards };

// Tries every board the level can get on the given path sets (which idiom goes on which path and in which
// direction) and looks for a crossing trace. Only idioms that share a character with another idiom of the
// level can cross, so a level without shared characters is solvable at once. Idioms must be four characters
// each and at least as many as the paths of every set. More than maxBoards boards to try gives TooManyBoards.
TraceCheck findCrossingTrace(const Grid& grid, const std::vector<NumberedPathSet>& sets,
                             const std::vector<std::string>& idioms, Crossing& crossing,
                             size_t maxBoards = 200000);

}  // namespace catalogue
