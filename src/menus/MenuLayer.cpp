#include "menus/MenuLayer.h"

namespace game {

MenuLayer* MenuLayer::create() {
    auto* layer = new MenuLayer();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool MenuLayer::init() {
    return initWithColor(engine::Color8(255, 255, 255, 255));
}

}  // namespace game
