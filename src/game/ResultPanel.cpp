/*
 * Assembles the shared part of a result screen inside a layer the caller provides, then scales it
 * into view. begin comes first, since it creates the container, the picture and the centre point
 * from which the rest is placed; finish adds the level cell, the texts and the menu.
 * showLevelNumber needs the cell from finish, and addIdiomsButton needs the picture from begin.
 * The visible parts hang under the container, so present can scale them together, while the idiom
 * card is added to the layer itself. Button taps are told apart by tag.
 */
#include "game/ResultPanel.h"

#include <algorithm>

#include "board/Star.h"
#include "data/CatalogueKeys.h"
#include "data/GameData.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "ui/IdiomCardLayer.h"
#include "ui/MenuItemImageTitle.h"
#include "util/Audio.h"
#include "util/LocalizeUtils.h"
#include "util/PlatformBridge.h"
#include "util/SceneRoutes.h"
#include "util/TextContrast.h"
#include "util/TextUtils.h"

namespace game {

namespace {

constexpr engine::Color8 kTotalColour{74, 74, 74, 255};
constexpr engine::Color8 kTitleColour{69, 64, 61, 255};
const engine::ColorF kLevelCellColour(253 / 255.0f, 136 / 255.0f, 191 / 255.0f, 1.0f);
constexpr float kLevelFontSize = 42;
// Widest level number the 78-unit circle holds: shorter numbers are low enough for this chord, with a margin
// for the circle's rim.
constexpr float kLevelNumberWidth = 60;

}  // namespace

engine::Label* ResultPanel::label(const std::string& text, float size, engine::Color8 colour) {
    engine::Label* l = engine::Label::createWithSystemFont(text, kFont, size);
    l->setHorizontalAlignment(engine::TextHAlignment::Center);
    l->setLineBreakWithoutSpace(true);
    l->setTextColor(colour);
    return l;
}

void ResultPanel::begin(engine::LayerColor* layer) {
    // Claims every touch so that nothing reaches the board underneath.
    auto* blocker = engine::EventListenerTouchOneByOne::create();
    blocker->setSwallowTouches(true);
    // The callbacks keep a pointer to this struct, so it must live as long as the listener on the
    // layer. The flag only decides whether a tap is logged; the touch is claimed either way.
    blocker->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        tapStarted = true;
        return true;
    };
    blocker->onTouchMoved = [this](engine::Touch*, engine::Event*) { tapStarted = false; };
    blocker->onTouchEnded = [this](engine::Touch*, engine::Event*) {
        if (tapStarted) engine::log("这是一次单击!");
        tapStarted = false;
    };
    layer->getEventDispatcher()->addEventListenerWithSceneGraphPriority(blocker, layer);

    container = engine::LayerColor::create(engine::Color8(0, 0, 0, 0));
    container->setOpacity(0);
    // Scaling works around the anchor, so the panel grows from the middle in present.
    container->setAnchorPoint({0.5f, 0.5f});
    layer->addChild(container, 0);

    const engine::Size vs = engine::Director::getInstance()->getVisibleSize();
    background = engine::Sprite::create("gf_bg.png");
    background->setPosition(vs.width * 0.5f, vs.height * 0.5f);
    container->addChild(background, 0);
    centre = background->getPosition();
}

void ResultPanel::finish(const std::string& secondButton, const std::function<void(engine::Ref*)>& clicked) {
    levelCell = Star::create(Star::kResultTile, kLevelCellColour, kLevelFontSize, GameModeUltimatePK);
    const engine::Point cellPos(centre.x, centre.y + 40);
    levelCell->setPosition(cellPos);
    levelCell->setDesPosition(cellPos);
    // Derived from the cell's own colour, so the number stays readable if that colour is changed.
    levelCell->setTextColor(text_contrast::titleColourOn(kLevelCellColour));
    container->addChild(levelCell);

    titleLabel = label("", 36, kTitleColour);
    // Placed once, from the heights at this moment, while the title is still empty. Setting its
    // text later does not move the total below it.
    titleLabel->setPosition(cellPos.x, cellPos.y - Star::getStarSize(GameModeUltimatePK).height -
                                           titleLabel->getContentSize().height * 0.5f - 30);
    container->addChild(titleLabel, 1);

    // The score is read once here; a later change of curScore does not reach the label.
    const std::string total = localized("Your Intelligence") + localized("colon") +
                              std::to_string(GameData::getInstance()->curScore);
    totalLabel = label(total, 24, kTotalColour);
    // Half of each label's height is taken off, so 60 remains between the title's lower edge and
    // the total's upper edge.
    totalLabel->setPosition(cellPos.x, titleLabel->getPositionY() -
                                           titleLabel->getContentSize().height * 0.5f -
                                           totalLabel->getContentSize().height * 0.5f - 60);
    container->addChild(totalLabel, 1);

    // Both buttons share one callback; their tags, 0 and 1, are what buttonClicked uses to tell
    // them apart.
    auto* home = engine::MenuItemImage::create("gf_home_btn.png", "gf_home_btn.png", clicked);
    home->setTag(0);
    auto* second = engine::MenuItemImage::create(secondButton, secondButton, clicked);
    second->setTag(1);
    menu = engine::Menu::create(home, second);
    menu->alignItemsHorizontallyWithPadding(20);
    menu->setPosition(centre.x, centre.y - background->getContentSize().height * 0.5f + 100);
    container->addChild(menu, 1);
}

