// The passes of GameData: each pass one record of the pass journal, replayed at start-up and folded into the
// catalogue copy and the settings file at quiet moments.
//
// Why a kill at any moment keeps a pass whole: the pass exists once its journal record is on disk, and the
// record carries all of it (level id, points, guide count). A torn record fails its checksum and is cut off,
// so that pass never happened. The fold writes the catalogue copy first and the settings file second, each
// replaced in one rename, and empties the journal only after both: a kill in between leaves the journal, and
// the next start replays it again. Replay is idempotent: marking a level finished twice changes nothing, and
// the points and guide count of a pass count only when its seq is above the seq the settings file says its
// values include (kPassesFoldedKey, written in the same file as the score, so the two cannot disagree).
#include <algorithm>
#include <vector>

#include "data/CatalogueKeys.h"
#include "data/GameData.h"
#include "data/KillPoints.h"
#include "data/SettingsKeys.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/KillPoint.h"
#include "engine/storage/UserDefault.h"

namespace game {

namespace {

engine::UserDefault* settings() {
    return engine::UserDefault::getInstance();
}

}  // namespace

void GameData::openJournal() {
    std::vector<PassJournal::Pass> passes;
    if (!journal_.open(engine::FileUtils::getInstance().getWritablePath(), passes)) return;
    const int folded = settings()->getIntegerForKey(kPassesFoldedKey, 0);
    lastPassSeq_ = folded;
    for (const PassJournal::Pass& pass : passes) {
        applyPass(pass, pass.seq > folded);
        lastPassSeq_ = std::max(lastPassSeq_, pass.seq);
    }
    unfoldedPasses_ = static_cast<int>(passes.size());
    if (passes.empty()) return;
    engine::log("warning! pass journal: replayed %zu passes that were not folded yet", passes.size());
    foldPasses();
}

void GameData::applyPass(const PassJournal::Pass& pass, bool countPoints, engine::VariantMap* level) {
    if (pass.credited) {
        engine::VariantMap byId{{LevelKey::kId, pass.levelId}};
        updatebFinished(level ? *level : byId, LevelKey::kFinished, true);
    }
    if (!countPoints) return;
    // The settings keep the values in memory; the journal record is what makes them durable until the fold.
    engine::UserDefault::Group deferred(engine::UserDefault::Group::End::Defer);
    saveLeadTime(pass.guideCount);
    if (pass.credited) setCurScore(curScore + pass.points);
    settings()->setIntegerForKey(kPassesFoldedKey, pass.seq);
}

void GameData::recordPass(engine::VariantMap& level, bool credited, int points) {
    if (!journal_.isOpen()) openJournal();
    PassJournal::Pass pass;
    pass.seq = lastPassSeq_ + 1;
    pass.levelId = level.get(LevelKey::kId).asString();
    pass.credited = credited;
    pass.points = std::max(points, 0);
    pass.guideCount = getLeadGameTimes() + 1;
    if (!journal_.isOpen() || !journal_.append(pass)) {
        // Without a journal the pass is saved as whole files, catalogue copy first.
        engine::log("error! pass journal: unusable, the pass of level %s is saved directly",
                    pass.levelId.c_str());
        saveLeadTime(pass.guideCount);
        if (credited) {
            updatebFinished(level, LevelKey::kFinished, true);
            saveItems(kWordsItemsFile, modes_);
            setCurScore(curScore + pass.points);
        }
        return;
    }
    engine::killPoint(KillPoints::kPassJournaled);
    lastPassSeq_ = pass.seq;
    ++unfoldedPasses_;
    applyPass(pass, true, &level);
}

void GameData::foldPasses() {
    if (unfoldedPasses_ == 0 || !journal_.isOpen()) return;
    if (!writeModes(kWordsItemsFile, modes_)) return;
    engine::killPoint(KillPoints::kFoldCatalogueSaved);
    if (!settings()->flush()) return;
    engine::killPoint(KillPoints::kFoldSettingsSaved);
    if (journal_.clear()) unfoldedPasses_ = 0;
}

void GameData::foldPassesIfDue() {
    if (unfoldedPasses_ >= kPassesPerFold) foldPasses();
}

}  // namespace game
