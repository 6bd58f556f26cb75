/*
 * Turns each pass into one line of space-separated words for the append journal and back again.
 * open() sends the stored records through decode(), logs and drops those it refuses, and keeps the
 * rest in journal order. append() writes what encode() makes, so the two must agree on the order
 * and number of fields.
 */
#include "data/PassJournal.h"

#include <sstream>

#include "engine/base/Log.h"

namespace game {

namespace {
// The record's first word: lets a later kind of record stand beside this one.
constexpr const char* kPassWord = "pass";
}  // namespace

bool PassJournal::open(const std::string& dir, std::vector<Pass>& passes) {
    passes.clear();
    std::vector<std::string> records;
    const bool opened = journal_.open(dir + kFileName, records);
    for (const std::string& record : records) {
        if (std::optional<Pass> pass = decode(record))
            passes.push_back(std::move(*pass));
        else
            engine::log(engine::LogLevel::Error,
                        "error! pass journal: skipped a record it does not understand: %s", record.c_str());
    }
    return opened;
}

bool PassJournal::append(const Pass& pass) {
    return journal_.append(encode(pass));
}

std::string PassJournal::encode(const Pass& pass) {
    std::ostringstream out;
    // Seq 7, level "12", credited, 30 points and guide count 4 give "pass 7 12 1 30 4". The level
    // id must be one word, since decode() splits at whitespace.
    out << kPassWord << ' ' << pass.seq << ' ' << pass.levelId << ' ' << (pass.credited ? 1 : 0) << ' '
        << pass.points << ' ' << pass.guideCount;
    return out.str();
}

std::optional<PassJournal::Pass> PassJournal::decode(const std::string& record) {
    std::istringstream in(record);
    std::string word;
    Pass pass;
    int credited = 0;
    if (!(in >> word >> pass.seq >> pass.levelId >> credited >> pass.points >> pass.guideCount)) return {};
    std::string rest;
    // Values past the counters' range would overflow what they are added to.
    const auto inRange = [](int value) { return value >= 0 && value <= kMaxValue; };
    // The last test reads past the final field: a seventh word, as in "pass 7 12 1 30 4 9",
    // refuses the record.
    if (word != kPassWord || pass.seq < 1 || !inRange(pass.seq) || (credited != 0 && credited != 1) ||
        !inRange(pass.points) || !inRange(pass.guideCount) || in >> rest)
        return {};
    pass.credited = credited == 1;
    return pass;
}

}  // namespace game
