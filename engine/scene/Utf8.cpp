/*
 * Converts between UTF-8 and code points. Decoding accepts any bytes and puts U+FFFD where a
 * sequence is malformed, while encoding does no checks and expects values up to 0x10ffff.
 */
#include "engine/scene/Utf8.h"

namespace engine {

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Number of continuation bytes, read from the lead byte's top bits; 4 marks a byte that
        // cannot start a sequence.
        const size_t extra = lead < 0x80           ? 0
                             : (lead >> 5) == 0x6  ? 1
                             : (lead >> 4) == 0xe  ? 2
                             : (lead >> 3) == 0x1e ? 3
                                                   : 4;
        char32_t c = extra == 0 ? lead : extra == 1 ? lead & 0x1f : extra == 2 ? lead & 0x0f : lead & 0x07;
        // A sequence cut off by the end of the text is rejected before its missing bytes are read.
        bool valid = extra < 4 && i + extra < text.size();
        for (size_t k = 1; valid && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xc0) == 0x80;
            // Each continuation byte adds six bits: e4 b8 ad goes from 0x4 to 0x138 to 0x4e2d.
            c = c << 6 | (next & 0x3f);
        }
        // A value that fits a shorter sequence is rejected, such as c0 80 for zero.
        const bool overlong =
            (extra == 1 && c < 0x80) || (extra == 2 && c < 0x800) || (extra == 3 && c < 0x10000);
        if (!valid || overlong || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff)) {
            out.push_back(0xfffd);
            // Skipping a single byte lets decoding pick up at the next valid lead: e4 b8 41 gives
            // two U+FFFD and then "A".
            ++i;
        } else {
            out.push_back(c);
            i += extra + 1;
        }
    }
    return out;
}

std::string encodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xc0 | c >> 6));
            out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
        } else if (c < 0x10000) {
            // The reverse of decoding: 0x4e2d splits into 4, 0x38 and 0x2d, giving e4 b8 ad.
            out.push_back(static_cast<char>(0xe0 | c >> 12));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
        } else {
            out.push_back(static_cast<char>(0xf0 | c >> 18));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3f)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
        }
    }
    return out;
}

// The first range also contains the ideographic space 0x3000, so callers that treat spaces
// differently must test for them first.
bool isCjk(char32_t c) {
    return (c >= 0x2e80 && c <= 0x9fff) ||  // radicals, punctuation, kana, ideographs
           (c >= 0xac00 && c <= 0xd7af) ||  // hangul
           (c >= 0xf900 && c <= 0xfaff) ||  // compatibility ideographs
           (c >= 0xfe30 && c <= 0xfe4f) ||  // compatibility forms
           (c >= 0xff00 && c <= 0xffef) ||  // full-width forms
           (c >= 0x20000 && c <= 0x3ffff);  // extension planes
}

}  // namespace engine
