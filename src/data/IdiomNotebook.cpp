/*
 * Rebuilds the found idioms from the journal's records and appends a record for each new one. A
 * vector keeps the order found and a set answers the duplicate test; an idiom enters the vector
 * only when its insert into the set succeeds, so the two hold the same idioms.
 */
#include "data/IdiomNotebook.h"

#include "engine/base/Log.h"

namespace game {

namespace {
// The record's first word: lets a later kind of record stand beside this one.
constexpr std::string_view kFoundWord = "found ";
}  // namespace

bool IdiomNotebook::open(const std::string& dir) {
    idioms_.clear();
    known_.clear();
    std::vector<std::string> records;
    if (!journal_.open(dir + kFileName, records)) return false;
    for (const std::string& record : records) {
        const std::string idiom = decode(record);
        if (idiom.empty()) {
            engine::log(engine::LogLevel::Error,
                        "error! notebook: skipped a record it does not understand: %s", record.c_str());
        } else if (known_.insert(idiom).second) {
            idioms_.push_back(idiom);
        }
    }
    return true;
}

bool IdiomNotebook::add(const std::string& idiom) {
    // The insert both tests and registers. After a failed write the idiom stays registered, so
    // adding it again in the same run returns false without another append.
    if (idiom.empty() || !known_.insert(idiom).second) return false;
    // Shown for the rest of the run even when the disk refuses it.
    idioms_.push_back(idiom);
    if (journal_.isOpen() && journal_.append(encode(idiom))) return true;
    engine::log(engine::LogLevel::Error, "error! notebook: %s could not be written down", idiom.c_str());
    return false;
}

std::string IdiomNotebook::encode(const std::string& idiom) {
    return std::string(kFoundWord) + idiom;
}

std::string IdiomNotebook::decode(const std::string& record) {
    // The bare word "found " (6 characters) carries no idiom, hence <= and not <.
    if (record.size() <= kFoundWord.size() || record.compare(0, kFoundWord.size(), kFoundWord) != 0)
        return "";
    const std::string idiom = record.substr(kFoundWord.size());
    return idiom.find_first_of(" |,") == std::string::npos ? idiom : "";
}

}  // namespace game
