#pragma once

#include <set>
#include <string>

#include "engine/base/Variant.h"

namespace game {

// The level catalogue: resource file, name of its writable copy and key of its version stamp.
constexpr const char* kWordsItemsFile = "WordsItems.plist";
constexpr const char* kSquareItemsFile = "squareItems.plist";

// The catalogue's files: the resource file found through the search paths, the writable copy beside the
// settings (read, salvaged when damaged, written crash-safely) and the version stamp that tells whether the
// copy is current.
class CatalogueCopy {
public:
    // The "item" array of the resource file.
    static engine::VariantVector loadDataFromPlist(const std::string& fileName);
    // The writable copy was written by this version or a later one (text comparison of version stamps).
    static bool bUpdatedForItems(const std::string& fileName);
    static void saveUpdatedForItems(const std::string& fileName);
    // Where the writable copy of that name lies.
    static std::string writablePath(const std::string& fileName);

    // The "modes" of the writable copy; empty when it is missing, damaged or has none.
    engine::VariantVector getItems(const std::string& fileName);
    // The writable copy's mode list. A copy that does not read as a whole is moved aside, and what could be
    // read of it and of its previous generation comes back with salvaged set: progress to carry into a list
    // rebuilt from the resource file, not a list to use. A copy without read permission is left alone and
    // never written.
    engine::VariantVector read(const std::string& fileName, bool& salvaged);
    // Writes {"modes": modes} to the writable copy in one rename, trying once more on failure; true when one
    // write succeeded. The list is borrowed for the write (moved out and back) instead of copied.
    bool write(const std::string& fileName, engine::VariantVector& modes);

    // The number of the last pass the copy of "WordsItems.plist" includes: read with it, written with it; -1
    // when it has none.
    int foldedInCopy() const { return foldedInCopy_; }
    void setFoldedInCopy(int seq) { foldedInCopy_ = seq; }

private:
    static void logRootEntries(const engine::VariantMap& root);

    // Copies read whole or written by this run (they may become the previous generation), and copies this
    // run may not read (never written over).
    std::set<std::string> wholeCopies_;
    std::set<std::string> unusableCopies_;
    int foldedInCopy_ = -1;
};

}  // namespace game
