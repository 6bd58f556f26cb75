#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Font.h"

namespace engine {

// Text broken into lines for one face.
struct TextLayout {
    std::vector<std::string> lines;
    std::vector<float> widths;
    // Widest line and the block's height ((lines − 1) line skips plus one line's height; 0 for no lines).
    float width = 0;
    float height = 0;
};

// Breaks `text` at its line breaks and, when `maxWidth` > 0, wherever a line would grow wider than
// `maxWidth`: after spaces and before or after Chinese and other CJK characters (never before closing
// punctuation), so Chinese text breaks without spaces. A word wider than a line is split between characters
// when `breakWithoutSpace` is set and overflows otherwise. Spaces at a break are dropped. Empty text has no
// lines.
TextLayout layoutText(const Font& font, std::string_view text, float maxWidth, bool breakWithoutSpace);

}  // namespace engine
