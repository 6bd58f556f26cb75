#pragma once

#include <map>
#include <string>
#include <tuple>

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Texture.h"

namespace engine {

// Pictures loaded once by file name and shared by every node that shows them, plus tinted copies of them.
class TextureCache {
public:
    static TextureCache& getInstance();

    // The picture `file`, found through the search paths and decoded on first use. Null after one "error!"
    // log line naming the file when it is missing or no picture.
    Texture* addImage(const std::string& file);
    // A copy of the picture with each pixel multiplied channel by channel by `colour`, alpha included, so
    // transparent parts stay transparent; premultiplied. Kept per picture and colour. Null as for `addImage`.
    Texture* tintedImage(const std::string& file, ColorF colour);

    // Drops the textures nobody but the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t textureCount() const { return textures_.size() + tinted_.size(); }

private:
    TextureCache() = default;
    // addImage that also reports the resolved path.
    Texture* load(const std::string& file, std::string& path);

    std::map<std::string, RefPtr<Texture>> textures_;
    std::map<std::tuple<std::string, float, float, float, float>, RefPtr<Texture>> tinted_;
};

}  // namespace engine
