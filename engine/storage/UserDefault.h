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
// its key, and the other values are used. A file that cannot be read at all (truncated, garbage, a directory
// in its place) is moved aside as "settings.plist.corrupt-DATE" for inspection, with one "error!" line, and
// the store starts empty; the next write makes a new file.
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

private:
    UserDefault() = default;
    void ensureLoaded();
    void set(const std::string& key, Variant value);
    bool save();
    void endGroup(Group::End end);

    VariantMap values_;
    std::string path_;
    bool loaded_ = false;
    bool unsaved_ = false;
    int groups_ = 0;
};

}  // namespace engine
