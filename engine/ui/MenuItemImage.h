#pragma once

#include <string>

#include "engine/ui/MenuItemSprite.h"

namespace engine {

// A sprite menu item built from picture files (found through the search paths). An empty selected or disabled
// file name means no picture for that state. A picture that cannot be loaded leaves an empty sprite after the
// texture cache's "error!" line.
class MenuItemImage : public MenuItemSprite {
public:
    // Public for createAutoreleased; made through `create`, never on the stack.
    MenuItemImage() = default;
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const MenuCallback& callback);
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const std::string& disabledImage, const MenuCallback& callback);
    bool initWithNormalImage(const std::string& normalImage, const std::string& selectedImage,
                             const std::string& disabledImage, const MenuCallback& callback);

    // The file of the picture showing now ("" when that state has no picture).
    std::string getShownImageFile() const;

protected:
};

}  // namespace engine
