#pragma once

#include <string>
#include <vector>

#include "engine/base/Variant.h"

namespace catalogue {

enum class Problem {
    BadRoot,         // not a dictionary with an "item" (or, for a writable copy, "modes") array
    ModeCount,       // not one mode record per game mode
    NotADictionary,  // a mode or level entry of another kind
    MissingKey,
    WrongType,      // a key holding another kind of value than the format gives
    EmptyPaths,     // a mode other than 7 without path sets
    EmptyPiece,     // an empty path set, path, cell number or idiom
    BadCellNumber,  // a cell number that is not decimal text
    CellOutsideGrid,
    HiddenCellUsed,  // mode 8's ninth cell on a path
    PathLength,      // a path of other than four cells
    NotNeighbours,   // two cells in a row of a path that do not touch
    CellCoveredTwice,
    CellUncovered,
    BadIdiom,        // not four Chinese characters
    TooFewIdioms,    // fewer idioms than the paths of some set
    BadId,           // not decimal text from 0 to 1000
    IdOutOfOrder,    // ids not running from "0" in catalogue order without gaps
    BadFlag,         // "bFinished" other than "0" or "1"
    TraceCrosses,    // an idiom can be traced over cells of other idioms
    TraceUnchecked,  // idioms share characters and the boards are too many to try
};

struct Violation {
    Problem problem = Problem::BadRoot;
    // 7 to 12; 0 when the fault is outside the mode records.
    int mode = 0;
    // The level's id, or "#N" (its position in the mode, from 1) when it has none; empty outside levels.
    std::string level;
    // Both from 1; 0 when the fault is not in a path set or path.
    int pathSet = 0;
    int path = 0;
    std::string message;
};

// "mode 9, level 120, path set 3, path 2: MESSAGE", leaving out the parts that do not apply.
std::string formatViolation(const Violation& violation);

// Checks a catalogue document (as the property-list reader returns it) against the file format and the
// invariants every board needs to be solvable. Empty when the catalogue is sound.
std::vector<Violation> validateCatalogue(const engine::Variant& root);

}  // namespace catalogue
