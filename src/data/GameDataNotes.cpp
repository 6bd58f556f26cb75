/*
 * Reads the idiom notes once, on first request; a failed load is not retried.
 */
#include "data/GameData.h"

namespace game {

const IdiomNotes& GameData::getIdiomNotes() {
    if (!idiomNotesRead_) {
        idiomNotesRead_ = true;
        idiomNotes_.load(IdiomNotes::kFile);
    }
    return idiomNotes_;
}

}  // namespace game
