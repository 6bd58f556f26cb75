/*
 * Turns a font name, a size and a text into an open face. font() opens file names through the
 * search paths; other names pass through parseName() and match(), whose answer primary_ keeps per
 * name, and then through open(), which caches faces by file, index, synthetic bold and pixel size.
 * When the primary face lacks characters of the text, match() runs again with those characters as
 * a condition, and the face it finds joins the name's fallbacks_, which later calls try before
 * asking fontconfig.
 */
#include "engine/backends/sdl/SdlFontProvider.h"

#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "engine/backends/sdl/TtfFont.h"
#include "engine/base/Fail.h"
#include "engine/base/Log.h"
#include "engine/scene/Utf8.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {

std::string lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // bytes of a UTF-8 name can be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool isFontFile(const std::string& name) {
    const std::string l = lower(name);
    for (const char* ext : {".ttf", ".otf", ".ttc"}) {
        const size_t n = std::strlen(ext);
        // The name must be longer than the extension, so a bare ".ttf" is treated as a family
        // name.
        if (l.size() > n && l.compare(l.size() - n, n, ext) == 0) return true;
    }
    return false;
}

// Characters that need a glyph (line breaks and other controls are laid out, not drawn).
bool needsGlyph(char32_t c) {
    return c >= 0x20 && c != 0x7f;
}

}  // namespace

SdlFontProvider::SdlFontProvider() {
    FcInit();
}
SdlFontProvider::~SdlFontProvider() = default;

// Splits at the last dash, and only when all that follows it is a known style:
// "Verdana-BoldItalic" gives Verdana, bold, italic, while a name with an unknown ending keeps its
// dash and is asked for whole as the family.
SdlFontProvider::Request SdlFontProvider::parseName(const std::string& name) {
    Request request{name.empty() ? "sans-serif" : name, FC_WEIGHT_REGULAR, FC_SLANT_ROMAN};
    const size_t dash = name.rfind('-');
    if (dash == std::string::npos || dash == 0) return request;
    const std::string style = lower(name.substr(dash + 1));
    static const std::pair<const char*, int> weights[] = {
        {"thin", FC_WEIGHT_THIN},
        {"extralight", FC_WEIGHT_EXTRALIGHT},
        {"ultralight", FC_WEIGHT_EXTRALIGHT},
        {"light", FC_WEIGHT_LIGHT},
        {"regular", FC_WEIGHT_REGULAR},
        {"roman", FC_WEIGHT_REGULAR},
        {"medium", FC_WEIGHT_MEDIUM},
        {"semibold", FC_WEIGHT_DEMIBOLD},
        {"demibold", FC_WEIGHT_DEMIBOLD},
        {"bold", FC_WEIGHT_BOLD},
        {"extrabold", FC_WEIGHT_EXTRABOLD},
        {"black", FC_WEIGHT_BLACK},
        {"heavy", FC_WEIGHT_HEAVY},
    };
    // The slant word is cut out first so that the weight can be compared as a whole word:
    // "bolditalic" leaves "bold". Comparing whole words also keeps "semibold" from matching
    // "bold".
    std::string rest = style;
    bool known = false;
    for (const char* slant : {"italic", "oblique"}) {
        const size_t at = rest.find(slant);
        if (at != std::string::npos) {
            request.slant = FC_SLANT_ITALIC;
            rest.erase(at, std::strlen(slant));
            known = true;
        }
    }
    for (const auto& [word, weight] : weights) {
        if (rest == word) {
            request.weight = weight;
            rest.clear();
            known = true;
            break;
        }
    }
    // An empty rest alone is not enough: a name ending in a dash has an empty style too, and known
    // stays false for it, so the family is left uncut.
    if (known && rest.empty()) request.family = name.substr(0, dash);
    return request;
}

