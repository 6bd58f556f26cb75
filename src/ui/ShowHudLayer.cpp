/*
 * Builds a transparent layer with a panel picture in its middle and a placeholder title over it.
 * Both children share z-order 0, so the title is drawn on top because it is added second.
 */
#include "ui/ShowHudLayer.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace game {

ShowHudLayer* ShowHudLayer::create() {
    return engine::createAutoreleased<ShowHudLayer>();
}

bool ShowHudLayer::init() {
    if (!initWithColor(engine::Color8(255, 255, 255, 0))) return false;
    const engine::Size size = getContentSize();
    panel_ = engine::Sprite::create("alert_bg.png");
    panel_->setContentSize({470, 316});
    panel_->setPosition(size.width / 2, size.height / 2);
    addChild(panel_, 0);

    titleLabel_ = engine::Label::createWithSystemFont("hello", "Verdana-Thin", 42);
    titleLabel_->setPosition(panel_->getPositionX() + 20, panel_->getPositionY() + 20);
    titleLabel_->setTextColor(engine::Color8(74, 74, 74, 255));
    titleLabel_->setHorizontalAlignment(engine::TextHAlignment::Center);
    titleLabel_->setVerticalAlignment(engine::TextVAlignment::Center);
    titleLabel_->setDimensions({440, 296});
    // Lines break at 390, well inside the 440 wide box, which itself is narrower than the 470 wide
    // panel.
    titleLabel_->setMaxLineWidth(390);
    titleLabel_->setLineBreakWithoutSpace(true);
    addChild(titleLabel_, 0);
    return true;
}

}  // namespace game
