/*
 * Reads the ranked idiom list and the exclusion list line by line. The ranked list is strict: the
 * first bad line ends the read, and the entries accepted before it stay in the output. Exclusions
 * are only stripped of comments and blanks, so an entry of any form gets into the set.
 */
#include "IdiomList.h"

#include <algorithm>
#include <charconv>
#include <fstream>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Utf8.h"
#include "util/XCaseStringUtil.h"

namespace catalogue {

namespace {

std::string trim(const std::string& text) {
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool isIdeograph(char32_t code) {
    return (code >= 0x3400 && code <= 0x4DBF) || (code >= 0x4E00 && code <= 0x9FFF) ||
           (code >= 0xF900 && code <= 0xFAFF);
}

}  // namespace

bool isFourCharacterIdiom(const std::string& text) {
    // Malformed bytes decode to U+FFFD, which is no ideograph.
    const std::u32string characters = engine::decodeUtf8(text);
    return characters.size() == 4 && std::all_of(characters.begin(), characters.end(), isIdeograph);
}

bool readIdiomList(const std::string& path, std::vector<Idiom>& idioms, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    // Cleared only once the file is open, so a failed open leaves the caller's list as it was.
    idioms.clear();
    // Character splitting makes an autoreleased helper per idiom; release them with the list read.
    engine::AutoreleasePool pool;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        // Counted before blank lines are skipped, so a blank second line gives the next idiom rank
        // 3.
        ++lineNumber;
        if (trim(line).empty()) continue;
        // Without a tab, substr takes the whole line and frequency stays empty, which the check
        // below rejects.
        const size_t tab = line.find('\t');
        Idiom idiom;
        idiom.text = line.substr(0, tab);
        const std::string frequency = tab == std::string::npos ? std::string() : trim(line.substr(tab + 1));
        const auto parsed =
            std::from_chars(frequency.data(), frequency.data() + frequency.size(), idiom.frequency);
        // from_chars stops at the first character it cannot use: "12x" parses as 12, and only the
        // comparison of ptr with the end rejects it.
        if (!isFourCharacterIdiom(idiom.text) || frequency.empty() || parsed.ec != std::errc() ||
            parsed.ptr != frequency.data() + frequency.size()) {
            error = path + ":" + std::to_string(lineNumber) + ": expected IDIOM<TAB>FREQUENCY";
            return false;
        }
        for (const auto& unit : game::splitToSingleWord(idiom.text))
            idiom.characters.push_back(unit.asString());
        idiom.rank = lineNumber;
        idioms.push_back(std::move(idiom));
    }
    return true;
}

bool readExclusions(const std::string& path, std::unordered_set<std::string>& excluded, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        const std::string idiom = trim(line.substr(0, line.find('#')));
        // The set is not cleared first, so several lists can be read into one.
        if (!idiom.empty()) excluded.insert(idiom);
    }
    return true;
}

}  // namespace catalogue
