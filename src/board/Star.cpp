/*
 * Builds the round character tiles and changes their look as they are shown, copied, flown and
 * landed. A table indexed by mode supplies size, picture and font for a circle sprite with a label
 * above it. A flight through moveToPos() ends in land(), which swaps in the small picture and sets
 * landed_; from then on refreshPicture() picks that picture instead of the mode's. A tile has two
 * positions: where its node stands, and the destination that land() sets, updatePosition()
 * approaches and cloneStar() starts from.
 */
#include "board/Star.h"

#include "data/GameData.h"
#include "engine/actions/Actions.h"
#include "engine/base/Fail.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "util/SpriteWithColor.h"

namespace game {

namespace {

constexpr const char* kSlotPicture = "game_circle_b.png";
constexpr const char* kLandedPicture = "game_circle_5.png";
constexpr const char* kFontName = "Verdana-Thin";
constexpr engine::Color8 kTextColour{69, 64, 61, 255};
// The label sits a little above the circle's centre, where Chinese glyphs look centred.
constexpr float kLabelRise = 4;
constexpr float kScaleDuration = 0.2f;
constexpr float kDropStep = 10;

struct ModeLook {
    float size;
    const char* picture;
    float fontSize;
};

// Cells, pictures and fonts of modes 7 to 12; null for any other mode.
const ModeLook* lookOf(GameMode mode) {
    static constexpr ModeLook kLooks[] = {
        {260, "game_circle_1.png", 96}, {174, "game_circle_2.png", 80}, {125, "game_circle_3.png", 60},
        {125, "game_circle_3.png", 60}, {90, "game_circle_4.png", 42},  {78, "game_circle_5.png", 42},
    };
    // The table has one entry per mode in mode order, so mode 9 reads entry 2: 125 units, font 60.
    // This check has to come before the lookup, since it keeps the index inside the table.
    if (mode < kFirstGameMode || mode > kLastGameMode) return nullptr;
    return &kLooks[mode - kFirstGameMode];
}

}  // namespace

Star* Star::create(int colourIndex, engine::ColorF colour, float fontSize, GameMode mode) {
    return engine::createAutoreleased<Star>(&Star::initStar, colourIndex, colour, fontSize, mode);
}

Star* Star::create(int colourIndex, engine::ColorF colour, GameMode mode) {
    return create(colourIndex, colour, 0, mode);
}

engine::Size Star::getStarSize(GameMode mode) {
    const ModeLook* look = lookOf(mode);
    if (!look) {
        engine::log(engine::LogLevel::Error, "error! game mode is wrong!");
        return {100, 100};
    }
    return {look->size, look->size};
}

std::string Star::getCirleBg(GameMode mode) {
    const ModeLook* look = lookOf(mode);
    FAIL_COND_RETURN(!look, "", "error! getCirleBg game mode is wrong!");
    return inCurrentSet(look->picture);
}

std::string Star::inCurrentSet(const std::string& picture) {
    return GameData::getInstance()->getDefaultDirectory() + picture;
}

void Star::refreshPicture() {
    if (colourIndex_ == kAnswerSlot) return;
    // Only the frame of this temporary sprite is used, so the tint has to be part of the frame
    // itself. The background's scale is left alone: a landed tile keeps the enlargement from
    // land(), which fits as long as the new set's picture has the same width.
    engine::Sprite* tinted =
        spriteWithColor(landed_ ? inCurrentSet(kLandedPicture) : getCirleBg(mode_), colour_);
    background_->setSpriteFrame(tinted->getSpriteFrame());
    background_->setBlendMode(engine::BlendMode::PremultipliedAlpha);
}

float Star::getFontSizeEn(GameMode mode) {
    return getFontSize(mode);
}

float Star::getFontSize(GameMode mode) {
    const ModeLook* look = lookOf(mode);
    FAIL_COND_RETURN(!look, 42, "error! getFontSize game mode is wrong!");
    return look->fontSize;
}

bool Star::initStar(int colourIndex, engine::ColorF colour, float fontSize, GameMode mode) {
    if (!initWithLineWidth(2)) return false;
    mode_ = mode;

    background_ = colourIndex == kAnswerSlot ? engine::Sprite::create(kSlotPicture)
                                             : spriteWithColor(getCirleBg(mode), colour);
    background_->setBlendMode(engine::BlendMode::PremultipliedAlpha);
    addChild(background_);
    colour_ = colour;
    selected_ = false;
    colourIndex_ = colourIndex;

    // A size of 0 or less falls back to the mode's font; the shorter create() passes 0 for that.
    label_ = engine::Label::createWithSystemFont("", kFontName, fontSize > 0 ? fontSize : getFontSize(mode),
                                                 engine::Size(), engine::TextHAlignment::Center);
    label_->setTextColor(kTextColour);
    label_->setPosition(0, kLabelRise);
    addChild(label_, 1);
    return true;
}

void Star::setText(const std::string& text) {
    text_ = text;
    label_->setString(text);
}

void Star::setTextColor(engine::Color8 colour) {
    label_->setTextColor(colour);
}

engine::Color8 Star::getTextColor() const {
    return label_->getTextColor();
}

// Overwrites whatever scale the tile had. The flag records this request only and does not follow
// later scale changes, such as those of runTo().
void Star::setbVisiable(bool shown) {
    shown_ = shown;
    setScale(shown ? 1.0f : 0.0f);
}

void Star::runTo(float scale) {
    runAction(engine::ScaleTo::create(kScaleDuration, scale));
}

engine::Size Star::getStarVisibleSize(GameMode) const {
    return background_->getContentSize();
}

// The copy starts with the picture of `mode` even when this tile has landed. A copy of a tile that
// is still dropping stands where that tile will end, not where it is now.
Star* Star::cloneStar(GameMode mode) const {
    Star* copy = create(colourIndex_, colour_, mode);
    if (!copy) return nullptr;
    copy->setSelected(selected_);
    copy->setText(text_);
    copy->setTextColor(getTextColor());
    copy->setRow(row_);
    copy->setColumn(column_);
    copy->setPosition(destination_);
    return copy;
}

// Both ways end in land(), so the final position, scale and picture are the same with or without
// the flight.
void Star::moveToPos(engine::Point target, float duration, float scale, BoardDelegate*, bool animate) {
    if (!animate) {
        land(target, scale);
        return;
    }
    runAction(
        engine::Sequence::create(engine::Spawn::create(engine::MoveTo::create(duration, target),
                                                       engine::ScaleTo::create(duration, scale)),
                                 engine::CallFunc::create([this, target, scale] { land(target, scale); })));
}

void Star::land(engine::Point target, float scale) {
    setPosition(target);
    destination_ = target;
    setScale(scale);
    // Must be read before the frame changes, because the content size follows the frame. With a
    // 260-wide picture, a 78-wide landed one and scale 0.3, fit is 3.33 and the tile stays 78
    // wide; the 96-point label gets scale 42 * 3.33 / 96 = 1.46 and shows at 42. A second landing
    // would measure the small picture, get fit 1 and lose the enlargement.
    const float flownWidth = background_->getContentSize().width;
    engine::Sprite* tinted = spriteWithColor(inCurrentSet(kLandedPicture), colour_);
    landed_ = true;
    background_->setSpriteFrame(tinted->getSpriteFrame());
    background_->setBlendMode(engine::BlendMode::PremultipliedAlpha);
    // The small picture would shrink the tile below the size the flight gave it (a mode-7 tile to 23 units in
    // a 78-unit slot): picture and label are enlarged by the same factor, so the tile keeps that size and
    // shows its character as large as the answer slot's font. The label is scaled, not given a new font
    // size, since every size opens a face of its own.
    const float fit = flownWidth / background_->getContentSize().width;
    background_->setScale(fit);
    label_->setScale(getFontSize(GameModeUltimatePK) * fit / label_->getSystemFontSize());
    label_->setPosition(0, kLabelRise * fit);
}

// The axes move independently, and the clamp stops each one at its destination. With the
// destination at 100, a tile at 125 goes to 115, 105 and 100; one at 90 would go to 80 and is set
// to 100 in the same call.
void Star::updatePosition() {
    const engine::Point start = getPosition();
    engine::Point p = start;
    if (p.y != destination_.y) {
        p.y -= kDropStep;
        if (p.y < destination_.y) p.y = destination_.y;
    }
    if (p.x != destination_.x) {
        p.x -= kDropStep;
        if (p.x < destination_.x) p.x = destination_.x;
    }
    if (p != start) setPosition(p);
}

}  // namespace game
