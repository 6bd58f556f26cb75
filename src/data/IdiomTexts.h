#pragma once

#include <string>

#include "data/IdiomNotebook.h"
#include "data/IdiomNotes.h"
#include "data/TraditionalIdioms.h"

namespace game {

// The idiom texts beside the catalogue, each read on its first use: the notes of the result screens' cards,
// the Traditional forms the board shows, and the notebook of idioms found.
class IdiomTexts {
public:
    // The notes of "IdiomNotes.plist".
    const IdiomNotes& getIdiomNotes();
    // The Traditional forms of "IdiomsTraditional.plist".
    const TraditionalIdioms& getTraditionalIdioms();
    // A catalogue idiom as the player reads it: its Traditional form when the texts are in Traditional
    // characters, else the idiom itself (also for an idiom the table lacks).
    std::string shownIdiom(const std::string& idiom);
    // The catalogue idiom that is shown as this text: the inverse of shownIdiom.
    std::string catalogueIdiom(const std::string& shown);
    // The notebook of the writable directory.
    const IdiomNotebook& getNotebook();
    // A catalogue idiom was traced; written down durably the first time.
    void noteIdiomFound(const std::string& idiom);

private:
    IdiomNotes idiomNotes_;
    bool idiomNotesRead_ = false;
    TraditionalIdioms traditionalIdioms_;
    bool traditionalIdiomsRead_ = false;
    IdiomNotebook notebook_;
    bool notebookOpened_ = false;
};

}  // namespace game
