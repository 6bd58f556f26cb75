/*
 * Converts text between UTF-8 and UTF-16 by way of single code points, and wraps both directions
 * for Java strings. Ill-formed input doesn't stop a conversion: the bad unit becomes a replacement
 * character and the scan goes on, so these functions report no text errors. The JNI wrappers clear
 * a Java exception before they return, giving null or empty text in its place.
 */
#include "engine/backends/jni/JniText.h"

#include "engine/backends/jni/JniVm.h"

namespace engine {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The code point of the well-formed sequence at text[i], and its length; length 0 when there is none.
char32_t decodeAt(std::string_view text, size_t i, size_t& length) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned char lead = byte(0);
    length = 0;
    if (lead < 0x80) {
        length = 1;
        return lead;
    }
    // The lead byte gives the sequence's length, its first payload bits and the smallest code
    // point that needs that length. A stray continuation byte or a lead of 0xF8 and up matches no
    // case.
    size_t need;
    char32_t cp, min;
    if ((lead & 0xE0) == 0xC0) {
        need = 2, cp = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        need = 3, cp = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        need = 4, cp = lead & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // Checked before the loop, as byte(k) reads without a bounds check of its own.
    if (i + need > text.size()) return 0;
    for (size_t k = 1; k < need; ++k) {
        if (!continuation(byte(k))) return 0;
        cp = (cp << 6) | (byte(k) & 0x3F);
    }
    // An overlong form decodes to too small a value: 0xC0 0xAF gives 0x2F, below the minimum of
    // 0x80, and is refused.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    length = need;
    return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::u16string utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    // No input byte yields more than one UTF-16 unit (four bytes give two), so this is enough for
    // the whole result.
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        size_t length;
        const char32_t cp = decodeAt(utf8, i, length);
        if (length == 0) {
            out += kReplacement;
            // Skips one byte, not the length the lead announced, so a character after a broken
            // sequence survives: E2 82 41 gives U+FFFD twice and then "A".
            ++i;
            continue;
        }
        i += length;
        if (cp < 0x10000) {
            out += static_cast<char16_t>(cp);
        } else {
            // The 20 bits above 0x10000 are split into ten and ten. U+1F600 leaves 0xF600, whose
            // halves 0x3D and 0x200 give D83D DE00.
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        }
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        const char16_t unit = utf16[i];
        if (unit < 0xD800 || unit > 0xDFFF) {
            appendUtf8(out, unit);
        } else if (unit <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
                   utf16[i + 1] <= 0xDFFF) {
            // Reverses the split: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra
            // increment then steps over the low surrogate.
            appendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
            ++i;
        } else {
            appendUtf8(out, kReplacement);
        }
    }
    return out;
}

jstring toJavaString(JNIEnv* env, std::string_view utf8) {
    const std::u16string units = utf8ToUtf16(utf8);
    static_assert(sizeof(jchar) == sizeof(char16_t));
    jstring text =
        env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (clearJavaException(env, "NewString")) return nullptr;
    return text;
}

std::string fromJavaString(JNIEnv* env, jstring text) {
    if (!text) return {};
    const jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<size_t>(length), u'\0');
    // Copies the units into a buffer of our own, so the VM has nothing to be given back
    // afterwards.
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    if (clearJavaException(env, "GetStringRegion")) return {};
    return utf16ToUtf8(units);
}

}  // namespace engine
