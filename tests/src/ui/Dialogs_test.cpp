#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemLabel.h"
#include "tests/src/game/GameFixture.h"
#include "ui/AlertBgLayer.h"
#include "ui/ShowHudBgLayer.h"

namespace game {
namespace {

// An opener that writes down every answer it hears, with the tag of the answering veil.
class RecordingLayer : public engine::LayerColor {
public:
    static RecordingLayer* create() { return engine::createAutoreleased<RecordingLayer>(); }
    bool init() override { return initWithColor(engine::Color8::white()); }

    // The callback for a dialog opened by this layer; the dialog is alive whenever it answers.
    DialogCallback recorder(engine::Node* dialog) {
        return [this, dialog](DialogResult result) {
            const char* names[] = {"cancel", "ok", "close"};
            answers.push_back(std::string(names[static_cast<int>(result)]) + " " +
                              std::to_string(dialog->getTag()));
        };
    }

    std::vector<std::string> answers;
};

class DialogsTest : public GameFixture {
protected:
    // The base set-up has to come first, as it provides the scene. outer_ is a plain pointer and
    // does not keep the layer alive; the scene does.
    void SetUp() override {
        GameFixture::SetUp();
        outer_ = RecordingLayer::create();
        scene()->addChild(outer_);
    }

    // An alert opened the way the game opens one: opacity 100, tag 7, texts, type 4.
    AlertBgLayer* openTextAlert(const engine::VariantVector& texts, bool showClose = false) {
        AlertBgLayer* alert = AlertBgLayer::create();
        alert->setOpacity(100);
        alert->setTag(7);
        alert->setPosition(0, 0);
        alert->setTitle("Not enough coins");
        alert->setOnEnd(outer_->recorder(alert));
        alert->alertLayer->bShowClose = showClose;
        alert->setPauseBtnsVec(texts);
        alert->setAlertType(AlertLayer::AlertTypeTexts);
        outer_->addChild(alert, 10);
        step(0.3);
        return alert;
    }

    // The cast is unchecked, so the menu may hold nothing but menu items. For two texts, index 0
    // is the left button and index 1 the right one. The list is built anew on each call.
    static std::vector<engine::MenuItem*> buttons(AlertBgLayer* alert) {
        std::vector<engine::MenuItem*> items;
        for (engine::Node* child : alert->alertLayer->getButtonMenu()->getChildren())
            items.push_back(static_cast<engine::MenuItem*>(child));
        return items;
    }

