#pragma once

#include <string>

#include "engine/base/Variant.h"

namespace engine {

// The key-value settings store: typed text, integer and boolean values kept in the property list
// "settings.plist" in the writable directory. Every change is written to disk at once and crash-safely, so a
// crash or a kill never loses an acknowledged write nor leaves a torn file; the changes made inside one Group
// are written together, once. A missing key reads as the caller's default; a stored value of another kind is
// converted as Variant converts it. Main thread only.
//
// The file is read on first use, so a program sets the writable directory (FileUtils) before touching the
// store. A value that cannot be read (an integer too large, say) is left out with one "error!" line naming
// its key, the other values are used and the previous generation's value takes its place. Each write keeps
// the file it replaces, when that was whole, as "settings.plist.previous". A file that cannot be read as a
// whole (cut, a flipped bit, garbage, a directory in its place) gives up only the entries the damage touched:
// the others are read from it, the values it lacks come from the previous generation, the damaged file is
// moved aside as "settings.plist.corrupt-DATE" and what was recovered is written as a new file, with one
// "error!" line. A file the program has no permission to read is left untouched and nothing is saved over it
// (unusable() says why).
class UserDefault {
public:
    static UserDefault* getInstance();

    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    bool getBoolForKey(const std::string& key, bool defaultValue = false);

    void setStringForKey(const std::string& key, const std::string& value);
    void setIntegerForKey(const std::string& key, int value);
    void setBoolForKey(const std::string& key, bool value);
    void deleteValueForKey(const std::string& key);
    // While one is alive, changes are kept in memory; when the outermost one ends it writes them all in one
    // go, or, made with End::Defer, leaves them for the next write or flush() (for values whose durability
    // something else provides, such as a journal that is folded into the file later).
    class Group {
    public:
        enum class End { Write, Defer };
        explicit Group(End end = End::Write);
        ~Group();
        Group(const Group&) = delete;
        Group& operator=(const Group&) = delete;

    private:
        End end_;
    };

    // Writes the values if an earlier write failed or values were staged; true when the file holds them all.
    bool flush();
    // Forgets the values in memory and reads the file again from the current writable directory (tests point
    // the store at a fresh directory this way).
    void reload();
    // Forgets the values in memory and the file without reading anything; the next use reads the settings
    // file of the writable directory set by then, as at the start of a program.
    void reset();
    // The settings file in use ("" before first use).
    const std::string& getFilePath() const { return path_; }
    // Why the settings file can be neither read nor written ("" when it can), after first use.
    const std::string& unusable() const { return unusable_; }

private:
    UserDefault() = default;
    void ensureLoaded();
    // Reads what can be read of a damaged file and its previous generation; what tells why it is damaged.
    void salvage(const std::string& what);
    // Adds the values of the previous generation that values_ lacks; returns how many.
    size_t takeFromPrevious();
    void set(const std::string& key, Variant value);
    bool save();
    void endGroup(Group::End end);

    VariantMap values_;
    std::string path_;
    // The file on disk was read whole or written here, so it may become the previous generation.
    bool fileWhole_ = false;
    std::string unusable_;
    bool loaded_ = false;
    bool unsaved_ = false;
    int groups_ = 0;
};

}  // namespace engine
