// A pass is one record of the pass journal, replayed at start-up and folded into the settings file and the
// catalogue copy at quiet moments.
//
// Why a kill at any moment keeps a pass whole: the pass exists once its journal record is on disk, and the
// record carries all of it (level id, points, guide count). A torn record fails its checksum and is left
// out, so that pass never happened. The fold writes the settings file first and the catalogue copy second,
// each replaced in one rename, and empties the journal only after both: a kill in between leaves the
// journal, and the next start replays it again. Replay is idempotent: marking a level finished twice changes
// nothing, and the points and guide count of a pass count only when its seq is above the fold number, the
// seq of the last pass the stored score includes.
//
// The fold number is kept three times: twice in the settings file, in the same write as the score
// (kPassesFoldedKey and kPassesFoldedCheckKey), and once in the catalogue copy, written at each fold after
// the settings. A single damaged or lost value leaves the other settings key to tell the true one; when the
// two settings keys disagree, the one the journal or the catalogue copy confirms wins (the settings may run
// ahead of the copy only while the journal still holds the pass they name), else the smaller one.
#include "data/PassKeeper.h"

#include <algorithm>
#include <vector>

#include "data/Catalogue.h"
#include "data/CatalogueKeys.h"
#include "data/Counters.h"
#include "data/KillPoints.h"
#include "data/SettingsKeys.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/events/EventCustom.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/KillPoint.h"
#include "engine/storage/UserDefault.h"
#include "util/CustomEvents.h"

namespace game {

namespace {

engine::UserDefault* settings() {
    return engine::UserDefault::getInstance();
}

}  // namespace

void PassKeeper::reopen() {
    journal_.close();
    openJournal();
}

void PassKeeper::openJournal() {
    std::vector<PassJournal::Pass> passes;
    // A journal that can only be read still shows its passes; they are folded once it can be written.
    const bool writable = journal_.open(engine::FileUtils::getInstance().getWritablePath(), passes);
    const int folded = foldedSeq(passes);
    lastPassSeq_ = folded;
    for (const PassJournal::Pass& pass : passes) {
        applyPass(pass, pass.seq > folded);
        lastPassSeq_ = std::max(lastPassSeq_, pass.seq);
    }
    unfoldedPasses_ = static_cast<int>(passes.size());
    if (passes.empty() || !writable) return;
    engine::log(engine::LogLevel::Warning,
                "warning! pass journal: replayed %zu passes that were not folded yet", passes.size());
    foldPasses();
}

int PassKeeper::foldedSeq(const std::vector<PassJournal::Pass>& passes) {
    const auto stored = [](const char* key) {
        const int value = settings()->getIntegerForKey(key, -1);
        return value >= 0 && value <= Counters::kMax ? value : -1;
    };
    const int inCopy = catalogue_.copy().foldedInCopy();
    const int first = stored(kPassesFoldedKey);
    const int second = stored(kPassesFoldedCheckKey);
    if (first == second && first >= 0) return first;
    // No pass folded yet, or files of a version that kept the number once.
    if (second < 0 && inCopy < 0) return std::max(first, 0);
    int folded = 0;
    if (first >= 0 && second >= 0) {
        const auto confirmed = [&](int seq) {
            return seq == inCopy || std::any_of(passes.begin(), passes.end(),
                                                [seq](const auto& pass) { return pass.seq == seq; });
        };
        folded = confirmed(first) != confirmed(second) ? (confirmed(first) ? first : second)
                                                       : std::min(first, second);
    } else {
        folded = std::max({first, second, inCopy, 0});
    }
    engine::log(engine::LogLevel::Warning,
                "warning! pass journal: the stored fold numbers disagree (settings %d and %d, catalogue copy "
                "%d); %d is taken",
                first, second, inCopy, folded);
    // Both keys say it from now on (written with the next change of the settings).
    engine::UserDefault::Group deferred(engine::UserDefault::Group::End::Defer);
    settings()->setIntegerForKey(kPassesFoldedKey, folded);
    settings()->setIntegerForKey(kPassesFoldedCheckKey, folded);
    return folded;
}

void PassKeeper::applyPass(const PassJournal::Pass& pass, bool countPoints, engine::VariantMap* level) {
    if (pass.credited) {
        engine::VariantMap byId{{LevelKey::kId, pass.levelId}};
        catalogue_.updatebFinished(level ? *level : byId, LevelKey::kFinished, true);
    }
    if (!countPoints) return;
    // The settings keep the values in memory; the journal record is what makes them durable until the fold.
    engine::UserDefault::Group deferred(engine::UserDefault::Group::End::Defer);
    counters_.saveLeadTime(pass.guideCount);
    if (pass.credited) counters_.setCurScore(counters_.curScore + pass.points);
    settings()->setIntegerForKey(kPassesFoldedKey, pass.seq);
    settings()->setIntegerForKey(kPassesFoldedCheckKey, pass.seq);
}

void PassKeeper::recordPass(engine::VariantMap& level, bool credited, int points) {
    if (!journal_.isOpen()) openJournal();
    PassJournal::Pass pass;
    pass.seq = lastPassSeq_ + 1;
    pass.levelId = level.get(LevelKey::kId).asString();
    pass.credited = credited;
    pass.points = std::max(points, 0);
    pass.guideCount = counters_.getLeadGameTimes() + 1;
    if (!journal_.isOpen() || !journal_.append(pass)) {
        // Without a journal the pass is saved as whole files, catalogue copy first.
        engine::log(engine::LogLevel::Error,
                    "error! pass journal: unusable, the pass of level %s is saved directly",
                    pass.levelId.c_str());
        counters_.saveLeadTime(pass.guideCount);
        bool saved = true;
        if (credited) {
            catalogue_.updatebFinished(level, LevelKey::kFinished, true);
            saved = catalogue_.writeList(kWordsItemsFile);
            counters_.setCurScore(counters_.curScore + pass.points);
        }
        reportSave(saved && settings()->flush());
        return;
    }
    engine::killPoint(KillPoints::kPassJournaled);
    lastPassSeq_ = pass.seq;
    ++unfoldedPasses_;
    applyPass(pass, true, &level);
}

void PassKeeper::foldPasses() {
    const bool journaled = unfoldedPasses_ > 0 && journal_.isOpen();
    // Without passes to fold, a fold still retries a save that failed.
    if (!journaled && !saveFailed_) return;
    if (!settings()->flush()) return reportSave(false);
    engine::killPoint(KillPoints::kFoldSettingsSaved);
    catalogue_.copy().setFoldedInCopy(settings()->getIntegerForKey(kPassesFoldedKey, 0));
    if (!catalogue_.writeList(kWordsItemsFile)) return reportSave(false);
    engine::killPoint(KillPoints::kFoldCatalogueSaved);
    if (journaled && !journal_.clear()) return reportSave(false);
    if (journaled) unfoldedPasses_ = 0;
    reportSave(true);
}

void PassKeeper::reportSave(bool saved) {
    if (saved || saveFailed_) {
        saveFailed_ = !saved;
        return;
    }
    saveFailed_ = true;
    engine::log(engine::LogLevel::Error,
                "error! progress: a save failed; it is kept in memory and tried again at the next fold");
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kProgressNotSavedEvent,
                                                                               engine::userDataFromInt(0));
}

void PassKeeper::foldPassesIfDue() {
    if (unfoldedPasses_ >= kPassesPerFold) foldPasses();
}

}  // namespace game