    RecordingLayer* outer_ = nullptr;
};

TEST_F(DialogsTest, AlertPanelSitsAtTheCentreWithTitleAboveAndButtonsBelow) {
    AlertBgLayer* alert = openTextAlert({"Cancel", "Buy"});
    AlertLayer* panel = alert->alertLayer;
    EXPECT_EQ(panel->getParent(), alert);
    EXPECT_EQ(panel->getLocalZOrder(), 2);
    EXPECT_EQ(panel->getTag(), AlertLayer::kPanelTag);
    // The panel itself is fully transparent; the dimming comes from the veil's opacity of 100.
    EXPECT_EQ(panel->getOpacity(), 0);
    EXPECT_EQ(alert->getOpacity(), 100);
    EXPECT_EQ(panel->getPanelSprite()->getPosition(), engine::Point(320, 568));
    engine::Label* title = panel->getTitleLabel();
    // The title's centre lies 90 above the panel's centre: 568 + 90 = 658.
    EXPECT_EQ(title->getPosition(), engine::Point(320, 658));
    EXPECT_EQ(title->getContentSize(), engine::Size(440, 296));
    EXPECT_EQ(title->getString(), "Not enough coins");
    EXPECT_EQ(title->getSystemFontName(), "arial");
    // Buttons 100 below the title box: 658 - 148 - 100.
    EXPECT_EQ(panel->getButtonMenu()->getPosition(), engine::Point(320, 410));
    const std::vector<engine::MenuItem*> items = buttons(alert);
    ASSERT_EQ(items.size(), 2u);
    // Measured from the right edge of the first button to the left edge of the second, because the
    // buttons are as wide as their texts and the distance between centres would change with the
    // words.
    const float gap = (worldPosition(items[1]).x - items[1]->getContentSize().width / 2) -
                      (worldPosition(items[0]).x + items[0]->getContentSize().width / 2);
    EXPECT_NEAR(gap, 80, 0.01);
    const float left = worldPosition(items[0]).x - items[0]->getContentSize().width / 2;
    const float right = worldPosition(items[1]).x + items[1]->getContentSize().width / 2;
    // The pair is centred as a whole: the middle of its outer edges is at 320, while the gap
    // itself may lie off centre when one text is wider.
    EXPECT_FLOAT_EQ((left + right) / 2, 320);
}

TEST_F(DialogsTest, PanelPopsInOverAFifthOfASecond) {
    AlertBgLayer* alert = AlertBgLayer::create();
    alert->setPauseBtnsVec({"ok"});
    alert->setAlertType(AlertLayer::AlertTypeTexts);
    scene()->addChild(alert);
    stepFrames(1);
    // The growth is not steady. At 0.05 s of 0.2 s an even pace would have reached about a quarter
    // of full size, but the panel must already be above 0.95.
    EXPECT_LT(alert->alertLayer->getScale(), 0.5f);
    step(0.05);
    EXPECT_GT(alert->alertLayer->getScale(), 0.95f);
    step(0.2);
    EXPECT_FLOAT_EQ(alert->alertLayer->getScale(), 1.0f);
}

// One text: a single centred button that answers cancel; two: the left answers cancel, the right ok. Every
// answer reaches the outer layer with the veil's tag, plays the button sound and removes the veil.
TEST_F(DialogsTest, TextButtonsAnswerCancelAndOkAndCloseTheAlert) {
    struct Case {
        engine::VariantVector texts;
        size_t button;
        std::string answer;
    };
    const std::vector<Case> cases = {
        {{"ok"}, 0, "cancel 7"}, {{"Cancel", "Buy"}, 0, "cancel 7"}, {{"Cancel", "Buy"}, 1, "ok 7"}};
    for (const Case& c : cases) {
        // outer_ and audio_ live through all the cases, so the answers and sounds of the case
        // before are dropped first.
        outer_->answers.clear();
        audio_->clearCalls();
        AlertBgLayer* alert = openTextAlert(c.texts);
        // The tap takes the alert off outer_. Without this reference, getParent() below could read
        // a destroyed object.
        engine::RefPtr<AlertBgLayer> keep(alert);
        const std::vector<engine::MenuItem*> items = buttons(alert);
        ASSERT_EQ(items.size(), c.texts.size());
        if (items.size() == 1) {
            EXPECT_FLOAT_EQ(worldPosition(items[0]).x, 320);
        }
        auto* label = static_cast<engine::MenuItemLabel*>(items[c.button])->getLabel();
        EXPECT_EQ(label->getString(), c.texts[c.button].asString());
        EXPECT_EQ(label->getTextColor(), engine::Color8::white());
        tapNode(items[c.button]);
        // Comparing the whole list also proves that the tap gave one answer and not two.
        EXPECT_EQ(outer_->answers, std::vector<std::string>{c.answer});
        EXPECT_EQ(alert->getParent(), nullptr);
        EXPECT_EQ(soundsPlayed(Audio::kButtonSound), 1u);
    }
}

TEST_F(DialogsTest, CloseButtonAnswersCloseAndTheAlertCloses) {
    AlertBgLayer* alert = AlertBgLayer::create();
    engine::RefPtr<AlertBgLayer> keep(alert);
    alert->setTag(7);
    alert->setOnEnd(outer_->recorder(alert));
    alert->alertLayer->bShowClose = true;
    alert->setPauseBtnsVec({"Cancel", "Buy"});
    alert->setAlertType(AlertLayer::AlertTypeTexts);
    outer_->addChild(alert);
    step(0.3);

    // The corner button: panel centre (320, 568) + (250 - 30 - 16, 250 - 36) for the 500 × 500 panel and the
    // 60 × 60 button.
    engine::Node* corner = nullptr;
    for (engine::Node* child : alert->alertLayer->getChildren())
        if (child->getLocalZOrder() == 3) corner = child;
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->getPosition(), engine::Point(524, 782));
    tapNode(corner->getChildren().at(0));
    EXPECT_EQ(outer_->answers, std::vector<std::string>{"close 7"});
    EXPECT_EQ(alert->getParent(), nullptr);
    EXPECT_EQ(soundsPlayed(Audio::kButtonSound), 0u);
}

TEST_F(DialogsTest, AlertWithoutOuterLayerStillCloses) {
    AlertBgLayer* alert = AlertBgLayer::create();
    engine::RefPtr<AlertBgLayer> keep(alert);
    // This type gets no texts and still has two picture buttons. With no outer layer set, the tap
    // on ok has nobody to answer, and the veil must go all the same.
    alert->setAlertType(AlertLayer::AlertTypeCancelOk);
    scene()->addChild(alert);
    step(0.3);
    const std::vector<engine::MenuItem*> items = buttons(alert);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(static_cast<engine::MenuItemImage*>(items[1])->getShownImageFile(), "pause_ok.png");
    tapNode(items[1]);
    EXPECT_EQ(alert->getParent(), nullptr);
}

// The switches change the stored music and sound settings and their pictures at once; the alert stays.
TEST_F(DialogsTest, SwitchAlertTogglesMusicAndSoundAndStaysOpen) {
    AlertBgLayer* alert = AlertBgLayer::create();
    alert->setOnEnd(outer_->recorder(alert));
    alert->setAlertType(AlertLayer::AlertTypeSwitches);
    outer_->addChild(alert);
    step(0.3);
    GameData* data = GameData::getInstance();
    auto shown = [&](size_t i) {
        return static_cast<engine::MenuItemImage*>(buttons(alert)[i])->getShownImageFile();
    };
    ASSERT_TRUE(data->bMusicOn());
    EXPECT_EQ(shown(0), "music_sound_on.png");
    EXPECT_EQ(shown(1), "btn_sound_on.png");

    tapNode(buttons(alert)[0]);
    EXPECT_FALSE(data->bMusicOn());
    EXPECT_EQ(shown(0), "music_sound_off.png");
    tapNode(buttons(alert)[1]);
    EXPECT_FALSE(data->bSoundOn());
    EXPECT_EQ(shown(1), "btn_sound_off.png");
    tapNode(buttons(alert)[0]);
    EXPECT_TRUE(data->bMusicOn());
    EXPECT_EQ(shown(0), "music_sound_on.png");

    EXPECT_EQ(alert->getParent(), outer_);
    EXPECT_TRUE(outer_->answers.empty());
    // Stored: a fresh read of the settings store agrees.
    engine::UserDefault::getInstance()->reload();
    GameData::destroyInstance();
    EXPECT_TRUE(GameData::getInstance()->bMusicOn());
    EXPECT_FALSE(GameData::getInstance()->bSoundOn());
}

TEST_F(DialogsTest, AlertSwallowsTouchesMeantForTheScreenBelow) {
    int below = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&below](engine::Touch*, engine::Event*) {
        ++below;
        return true;
    };
    // The listener has scene graph priority on outer_, and the alert is a child drawn above it, so
    // the alert is offered the touch first.
    director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, outer_);
    openTextAlert({"ok"});
    // This point is outside the 500 × 500 panel, which starts at x 320 - 250 = 70. It is therefore
    // the veil around the panel that must stop the touch.
    tap({40, 40});
    EXPECT_EQ(below, 0);
}

