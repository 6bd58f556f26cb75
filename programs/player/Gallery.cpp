/*
 * Builds one screen of engine widgets, laid out downwards from the top edge of the visible area.
 * `init` adds the sections in turn; from then on callbacks drive the screen. Menu items and row
 * touches change the press count or the touched row and then call `updateStatus`, the table asks
 * for its rows through the data source methods, and a schedule repeats the particle burst. The
 * menu section creates the status label, so it has to run before anything that updates that label.
 */
#include "programs/player/Gallery.h"

#include <algorithm>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemLabel.h"
#include "util/SpriteWithColor.h"

namespace player {

using engine::Color8;
using engine::ColorF;
using engine::Label;
using engine::Point;
using engine::Size;
using engine::Sprite;

namespace {

const Color8 kInk(69, 64, 61);
const Color8 kPaper(250, 246, 238);
// The accent colours of the game's modes and menus.
const ColorF kAccents[] = {
    {75 / 255.0f, 191 / 255.0f, 234 / 255.0f},
    {255 / 255.0f, 120 / 255.0f, 102 / 255.0f},
    {204 / 255.0f, 204 / 255.0f, 0},
    {163 / 255.0f, 145 / 255.0f, 230 / 255.0f},
    {110 / 255.0f, 200 / 255.0f, 120 / 255.0f},
    {240 / 255.0f, 160 / 255.0f, 60 / 255.0f},
};
// Taken from the array, so the loops follow when an accent is added; the character list in
// `addPictures` then needs as many entries.
constexpr int kAccentCount = sizeof(kAccents) / sizeof(kAccents[0]);

Label* label(const std::string& text, const std::string& font, float size, Color8 colour) {
    Label* l = Label::createWithSystemFont(text, font, size);
    l->setTextColor(colour);
    return l;
}

}  // namespace

engine::Scene* Gallery::scene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(create());
    return scene;
}

Gallery* Gallery::create() {
    return engine::createAutoreleased<Gallery>();
}

bool Gallery::init() {
    if (!Layer::init()) return false;
    const Size visible = engine::Director::getInstance()->getVisibleSize();
    // Sections are placed by subtracting from `top`, so they keep their distance from the upper
    // edge on a taller screen and the table takes up the difference. The x positions are fixed,
    // with 320 as the middle.
    const float top = visible.height;
    addChild(engine::LayerColor::create(kPaper), -1);

    Label* title = label("Engine gallery", "Verdana-Bold", 40, kInk);
    title->setPosition(320, top - 55);
    addChild(title);
    Label* chinese = label("成语接龙 · 一字千金", "arial", 36, kInk);
    chinese->setPosition(320, top - 105);
    addChild(chinese);

    addPictures(top);
    addProgressAndDiscs(top);
    addMenu(top);
    addTable(top);
    return true;
}

void Gallery::addPictures(float top) {
    const char* pictures[] = {"menu_buble_yellow.png", "menu_buble_pink.png", "menu_buble_blue.png",
                              "menu_rate_icon.png",    "play_back.png",       "game_circle_b.png"};
    float x = 70;
    for (const char* file : pictures) {
        Sprite* sprite = Sprite::create(file);
        sprite->setPosition(x, top - 185);
        addChild(sprite);
        x += 100;
    }
    // The game's cells: one white circle picture tinted per mode, with a character on each.
    const char* characters[] = {"一", "字", "千", "金", "成", "语"};
    for (int i = 0; i < kAccentCount; ++i) {
        Sprite* cell = game::spriteWithColor("game_circle_4.png", kAccents[i]);
        // The columns line up with the pictures above: x is 70 for index 0 and 570 for index 5.
        cell->setPosition(70 + 100.0f * static_cast<float>(i), top - 295);
        addChild(cell);
        Label* character = label(characters[i], "arial", 44, Color8::white());
        character->setPosition(cell->getPosition());
        addChild(character, 1);
    }
}

void Gallery::addProgressAndDiscs(float top) {
    Sprite* track = Sprite::create("play_progress_bg@2x.png");
    track->setPosition(250, top - 385);
    addChild(track);
    engine::ProgressBar* bar = engine::ProgressBar::create(Sprite::create("play_progress@2x.png"));
    // The midpoint at x 0 and a change rate in x alone pin the left end, so the bar shrinks from
    // right to left at full height.
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(100);
    bar->setPosition(track->getPosition());
    addChild(bar, 1);
    // Six seconds down to 0, then a step of no duration back to 100, so each repeat starts with a
    // full bar.
    bar->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ProgressTo::create(6, 0), engine::ProgressTo::create(0, 100))));

    engine::DrawNode* discs = engine::DrawNode::create();
    for (int i = 0; i < kAccentCount; ++i) {
        // From the first disc to the sixth, the centre moves from x 40 to 490 and the radius grows
        // from 12 to 27.
        discs->drawDot(Point(40 + 90.0f * static_cast<float>(i), 0), 12 + 3.0f * static_cast<float>(i),
                       kAccents[i]);
    }
    discs->setPosition(0, top - 455);
    addChild(discs);

    schedule([this](float) { burst(); }, 3, "burst");
    // The direct call gives a burst as soon as the screen is built, whenever the schedule first
    // fires.
    burst();
}

void Gallery::burst() {
    engine::ParticleSystem* particles = engine::ParticleSystem::createExplosion();
    particles->setTexture(engine::TextureCache::getInstance().addImage("gf_star_lizi.png"));
    // Each burst is a new child, added every three seconds; without removal on finish they would
    // pile up for as long as the gallery is open.
    particles->setAutoRemoveOnFinish(true);
    // The scheduled call has no `top` at hand, so the layer's own height serves; 385 is the
    // progress bar's offset too.
    particles->setPosition(570, getContentSize().height - 385);
    addChild(particles, 5);
}

