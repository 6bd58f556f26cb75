#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace catalogue {

struct Idiom {
    std::string text;
    // One text per character, as the board cuts the idiom.
    std::vector<std::string> characters;
    // The dictionary frequency the list is ranked by (0 when the dictionary lacks the idiom).
    int64_t frequency = 0;
    // Line number in the list, from 1: the idiom's rank.
    int rank = 0;
};

// Reads the ranked list: one "IDIOM<TAB>FREQUENCY" per line, most common first. Empty lines are skipped.
// False, with error set to the file and line, when the file cannot be read or a line is not of that form.
bool readIdiomList(const std::string& path, std::vector<Idiom>& idioms, std::string& error);

// Reads the exclusion list: one idiom per line; text after "#" and surrounding blanks are ignored.
bool readExclusions(const std::string& path, std::unordered_set<std::string>& excluded, std::string& error);

// True for text of exactly four Chinese characters (CJK ideographs in three-byte UTF-8, the only kind the
// board's character splitting handles).
bool isFourCharacterIdiom(const std::string& text);

}  // namespace catalogue
