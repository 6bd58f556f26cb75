#pragma once

#include <vector>

#include "data/PassJournal.h"
#include "engine/base/Variant.h"

namespace game {

class Catalogue;
class Counters;

// The bookkeeping of passed levels: each pass one record of the pass journal, replayed at start-up and folded
// into the settings file and the catalogue copy at quiet moments; a failed save is reported once and tried
// again at the next fold.
class PassKeeper {
public:
    static constexpr int kPassesPerFold = 16;

    PassKeeper(Catalogue& catalogue, Counters& counters) : catalogue_(catalogue), counters_(counters) {}

    // Opens the pass journal of the writable directory afresh, replays what it holds into the catalogue just
    // loaded and folds it.
    void reopen();
    // A listed level was passed: sets the guide count one higher and, when credited, marks the level finished
    // (in the catalogue and in level) and adds points to the score, all as one record of the journal flushed
    // to disk once.
    void recordPass(engine::VariantMap& level, bool credited, int points);
    // Writes the journaled passes into the settings file, then into the catalogue copy, then empties the
    // journal; nothing when the journal is empty and no earlier save failed.
    void foldPasses();
    // foldPasses() once the journal holds kPassesPerFold passes.
    void foldPassesIfDue();

private:
    void openJournal();
    // The effect of one pass in memory (also on level, when given); the points and guide count only when
    // countPoints.
    void applyPass(const PassJournal::Pass& pass, bool countPoints, engine::VariantMap* level = nullptr);
    // Which of the stored fold numbers to trust.
    int foldedSeq(const std::vector<PassJournal::Pass>& passes);
    // After each save of progress: the first failure since the last success posts "kProgressNotSavedEvent",
    // and the next fold tries again.
    void reportSave(bool saved);

    Catalogue& catalogue_;
    Counters& counters_;
    PassJournal journal_;
    int lastPassSeq_ = 0;
    bool saveFailed_ = false;
    int unfoldedPasses_ = 0;
};

}  // namespace game
