#pragma once

namespace game {

// The keys of the level catalogue: "WordsItems.plist" in the resources, its writable copy, and their mode and
// level records. The game, the driver and the catalogue tool all name them through these.

// The root dictionary of each file.
struct CatalogueKey {
    // Resource file: the array of mode records (the shop lists have the same root, with pack records).
    static constexpr const char* kItems = "item";
    // Writable copy: the array of mode records.
    static constexpr const char* kModes = "modes";
    // Writable copy: the seq of the last journaled pass folded into it, a second copy of the settings'
    // kPassesFoldedKey (data/SettingsKeys.h).
    static constexpr const char* kPassesFolded = "passesFolded";
};

// A mode record.
struct ModeKey {
    static constexpr const char* kLevels = "levels";
    // Path sets, "?"-separated; each holds "/"-separated paths of ","-separated cell numbers.
    static constexpr const char* kPaths = "paths";
    // "1" when the mode was bought with coins.
    static constexpr const char* kBuy = "bBuy";
    // Picture directory prefix.
    static constexpr const char* kDir = "dir";
    static constexpr const char* kSquareButton = "sqaure_btn";
    static constexpr const char* kSquareButtonDark = "sqaure_btn_dark";
};

// A level record.
struct LevelKey {
    // Decimal text, numbered from "0" in catalogue order.
    static constexpr const char* kId = "id";
    // The level's idioms, ","-separated.
    static constexpr const char* kWords = "words";
    // "1" when passed, "0" when not.
    static constexpr const char* kFinished = "bFinished";
    // Failed tries, an integer.
    static constexpr const char* kTryTimes = "try_times";
};

}  // namespace game
