/*
 * Gives each texture a unique id and a version that grows with its pixels, and tells registered
 * observers the id when the texture is destroyed.
 */
#include "engine/scene/Texture.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
// Never destroyed: renderers that outlive static destruction still unregister safely.
std::vector<Texture::Observer*>& observers() {
    static auto* list = new std::vector<Texture::Observer*>;
    return *list;
}
uint64_t nextUid() {
    static uint64_t uid = 0;
    return ++uid;
}
}  // namespace

Texture* Texture::create(Image image, std::string name) {
    return autoreleased(new Texture(std::move(image), std::move(name)));
}

Texture::Texture(Image image, std::string name)
    : image_(std::move(image)), name_(std::move(name)), uid_(nextUid()), opaque_(image_.isOpaque()) {}

// The loop walks the live list, so an observer must not add or remove observers from inside
// textureDestroyed.
Texture::~Texture() {
    for (Observer* observer : observers())
        observer->textureDestroyed(uid_);
}

// The uid stays the same; only the version tells old pixels from new.
void Texture::setImage(Image image) {
    image_ = std::move(image);
    opaque_ = image_.isOpaque();
    ++version_;
}

void Texture::addObserver(Observer* observer) {
    observers().push_back(observer);
}

// Removes every registration of the observer; an unknown one changes nothing.
void Texture::removeObserver(Observer* observer) {
    auto& list = observers();
    list.erase(std::remove(list.begin(), list.end(), observer), list.end());
}

}  // namespace engine
