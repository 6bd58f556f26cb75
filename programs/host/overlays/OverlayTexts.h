#pragma once

#include <string>

namespace player {

// The overlays' own words, in the device language (Chinese or English), as the phone's system dialogs and
// the Java part's screens would show them.
struct OverlayTexts {
    const char* ok;
    const char* buy;
    const char* cancel;
    const char* close;
    const char* videoTitle;
    const char* videoHint;
    const char* advertTitle;
    const char* advertHint;

    // "Buy <title> for <price>?"
    std::string purchaseQuestion(const std::string& title, const std::string& price) const;

    static const OverlayTexts& current();

    bool chinese = false;
};

}  // namespace player