bool SdlFontProvider::match(const Request& request, const std::u32string& mustCover, Face& face) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(request.family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, request.weight);
    FcPatternAddInteger(pattern, FC_SLANT, request.slant);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcCharSet* charset = nullptr;
    if (!mustCover.empty()) {
        charset = FcCharSetCreate();
        // The character set in the pattern only influences the order of the candidates; the loop
        // below still has to check that a face really covers the characters.
        for (char32_t c : mustCover)
            FcCharSetAddChar(charset, c);
        FcPatternAddCharSet(pattern, FC_CHARSET, charset);
    }
    // Both substitutions must come before the sort: they apply the configured aliases and fill in
    // the defaults that fontconfig's matching expects.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // Candidates come back nearest first. Trimming is off because it drops faces whose characters
    // earlier ones already cover, and those earlier ones may be of a format skipped below.
    FcFontSet* set = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    bool found = false;
    for (int i = 0; set && i < set->nfont && !found; ++i) {
        FcPattern* candidate = set->fonts[i];
        FcChar8* file = nullptr;
        FcChar8* format = nullptr;
        if (FcPatternGetString(candidate, FC_FILE, 0, &file) != FcResultMatch) continue;
        // SDL_ttf draws TrueType and OpenType faces; skip bitmap and Type 1 files.
        if (FcPatternGetString(candidate, FC_FONTFORMAT, 0, &format) != FcResultMatch) continue;
        const std::string fmt = reinterpret_cast<const char*>(format);
        if (fmt != "TrueType" && fmt != "CFF") continue;
        FcCharSet* has = nullptr;
        // The subtraction counts the wanted characters that the candidate lacks, so one missing
        // character is enough to pass it over.
        if (charset && (FcPatternGetCharSet(candidate, FC_CHARSET, 0, &has) != FcResultMatch ||
                        FcCharSetSubtractCount(charset, has) != 0)) {
            continue;
        }
        int index = 0, weight = FC_WEIGHT_REGULAR;
        FcPatternGetInteger(candidate, FC_INDEX, 0, &index);
        FcPatternGetInteger(candidate, FC_WEIGHT, 0, &weight);
        // The string belongs to the font set, so it is copied into the face before the set is
        // destroyed below.
        face.file = reinterpret_cast<const char*>(file);
        face.index = index;
        // Bold is imitated only when it was asked for and the face found is lighter than demibold;
        // thickening a face that is already demibold would make it too heavy.
        face.syntheticBold = request.weight >= FC_WEIGHT_BOLD && weight < FC_WEIGHT_DEMIBOLD;
        found = true;
    }
    if (set) FcFontSetDestroy(set);
    if (charset) FcCharSetDestroy(charset);
    FcPatternDestroy(pattern);
    return found;
}

std::shared_ptr<const TtfFont> SdlFontProvider::open(const Face& face, int size) {
    // Synthetic bold is part of the key because the style is set on the opened font, so one file
    // can be open both plain and thickened.
    auto key = std::make_tuple(face.file, face.index, face.syntheticBold, size);
    if (auto found = open_.find(key); found != open_.end()) {
        found->second.lastUse = ++uses_;
        return found->second.font;
    }
    TTF_Font* ttf = TTF_OpenFontIndex(face.file.c_str(), size, face.index);
    FAIL_COND_RETURN(!ttf, nullptr, "error! cannot open font %s: %s", face.file.c_str(), TTF_GetError());
    if (face.syntheticBold) TTF_SetFontStyle(ttf, TTF_STYLE_BOLD);
    auto font = std::make_shared<const TtfFont>(ttf, face.file);
    // Room is made before the insertion, so the cache holds at most kOpenFaces. Erasing drops only
    // the cache's reference; a face that someone else still holds stays open.
    if (open_.size() >= kOpenFaces) {
        open_.erase(std::min_element(open_.begin(), open_.end(), [](const auto& a, const auto& b) {
            return a.second.lastUse < b.second.lastUse;
        }));
    }
    open_.emplace(std::move(key), OpenFace{font, ++uses_});
    return font;
}

std::shared_ptr<const Font> SdlFontProvider::font(const std::string& name, float size,
                                                  std::string_view text) {
    // Sizes are rounded to whole pixels with a floor of one, so 0.3 opens at 1 and sizes of 11.6
    // and 12.4 share one face.
    const int pixels = std::max(1, static_cast<int>(std::lround(size)));
    if (isFontFile(name)) {
        const std::string path = FileUtils::getInstance().fullPathForFilename(name);
        FAIL_COND_RETURN(path.empty(), nullptr, "error! font not found: %s", name.c_str());
        return open(Face{path, 0, false}, pixels);
    }

    auto known = primary_.find(name);
    if (known == primary_.end()) {
        Face face;
        FAIL_COND_RETURN(!match(parseName(name), {}, face), nullptr, "error! no installed font for %s",
                         name.c_str());
        known = primary_.emplace(name, face).first;
    }
    std::shared_ptr<const TtfFont> primary = open(known->second, pixels);
    if (!primary) return nullptr;

    // Each missing character is collected once, and match() later demands them all from a single
    // face, since one font is returned for the whole text.
    std::u32string missing;
    for (char32_t c : decodeUtf8(text)) {
        if (needsGlyph(c) && !primary->provides(c) && missing.find(c) == std::u32string::npos)
            missing.push_back(c);
    }
    if (missing.empty()) return primary;

    auto covers = [&](const std::shared_ptr<const TtfFont>& font) {
        return font &&
               std::all_of(missing.begin(), missing.end(), [&](char32_t c) { return font->provides(c); });
    };
    std::vector<Face>& fallbacks = fallbacks_[name];
    for (const Face& face : fallbacks) {
        if (auto font = open(face, pixels); covers(font)) return font;
    }
    Face face;
    if (!match(parseName(name), missing, face))
        return primary;  // no installed face has them: draw what we can
    fallbacks.push_back(face);
    auto font = open(face, pixels);
    return font ? font : primary;
}

}  // namespace engine
