#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "engine/storage/AppendJournal.h"

namespace game {

// The idioms the player has found, in the order found, kept in "notebook.journal" in the writable directory:
// an append-only journal of its own (one durable record "found IDIOM" per idiom, written when the idiom is
// first traced), never emptied, so a kill at any moment keeps every idiom found before it. Idioms are kept as
// the catalogue writes them, whatever script the texts are shown in. Main thread only.
class IdiomNotebook {
public:
    static constexpr const char* kFileName = "notebook.journal";

    // Opens the notebook in dir and reads what it holds (records it does not understand and repeats are
    // skipped); false when it cannot be used (one log line), and the notebook then stays empty.
    bool open(const std::string& dir);
    bool isOpen() const { return journal_.isOpen(); }

    const std::vector<std::string>& idioms() const { return idioms_; }
    bool contains(const std::string& idiom) const { return known_.count(idiom) > 0; }
    // Adds an idiom not yet in the notebook; true once it is on disk (when the write fails it stays listed
    // for this run only). An idiom already there changes nothing.
    bool add(const std::string& idiom);

    static std::string encode(const std::string& idiom);
    // The idiom of a record, or "" when it is no record of a found idiom.
    static std::string decode(const std::string& record);

private:
    engine::AppendJournal journal_;
    std::vector<std::string> idioms_;
    std::unordered_set<std::string> known_;
};

}  // namespace game
