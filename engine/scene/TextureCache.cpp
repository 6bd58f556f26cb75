/*
 * Keeps decoded pictures in one map by resolved path and tinted copies in another by path and
 * colour. Both public lookups go through load, so a tint also caches its untinted picture. The
 * maps hold references until one of the remove functions drops them.
 */
#include "engine/scene/TextureCache.h"

#include "engine/base/Fail.h"
#include "engine/base/Log.h"
#include "engine/scene/ImageDecoder.h"
#include "engine/storage/FileUtils.h"

namespace engine {

TextureCache& TextureCache::getInstance() {
    static TextureCache instance;
    return instance;
}

Texture* TextureCache::addImage(const std::string& file) {
    std::string path;
    return load(file, path);
}

Texture* TextureCache::load(const std::string& file, std::string& path) {
    path = FileUtils::getInstance().fullPathForFilename(file);
    FAIL_COND_RETURN(path.empty(), nullptr, "error! picture not found: %s", file.c_str());
    // Keyed by path, so two names that resolve to one file share a texture, which keeps the first
    // name. Failures are not stored and are tried again on the next call.
    if (auto found = textures_.find(path); found != textures_.end()) return found->second;

    ImageDecoder* decoder = ImageDecoder::installed();
    Image image;
    // Stays as the logged reason when there is no decoder, since decode is then not called.
    std::string reason = "no picture decoder installed";
    FAIL_COND_RETURN(!decoder || !decoder->decode(path, image, reason), nullptr,
                     "error! cannot load picture %s: %s", file.c_str(), reason.c_str());
    Texture* texture = Texture::create(std::move(image), file);
    textures_.emplace(path, texture);
    return texture;
}

Texture* TextureCache::tintedImage(const std::string& file, ColorF colour) {
    std::string path;
    Texture* picture = load(file, path);
    if (!picture) return nullptr;
    auto key = std::make_tuple(std::move(path), colour.r, colour.g, colour.b, colour.a);
    if (auto found = tinted_.find(key); found != tinted_.end()) return found->second;
    Texture* tinted = Texture::create(picture->getImage().multipliedBy(colour), file);
    tinted_.emplace(std::move(key), tinted);
    return tinted;
}

namespace {
template <typename Map>
void eraseUnused(Map& map) {
    for (auto it = map.begin(); it != map.end();) {
        // A count of 1 is the map's own reference; erase returns the next iterator, so the loop
        // stays valid.
        it = it->second->getReferenceCount() == 1 ? map.erase(it) : std::next(it);
    }
}
}  // namespace

void TextureCache::removeUnusedTextures() {
    eraseUnused(tinted_);
    eraseUnused(textures_);
}

void TextureCache::removeAllTextures() {
    tinted_.clear();
    textures_.clear();
}

}  // namespace engine
