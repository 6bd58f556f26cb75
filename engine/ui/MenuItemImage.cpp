/*
 * Turns picture file names into sprites and hands them to the sprite-based item, which takes over
 * from there. Both factories end in the same initialiser.
 */
#include "engine/ui/MenuItemImage.h"

#include "engine/scene/Sprite.h"

namespace engine {

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const MenuCallback& callback) {
    return create(normalImage, selectedImage, "", callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const std::string& disabledImage, const MenuCallback& callback) {
    return createAutoreleased<MenuItemImage>(&MenuItemImage::initWithNormalImage, normalImage, selectedImage,
                                             disabledImage, callback);
}

bool MenuItemImage::initWithNormalImage(const std::string& normalImage, const std::string& selectedImage,
                                        const std::string& disabledImage, const MenuCallback& callback) {
    // An empty name yields a null node rather than a sprite, which is how a state without a
    // picture is passed on.
    auto sprite = [](const std::string& file) -> Node* {
        return file.empty() ? nullptr : Sprite::create(file);
    };
    return initWithNormalSprite(sprite(normalImage), sprite(selectedImage), sprite(disabledImage), callback);
}

std::string MenuItemImage::getShownImageFile() const {
    // The cast gives null both when no picture is shown and when the shown node is not a sprite,
    // so either case returns an empty name.
    auto* sprite = dynamic_cast<Sprite*>(getShownImage());
    return sprite ? sprite->getFileName() : std::string();
}

}  // namespace engine
