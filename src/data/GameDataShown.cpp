// The idioms of GameData as the player reads them, and the notebook of those found.
#include "data/GameData.h"
#include "engine/storage/FileUtils.h"
#include "util/LocalizeUtils.h"

namespace game {

namespace {

// Without a LocalizeUtils instance the answer is false, so shownIdiom and catalogueIdiom return
// their argument unchanged and don't load the table.
bool traditionalTexts() {
    const LocalizeUtils* texts = LocalizeUtils::getInstance();
    return texts && texts->isTraditional();
}

}  // namespace

const TraditionalIdioms& GameData::getTraditionalIdioms() {
    if (!traditionalIdiomsRead_) {
        // Set before the load, whose result is not looked at: the file is tried once per object,
        // even if that fails.
        traditionalIdiomsRead_ = true;
        traditionalIdioms_.load(TraditionalIdioms::kFile);
    }
    return traditionalIdioms_;
}

std::string GameData::shownIdiom(const std::string& idiom) {
    if (!traditionalTexts()) return idiom;
    const TraditionalIdiom* entry = getTraditionalIdioms().find(idiom);
    return entry ? entry->traditional : idiom;
}

std::string GameData::catalogueIdiom(const std::string& shown) {
    if (!traditionalTexts()) return shown;
    const TraditionalIdiom* entry = getTraditionalIdioms().findTraditional(shown);
    return entry ? entry->idiom : shown;
}

const IdiomNotebook& GameData::getNotebook() {
    if (!notebookOpened_) {
        notebookOpened_ = true;
        notebook_.open(engine::FileUtils::getInstance().getWritablePath());
    }
    return notebook_;
}

void GameData::noteIdiomFound(const std::string& idiom) {
    // Must come before add: open clears the notebook's lists, so an idiom added to an unopened
    // notebook would drop out of them at the later open.
    getNotebook();
    notebook_.add(idiom);
}

}  // namespace game