void ResultPanel::showLevelNumber(const engine::VariantMap& level) {
    // Ids count from 0 and players from 1, so id 0 shows "1". The text is set before the width is
    // measured below.
    levelCell->setText(std::to_string(level.get(LevelKey::kId).asInt() + 1));
    // Scaled rather than set in a smaller font: every font size opens a face of its own, kept for the run.
    engine::Label* number = levelCell->getLabel();
    // A number 80 wide is scaled to 60 / 80 = 0.75; one 40 wide would give 1.5 and is held at 1,
    // so short numbers are not enlarged.
    number->setScale(std::min(1.0f, kLevelNumberWidth / number->getContentSize().width));
}

std::vector<std::string> ResultPanel::levelIdioms(const engine::VariantMap& level) {
    std::vector<std::string> idioms;
    // Empty pieces are skipped: "a,,b" gives two idioms, and a record without words gives an empty
    // list.
    for (const engine::Variant& word : split(level.get(LevelKey::kWords).asString(), ","))
        if (!word.asStringView().empty()) idioms.push_back(word.asString());
    return idioms;
}

void ResultPanel::addIdiomsButton(engine::LayerColor* layer,
                                  const std::function<std::vector<std::string>()>& idioms) {
    constexpr int kIdiomsTag = 2;
    constexpr int kCardZOrder = 10;
    // Teal, unlike the panel's home, next and replay buttons.
    const engine::ColorF colour(80 / 255.0f, 180 / 255.0f, 170 / 255.0f, 1.0f);
    // The callback holds the bare layer pointer and its own copy of `idioms`. The button sits
    // below that layer in the scene, and the list is asked for at the tap, so it may change until
    // then.
    auto* button = MenuItemImageTitle::create(
        "menu_btn_m.png", "menu_btn_m.png", localized("Idioms"), engine::TextHAlignment::Center, colour,
        MenuItemImageTitle::kPressedGrey, [layer, idioms](engine::Ref*) {
            Audio::getInstance()->playBtnSelect();
            engine::log("index:%d", kIdiomsTag);
            const bool chinese = LocalizeUtils::getInstance()->getLanguageType() == engine::Language::Chinese;
            // The card goes on the layer, not in the container, so the panel's scale does not
            // apply to it. When none is made, the tap has no further effect.
            if (IdiomCardLayer* card = IdiomCardLayer::create(idioms(), chinese))
                layer->addChild(card, kCardZOrder);
        });
    button->setTag(kIdiomsTag);
    idiomsMenu = engine::Menu::create(button);
    // Leaves 24 between the picture's lower edge and the button's upper edge. With heights of 500
    // and 60 that is 250 + 30 + 24 = 304 below the centre.
    const float below =
        background->getContentSize().height * 0.5f + button->getContentSize().height * 0.5f + 24;
    idiomsMenu->setPosition(centre.x, centre.y - below);
    container->addChild(idiomsMenu, 1);
}

// The item must be a node, as the cast is unchecked, and `second` must hold a function when tag 1
// can arrive. Other tags only play the sound and are logged.
void ResultPanel::buttonClicked(engine::Ref* item, const std::function<void()>& second) {
    const int tag = static_cast<engine::Node*>(item)->getTag();
    Audio::getInstance()->playBtnSelect();
    engine::log("index:%d", tag);
    if (tag == 0) {
        // Without a menu scene the current screen stays.
        if (engine::Scene* menu = SceneRoutes::menuScene())
            engine::Director::getInstance()->replaceScene(menu);
    } else if (tag == 1) {
        second();
    }
}

// At height 1136 this is (568 - 193) / 375 = 1; at 960 it is (480 - 193) / 375, about 0.77. Taller
// screens are held at 1.
float ResultPanel::fitScale() {
    const float half = engine::Director::getInstance()->getVisibleSize().height * 0.5f;
    return std::min(1.0f, (half - kTopBarRoom) / kReachAboveCentre);
}

void ResultPanel::present(const std::function<void()>& fadeIn) {
    const float fit = fitScale();
    // Starts at half the final scale, so a fit of 0.77 grows from about 0.38 to 0.77. The sequence
    // calls fadeIn only once the scaling is done.
    container->setScale(0.5f * fit);
    container->runAction(
        engine::Sequence::create(engine::ScaleTo::create(0.3f, fit), engine::CallFunc::create(fadeIn)));
    // runAction returns at once, so the advert is requested while the panel is still growing, not
    // after fadeIn.
    if (engine::Random::shared().next32() % 3 == 0) PlatformBridge::showInterstitialAds();
}

}  // namespace game
