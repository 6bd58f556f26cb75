/*
 * Adds the background picture and a tagged back button to a given screen and returns the button's
 * menu, which the screen owns as its child.
 */
#include "menus/MenuBackdrop.h"

#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"

namespace game {

engine::Menu* addMenuBackdrop(engine::Node* screen, int backTag, const engine::MenuCallback& onBack) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size vs = director->getVisibleSize();
    const engine::Point vo = director->getVisibleOrigin();

    auto* background = engine::Sprite::create("menu_bg.png");
    background->setPosition(vs.width / 2, vs.height / 2);
    screen->addChild(background, 0);

    // The same picture serves for the normal and the pressed state, so a press does not change the
    // button's look.
    auto* back = engine::MenuItemImage::create("play_back.png", "play_back.png", onBack);
    back->setTag(backTag);
    engine::Menu* menu = engine::Menu::create(back);
    menu->setPosition(vo.x + 50, vo.y + vs.height - 60);
    screen->addChild(menu, 1);
    return menu;
}

}  // namespace game
