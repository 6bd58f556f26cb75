/*
 * Loads each text source on the first call that needs it, guarded by one flag per source, and
 * serves it from memory afterwards. The two translations consult the table only while the texts
 * are Traditional; otherwise they hand the argument back.
 */
#include "data/IdiomTexts.h"

#include "engine/storage/FileUtils.h"
#include "util/LocalizeUtils.h"

namespace game {

namespace {

bool traditionalTexts() {
    const LocalizeUtils* texts = LocalizeUtils::getInstance();
    return texts && texts->isTraditional();
}

}  // namespace

const IdiomNotes& IdiomTexts::getIdiomNotes() {
    if (!idiomNotesRead_) {
        // Set whether or not the load succeeds, so a missing file is not read and logged again on
        // each call.
        idiomNotesRead_ = true;
        idiomNotes_.load(IdiomNotes::kFile);
    }
    return idiomNotes_;
}

const TraditionalIdioms& IdiomTexts::getTraditionalIdioms() {
    if (!traditionalIdiomsRead_) {
        traditionalIdiomsRead_ = true;
        traditionalIdioms_.load(TraditionalIdioms::kFile);
    }
    return traditionalIdioms_;
}

std::string IdiomTexts::shownIdiom(const std::string& idiom) {
    if (!traditionalTexts()) return idiom;
    const TraditionalIdiom* entry = getTraditionalIdioms().find(idiom);
    return entry ? entry->traditional : idiom;
}

std::string IdiomTexts::catalogueIdiom(const std::string& shown) {
    if (!traditionalTexts()) return shown;
    const TraditionalIdiom* entry = getTraditionalIdioms().findTraditional(shown);
    // A text the table lacks comes back as it is, so callers can't tell a miss from an idiom
    // written alike in both scripts.
    return entry ? entry->idiom : shown;
}

const IdiomNotebook& IdiomTexts::getNotebook() {
    if (!notebookOpened_) {
        notebookOpened_ = true;
        notebook_.open(engine::FileUtils::getInstance().getWritablePath());
    }
    return notebook_;
}

void IdiomTexts::noteIdiomFound(const std::string& idiom) {
    // Called for its side effect: the journal must be open before add can append to it.
    getNotebook();
    notebook_.add(idiom);
}

}  // namespace game