TEST_F(DialogsTest, ToastWithoutOuterLayerRemovesItselfAfterOneAndAHalfSeconds) {
    ShowHudBgLayer* toast = ShowHudBgLayer::create(false);
    engine::RefPtr<ShowHudBgLayer> keep(toast);
    toast->setOpacity(0);
    toast->setTitle("-60 Coins");
    scene()->addChild(toast);
    toast->show(true);
    ShowHudLayer* content = toast->getContent();
    EXPECT_EQ(content->getParent(), toast);
    EXPECT_EQ(content->getPanelSprite()->getContentSize(), engine::Size(470, 316));
    EXPECT_EQ(content->getPanelSprite()->getPosition(), engine::Point(320, 568));
    EXPECT_EQ(content->getTitleLabel()->getPosition(), engine::Point(340, 588));
    EXPECT_EQ(content->getTitleLabel()->getString(), "-60 Coins");
    step(0.25);
    // About half of 255 after a quarter of a second: the text is caught in the middle of its fade.
    EXPECT_GT(content->getTitleLabel()->getOpacity(), 100);
    EXPECT_LT(content->getTitleLabel()->getOpacity(), 160);
    // Brackets the end: at 0.25 + 1.2 = 1.45 s the toast is still in the scene, and at 1.55 s it
    // is gone.
    step(1.2);
    EXPECT_EQ(toast->getParent(), scene());
    step(0.1);
    EXPECT_EQ(toast->getParent(), nullptr);
}

TEST_F(DialogsTest, ToastWithACallbackAsksItsOpenerToRemoveTheToast) {
    ShowHudBgLayer* toast = ShowHudBgLayer::create(false);
    toast->setTag(3);
    toast->setOnEnd(outer_->recorder(toast));
    outer_->addChild(toast);
    toast->show(true);
    step(1.6);
    EXPECT_EQ(outer_->answers, std::vector<std::string>{"close 3"});
    // The opener did not remove it: it stays.
    EXPECT_EQ(toast->getParent(), outer_);
}

// A touchable toast ends at the first tap anywhere; after that tap touches reach the screen below even while
// the toast is still on screen. An untouchable toast never takes touches.
TEST_F(DialogsTest, TouchableToastEndsAtTheFirstTap) {
    int below = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&below](engine::Touch*, engine::Event*) {
        ++below;
        return true;
    };
    director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, outer_);

    ShowHudBgLayer* toast = ShowHudBgLayer::create();
    toast->setTag(3);
    toast->setOnEnd(outer_->recorder(toast));
    outer_->addChild(toast, 5);
    toast->show(false);
    step(0.1);
    engine::LogCapture log;
    tap({100, 200});
    EXPECT_EQ(below, 0);
    EXPECT_TRUE(log.contains("x=100.000000 y=200.000000"));
    EXPECT_TRUE(log.contains("kk:x=100.000000 y=200.000000"));
    EXPECT_EQ(outer_->answers, std::vector<std::string>{"close 3"});
    tap({100, 200});
    EXPECT_EQ(below, 1);

    ShowHudBgLayer* untouchable = ShowHudBgLayer::create(false);
    outer_->addChild(untouchable, 6);
    untouchable->show(false);
    tap({100, 200});
    EXPECT_EQ(below, 2);
}

}  // namespace
}  // namespace game
