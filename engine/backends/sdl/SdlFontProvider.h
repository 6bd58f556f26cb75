#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/scene/Font.h"

namespace engine {

class TtfFont;

// Font names resolved through fontconfig, faces opened with SDL_ttf. "Family-Style" names ("Verdana-Thin",
// "Verdana-Bold") ask for that family and weight; a missing family falls back to fontconfig's nearest
// installed sans. Text that the chosen face cannot draw (Chinese with a Latin face) gets a face that covers
// it. Open faces are cached per file and pixel size, the least recently asked for closed beyond kOpenFaces
// (labels that animate their size ask for many sizes); a label keeps its own face alive meanwhile.
class SdlFontProvider final : public FontProvider {
public:
    static constexpr size_t kOpenFaces = 64;

    SdlFontProvider();
    ~SdlFontProvider() override;

    std::shared_ptr<const Font> font(const std::string& name, float size, std::string_view text) override;

private:
    struct Face {
        std::string file;
        int index = 0;
        bool syntheticBold = false;
    };
    struct Request {
        std::string family;
        int weight = 0;
        int slant = 0;
    };

    static Request parseName(const std::string& name);
    // Asks fontconfig for a face; `mustCover` lists characters the face must have. False when none fits.
    static bool match(const Request& request, const std::u32string& mustCover, Face& face);
    std::shared_ptr<const TtfFont> open(const Face& face, int size);

    std::map<std::string, Face> primary_;
    std::map<std::string, std::vector<Face>> fallbacks_;
    struct OpenFace {
        std::shared_ptr<const TtfFont> font;
        unsigned long long lastUse = 0;
    };

    std::map<std::tuple<std::string, int, bool, int>, OpenFace> open_;
    unsigned long long uses_ = 0;
};

}  // namespace engine
