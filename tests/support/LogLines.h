#pragma once

#include <string_view>

namespace testing_support {

// Whether a line a program printed on its terminal is one of the game's warnings or errors, as the game
// writes them ("error! …", "warning! …", and its spellings "waring! …" and "wraning! …"), rather than a line
// of the program's own (usage, a refused flag). Only the text reaches the terminal, so tests tell the two
// apart by it.
inline bool isGameWarningOrError(std::string_view line) {
    for (std::string_view mark : {"error!", "warning!", "waring!", "wraning!"})
        if (line.starts_with(mark)) return true;
    return false;
}

}  // namespace testing_support
