/*
 * Cuts a text down to a short excerpt, character by character: characterLength validates the next
 * character, and answerExcerpt copies it or puts the replacement in its place.
 */
#include "store/AnswerExcerpt.h"

namespace game {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool continuation(unsigned char byte, unsigned char low = 0x80, unsigned char high = 0xBF) {
    return byte >= low && byte <= high;
}

// The length of the valid UTF-8 character at the start of text, 0 when none begins there. Overlong forms,
// surrogates and values past U+10FFFF are not valid.
size_t characterLength(std::string_view text) {
    // Reading past the end gives 0, which is no continuation byte, so a character cut off by the
    // end of the text counts as invalid. An empty text would yield length 1; the caller passes at
    // least one byte.
    auto at = [&text](size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0; };
    const unsigned char lead = at(0);
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return continuation(at(1)) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        return continuation(at(1), low, high) && continuation(at(2)) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        return continuation(at(1), low, high) && continuation(at(2)) && continuation(at(3)) ? 4 : 0;
    }
    return 0;
}

}  // namespace

std::string answerExcerpt(std::string_view text) {
    std::string excerpt;
    size_t offset = 0;
    for (size_t shown = 0; shown < kAnswerExcerptLength && offset < text.size(); ++shown) {
        const size_t length = characterLength(text.substr(offset));
        const unsigned char first = static_cast<unsigned char>(text[offset]);
        if (length == 0 || first < 0x20 || first == 0x7F) {
            excerpt += kReplacement;
            // An invalid byte is skipped alone, so reading resumes at the next one: E4 BD 41 gives
            // two replacements and then "A".
            offset += length == 0 ? 1 : length;
        } else {
            excerpt.append(text.substr(offset, length));
            offset += length;
        }
    }
    // Bytes are left over only when the limit stopped the loop: 200 ASCII letters get no suffix,
    // 250 end in "… (250 bytes)".
    if (offset < text.size()) excerpt += "… (" + std::to_string(text.size()) + " bytes)";
    return excerpt;
}

}  // namespace game
