#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/storage/AppendJournal.h"

namespace game {

// The journal of passed levels, "passes.journal" in the writable directory: one durable record per pass,
// written at the moment of the pass, so that a level's finished flag and its points can never be saved one
// without the other. PassKeeper folds the records into the catalogue copy and the settings file at quiet
// moments and then empties the journal.
class PassJournal {
public:
    static constexpr const char* kFileName = "passes.journal";

    // One pass. seq numbers the passes of a data directory from 1 on and never repeats: the settings file
    // keeps the seq of the last pass its score includes, so that replaying the journal adds each pass's
    // points exactly once.
    struct Pass {
        int seq = 0;
        std::string levelId;
        // The level is (again) marked finished; false for a replay of a finished level that earns nothing.
        bool credited = false;
        int points = 0;
        // The first-play guide count after the pass.
        int guideCount = 0;
    };

    // Opens the journal in dir and returns its passes in order; false when it cannot be used (one log line),
    // with the passes it could read all the same (a read-only directory).
    bool open(const std::string& dir, std::vector<Pass>& passes);
    bool isOpen() const { return journal_.isOpen(); }
    void close() { journal_.close(); }
    // True once the pass is on disk.
    bool append(const Pass& pass);
    bool clear() { return journal_.clear(); }

    // decode() refuses a record whose seq, points or guide count lies outside 0 to this (the Counters
    // have the same bound).
    static constexpr int kMaxValue = 1000000000;

    static std::string encode(const Pass& pass);
    static std::optional<Pass> decode(const std::string& record);

private:
    engine::AppendJournal journal_;
};

}  // namespace game
