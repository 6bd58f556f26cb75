/*
 * Breaks text into lines greedily. layoutText decodes to code points, so no cut lands inside a
 * multi-byte character, splits at line feeds and passes each paragraph to breakParagraph. That
 * appends through addLine, which keeps lines and widths the same length, and the block size is
 * computed last.
 */
#include "engine/scene/TextLayout.h"

#include <algorithm>

#include "engine/scene/Utf8.h"

namespace engine {

namespace {

bool isSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

// Punctuation that must not begin a line.
bool closes(char32_t c) {
    static constexpr std::u32string_view kClosing = U"，。、；：！？）」』】》〉”’…,.;:!?)]}%";
    return kClosing.find(c) != std::u32string_view::npos;
}

// May a line end before chars[k] (0 < k < size)?
bool canBreakBefore(const std::u32string& chars, size_t k) {
    // Refusing a break before a space puts it after the whole run of spaces, where the line end
    // can trim them.
    if (closes(chars[k]) || isSpace(chars[k])) return false;
    return isSpace(chars[k - 1]) || isCjk(chars[k - 1]) || isCjk(chars[k]);
}

float widthOf(const Font& font, const std::u32string& chars, size_t begin, size_t end) {
    // Trailing spaces are not measured, so a space at the limit does not push its word to the next
    // line.
    while (end > begin && isSpace(chars[end - 1]))
        --end;
    return font.measure(encodeUtf8(std::u32string_view(chars).substr(begin, end - begin)));
}

void addLine(TextLayout& layout, const Font& font, const std::u32string& chars, size_t begin, size_t end) {
    while (end > begin && isSpace(chars[end - 1]))
        --end;
    layout.lines.push_back(encodeUtf8(std::u32string_view(chars).substr(begin, end - begin)));
    layout.widths.push_back(font.measure(layout.lines.back()));
}

void breakParagraph(TextLayout& layout, const Font& font, const std::u32string& chars, float maxWidth,
                    bool breakWithoutSpace) {
    size_t start = 0;
    while (true) {
        if (maxWidth <= 0 || widthOf(font, chars, start, chars.size()) <= maxWidth) {
            addLine(layout, font, chars, start, chars.size());
            return;
        }
        // The first character that no longer fits.
        size_t over = start + 1;
        // Starting one past start guarantees progress even when a single character is wider than
        // maxWidth.
        while (over < chars.size() && widthOf(font, chars, start, over + 1) <= maxWidth)
            ++over;
        // Zero can mean "no break found" because the search below only accepts positions after
        // start.
        size_t cut = 0;
        // Searches backwards for the longest line that fits. With characters 10 wide and maxWidth
        // 30, "ab cd" stops at over 3, the "c"; a break is allowed there, giving "ab" and "cd".
        for (size_t k = over; k > start; --k) {
            if (k < chars.size() && canBreakBefore(chars, k)) {
                cut = k;
                break;
            }
        }
        if (cut == 0) {
            cut = over;
            // Without breaking inside words, the overflowing word runs on to its end.
            while (!breakWithoutSpace && cut < chars.size() && !canBreakBefore(chars, cut))
                ++cut;
        }
        addLine(layout, font, chars, start, cut);
        start = cut;
        while (start < chars.size() && isSpace(chars[start]))
            ++start;
        // Trailing spaces alone do not produce another line.
        if (start >= chars.size()) return;
    }
}

}  // namespace

TextLayout layoutText(const Font& font, std::string_view text, float maxWidth, bool breakWithoutSpace) {
    TextLayout layout;
    if (text.empty()) return layout;
    const std::u32string all = decodeUtf8(text);
    size_t begin = 0;
    while (true) {
        // When no line feed is left, find returns npos and min turns it into the end of the text.
        const size_t end = std::min(all.find(U'\n', begin), all.size());
        std::u32string paragraph = all.substr(begin, end - begin);
        if (!paragraph.empty() && paragraph.back() == U'\r') paragraph.pop_back();
        breakParagraph(layout, font, paragraph, maxWidth, breakWithoutSpace);
        // Text that ends in a line feed goes round once more with an empty paragraph and so gains
        // an empty last line.
        if (end >= all.size()) break;
        begin = end + 1;
    }
    for (float w : layout.widths)
        layout.width = std::max(layout.width, w);
    const auto n = static_cast<float>(layout.lines.size());
    layout.height = n == 0 ? 0 : (n - 1) * font.lineSkip() + font.height();
    return layout;
}

}  // namespace engine