void Gallery::addMenu(float top) {
    Sprite* normal = game::spriteWithColor("menu_btn_m.png", kAccents[0]);
    Sprite* pressed = game::spriteWithColor("menu_btn_m.png", {0.65f, 0.65f, 0.65f, 1});
    auto* press = engine::MenuItemSprite::create(normal, pressed, [this](engine::Ref*) {
        ++presses_;
        updateStatus();
    });
    press->setTag(kPressTag);
    Label* pressTitle = label("按我 Press", "Verdana-Thin", 30, Color8::white());
    // A child's position counts from its parent's lower left corner, so half the item's size
    // centres the title.
    pressTitle->setPosition(press->getContentSize().width / 2, press->getContentSize().height / 2);
    press->addChild(pressTitle, 10);

    auto* closed =
        engine::MenuItemImage::create("menu_btn_m.png", "menu_btn_m.png", "menu_btn_m.png", nullptr);
    closed->setTag(kClosedTag);
    // The three states share one picture, so this grey tint is what sets the disabled state apart.
    closed->getDisabledImage()->setColor(Color8(190, 190, 190));
    closed->setEnabled(false);
    Label* closedTitle = label("Closed", "Verdana-Thin", 30, kInk);
    closedTitle->setPosition(closed->getContentSize().width / 2, closed->getContentSize().height / 2);
    closed->addChild(closedTitle, 10);

    auto* reset =
        engine::MenuItemLabel::create(label("Reset", "Verdana-Bold", 32, kInk), [this](engine::Ref*) {
            presses_ = 0;
            touchedRow_ = "none";
            updateStatus();
        });
    reset->setTag(kResetTag);

    engine::Menu* menu = engine::Menu::create(press, closed, reset);
    menu->alignItemsHorizontallyWithPadding(20);
    menu->setPosition(320, top - 545);
    menu->setTag(kMenuTag);
    addChild(menu, 2);

    status_ = label("", "arial", 26, kInk);
    status_->setTag(kStatusTag);
    status_->setPosition(320, top - 620);
    addChild(status_);
    // The label starts empty; this gives it the text for no presses and no row touched.
    updateStatus();
}

void Gallery::addTable(float top) {
    const float width = 480;
    // The table fills the space under the status label. With a top of 1136 its height is 436 and
    // its lower edge lies at 1136 - 660 - 436 = 40; below a top of 800 the minimum of one row
    // applies.
    const float height = std::max(kRowHeight, top - 700);
    engine::TableView* table = engine::TableView::create(this, Size(width, height));
    table->setDelegate(this);
    table->setTag(kTableTag);
    table->setPosition(320 - width / 2, top - 660 - height);
    addChild(table, 1);
    table->reloadData();
}

void Gallery::updateStatus() {
    status_->setString("presses: " + std::to_string(presses_) + " · row: " + touchedRow_);
}

ssize_t Gallery::numberOfCellsInTableView(engine::TableView*) {
    return kRows;
}

Size Gallery::tableCellSizeForIndex(engine::TableView* table, ssize_t) {
    return {table->getViewSize().width, kRowHeight};
}

// Reuses a cell the table has finished with, if there is one, and builds a cell otherwise. The
// reuse branch finds the background by tag 1 and the title by tag 2, the tags given in the build
// branch, so the two must change together. Index 7 gives "Row 8" in accent 7 % 6 = 1.
engine::TableViewCell* Gallery::tableCellAtIndex(engine::TableView* table, ssize_t index) {
    const std::string text = "Row " + std::to_string(index + 1) + " · 第" + std::to_string(index + 1) + "行";
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell) {
        static_cast<Label*>(cell->getChildByTag(2))->setString(text);
        // The colour depends on the index as the text does; left alone, a reused row would keep
        // the accent of its former index.
        static_cast<Sprite*>(cell->getChildByTag(1))
            ->setTexture(engine::TextureCache::getInstance().tintedImage("menu_btn.png",
                                                                         kAccents[index % kAccentCount]));
        return cell;
    }
    cell = engine::TableViewCell::create();
    const Point centre(table->getViewSize().width / 2, kRowHeight / 2);
    Sprite* background = game::spriteWithColor("menu_btn.png", kAccents[index % kAccentCount]);
    background->setPosition(centre);
    cell->addChild(background, 1, 1);
    Label* title = label(text, "arial", 30, Color8::white());
    title->setPosition(centre);
    cell->addChild(title, 2, 2);
    return cell;
}

void Gallery::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    // Cell indexes count from 0 and the row texts from 1, so the status names the number seen on
    // the row.
    touchedRow_ = std::to_string(cell->getIdx() + 1);
    updateStatus();
}

void Gallery::tableCellHighlight(engine::TableView*, engine::TableViewCell* cell) {
    Sprite* highlight = Sprite::create("menu_btn.png");
    highlight->setOpacity(125);
    highlight->setPosition(cell->getChildByTag(1)->getPosition());
    // Order 3 puts the highlight over the background (1) and the title (2); its partial opacity
    // lets both show through.
    cell->addChild(highlight, 3, kHighlightTag);
}

void Gallery::tableCellUnhighlight(engine::TableView*, engine::TableViewCell* cell) {
    // `tableCellAtIndex` leaves a highlight in place when it reuses a cell, so this removal is
    // what clears it.
    cell->removeChildByTag(kHighlightTag);
}

}  // namespace player
