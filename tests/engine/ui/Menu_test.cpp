/*
 * These tests drive a menu of clickable items with simulated touches and check which item looks
 * pressed and which callbacks run. The fixture builds items whose callbacks append their tag to
 * one shared list, so a test sees both the order and the number of activations. Most tests lay out
 * two stacked buttons, touch points inside, outside or between them, and compare the list. Others
 * cover alignment arithmetic, disabled looks, which touches reach listeners below, and menus that
 * leave the scene or die at awkward moments.
 */
#include "engine/ui/Menu.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Label.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemLabel.h"
#include "tests/support/PixelFixture.h"

namespace engine {
namespace {

// The fixture installs the real picture decoder, so items have their real sizes.
class MenuTest : public testing_support::PixelFixture {
protected:
    void SetUp() override {
        PixelFixture::SetUp();
        scene_ = scene();
    }

    // An image item that records its activations in `pressed`.
    MenuItemImage* button(int tag, const std::string& normal = "menu_btn.png",
                          const std::string& selected = "menu_btn_m.png", const std::string& disabled = "") {
        MenuItemImage* item = MenuItemImage::create(normal, selected, disabled, [this](Ref* sender) {
            // The tag is read when the item is activated, so setting it after create() is early
            // enough.
            pressed_.push_back(static_cast<Node*>(sender)->getTag());
        });
        item->setTag(tag);
        return item;
    }

    // A menu of two 440 × 96 buttons, tags 1 (top) and 2, 20 apart, centred on (320, 500): the top one spans
    // y 508..604, the bottom one 396..492.
    Menu* twoButtons() {
        Menu* menu = Menu::create(button(1), button(2));
        // With heights 96 + 20 + 96 = 212 the item centres land 58 above and below the menu, at y
        // 558 and 442.
        menu->alignItemsVerticallyWithPadding(20);
        menu->setPosition(320, 500);
        scene_->addChild(menu, 1);
        return menu;
    }

    Scene* scene_ = nullptr;
    // Keeps every activation in order, so a callback that ran twice would show as a second entry.
    std::vector<int> pressed_;
};

TEST_F(MenuTest, ShowsTheSelectedPictureWhilePressedAndActivatesOnReleaseInside) {
    Menu* menu = twoButtons();
    auto* top = static_cast<MenuItemImage*>(menu->getChildByTag(1));
    EXPECT_EQ(top->getShownImageFile(), "menu_btn.png");

    touchDown({320, 560});
    EXPECT_TRUE(top->isSelected());
    EXPECT_EQ(top->getShownImageFile(), "menu_btn_m.png");
    EXPECT_TRUE(pressed_.empty());

    // The finger moves but stays within the top button, so the release still counts as a press.
    touchMove({330, 570});
    touchUp({330, 570});
    EXPECT_FALSE(top->isSelected());
    EXPECT_EQ(top->getShownImageFile(), "menu_btn.png");
    EXPECT_EQ(pressed_, std::vector<int>{1});
}

TEST_F(MenuTest, ReleaseOutsideOrOnAnotherItemFollowsTheFinger) {
    Menu* menu = twoButtons();
    auto* top = static_cast<MenuItem*>(menu->getChildByTag(1));
    auto* bottom = static_cast<MenuItem*>(menu->getChildByTag(2));

    touchDown({320, 560});
    // Sliding off drops the selection at once, and the later release has no item to activate.
    touchMove({320, 800});
    EXPECT_FALSE(top->isSelected());
    touchUp({320, 800});
    EXPECT_TRUE(pressed_.empty());

    // Lifted outside without an intermediate move.
    touchDown({320, 560});
    // The item is still selected from the touch down, so this shows that the release point itself
    // is checked, not just the last move.
    touchUp({320, 700});
    EXPECT_TRUE(pressed_.empty());

    touchDown({320, 560});
    // y 450 is inside the bottom button: the selection passes to it during the same touch, and
    // only it is activated on release.
    touchMove({320, 450});
    EXPECT_FALSE(top->isSelected());
    EXPECT_TRUE(bottom->isSelected());
    touchUp({320, 450});
    EXPECT_EQ(pressed_, std::vector<int>{2});

    // The gap between the items belongs to neither.
    tap({320, 500});
    // The list still holds the single 2 from the previous touch, so the tap between the buttons
    // added nothing.
    EXPECT_EQ(pressed_, std::vector<int>{2});
}

TEST_F(MenuTest, DisabledItemsAndMenusIgnoreTouches) {
    Menu* menu = twoButtons();
    auto* top = static_cast<MenuItem*>(menu->getChildByTag(1));
    top->setEnabled(false);
    touchDown({320, 560});
    EXPECT_FALSE(top->isSelected());
    touchUp({320, 560});
    // A direct call skips the touch handling, so the item itself has to refuse while disabled.
    top->activate();
    EXPECT_TRUE(pressed_.empty());

    top->setEnabled(true);
    // The item is enabled again first, which leaves the menu's own flag as the only thing that can
    // stop the tap.
    menu->setEnabled(false);
    tap({320, 560});
    EXPECT_TRUE(pressed_.empty());

    menu->setEnabled(true);
    menu->setVisible(false);
    tap({320, 560});
    EXPECT_TRUE(pressed_.empty());

    menu->setVisible(true);
    // The same point works once everything is enabled and visible, so the earlier taps failed
    // because of the state and not the position.
    tap({320, 560});
    EXPECT_EQ(pressed_, std::vector<int>{1});
}

TEST_F(MenuTest, DisabledPictureShowsWhileDisabled) {
    MenuItemImage* item = button(1, "menu_btn.png", "menu_btn_m.png", "menu_btn_cover.png");
    EXPECT_EQ(item->getContentSize(), Size(440, 96));
    item->setEnabled(false);
    EXPECT_EQ(item->getShownImageFile(), "menu_btn_cover.png");
    item->setEnabled(true);
    EXPECT_EQ(item->getShownImageFile(), "menu_btn.png");

    // Without a disabled picture the item keeps showing a picture it has instead of nothing.
    MenuItemImage* plain = button(2, "play_back.png", "play_back.png", "");
    plain->setEnabled(false);
    EXPECT_EQ(plain->getShownImageFile(), "play_back.png");
}

TEST_F(MenuTest, LabelItemTakesTheLabelsSizeAndGreysOutWhileDisabled) {
    Label* label = Label::createWithSystemFont("Play", "arial", 30);
    // A colour set by hand shows that enabling the item restores the label's earlier colour rather
    // than some default.
    label->setColor(Color8(255, 0, 0));
    MenuItemLabel* item = MenuItemLabel::create(label, [this](Ref*) { pressed_.push_back(7); });
    const Size size = item->getContentSize();
    EXPECT_GT(size.width, 30);
    EXPECT_EQ(size, label->getContentSize());
    Menu* menu = Menu::create(item);
    menu->setPosition(320, 500);
    scene_->addChild(menu);

    item->setEnabled(false);
    EXPECT_EQ(label->getColor(), MenuItemLabel::kDisabledColor);
    tap({320, 500});
    EXPECT_TRUE(pressed_.empty());
    item->setEnabled(true);
    EXPECT_EQ(label->getColor(), Color8(255, 0, 0));
    // One unit inside the right edge: the touch area reaches across the whole label, which is
    // centred on the menu's position without any align call.
    tap({320 + size.width / 2 - 1, 500});
    EXPECT_EQ(pressed_, std::vector<int>{7});

    item->setString("Play again");
    // Changing the text must also resize the item, or its touch area would keep the old width.
    EXPECT_GT(item->getContentSize().width, size.width);
}

TEST_F(MenuTest, SwallowsOnlyTheTouchesItClaims) {
    std::vector<Point> heardBelow;
    Node* below = Node::create();
    scene_->addChild(below, 0);
    auto* listener = EventListenerTouchOneByOne::create();
    // Claims whatever it hears. Its node has z-order 0 and the menu 1, so the menu is asked first.
    listener->onTouchBegan = [&](Touch* t, Event*) {
        heardBelow.push_back(t->getLocation());
        return true;
    };
    director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, below);
    twoButtons();

    tap({320, 560});
    EXPECT_EQ(pressed_, std::vector<int>{1});
    EXPECT_TRUE(heardBelow.empty());

    // This point misses both buttons, so the menu must let the touch through to the listener
    // below.
    tap({320, 900});
    ASSERT_EQ(heardBelow.size(), 1u);
    EXPECT_EQ(heardBelow[0], Point(320, 900));
}

TEST_F(MenuTest, AlignmentCentresTheItemsOnTheMenuOrigin) {
    // 440 × 96 and 64 × 64 (scaled 1.5 to 96 × 96).
    MenuItemImage* wide = button(1);
    MenuItemImage* back = button(2, "play_back.png", "play_back.png");
    back->setScale(1.5f);
    Menu* menu = Menu::create(wide, back);
    menu->setPosition(100, 200);
    scene_->addChild(menu);
    // The menu's own size is that of the visible area, whatever its items measure.
    EXPECT_EQ(menu->getContentSize(), director().getVisibleSize());

    menu->alignItemsVerticallyWithPadding(20);
    // Total height 96 + 20 + 96 = 212: the boxes span 106..10 and -10..-106 around the origin.
    EXPECT_EQ(wide->getPosition(), Point(0, 58));
    EXPECT_EQ(back->getPosition(), Point(0, -58));
    // The empty point is the item's anchor, so the result is the menu's (100, 200) plus the item's
    // (0, 58).
    EXPECT_EQ(wide->convertToWorldSpaceAR({}), Point(100, 258));

    menu->alignItemsHorizontallyWithPadding(20);
    // Total width 440 + 20 + 96 = 556.
    EXPECT_EQ(wide->getPosition(), Point(-58, 0));
    // The row starts at -278; the wide item ends at 162, the gap at 182, and half of 96 more gives
    // 230.
    EXPECT_EQ(back->getPosition(), Point(230, 0));

    // A lower-left anchor moves the position, not the box.
    wide->setAnchorPoint({0, 0});
    menu->alignItemsHorizontallyWithPadding(20);
    EXPECT_EQ(wide->getPosition(), Point(-278, -48));
    // x is -173, five units inside the box's left edge at -278 + 100, so the touch area must
    // follow the anchor too.
    tap({100 - 278 + 5, 200});
    EXPECT_EQ(pressed_, std::vector<int>{1});
}

TEST_F(MenuTest, CallbackMayRemoveTheMenu) {
    Menu* menu = Menu::create(MenuItemImage::create("menu_btn.png", "menu_btn_m.png", [&](Ref*) {
        menu->removeFromParent();
        // This runs after the menu has left the scene and still uses the captured pointer, so the
        // item and its callback must survive until the callback returns.
        pressed_.push_back(0);
    }));
    menu->setPosition(320, 500);
    scene_->addChild(menu);
    stepFrames(1);  // only the scene holds the menu now
    tap({320, 500});
    EXPECT_EQ(pressed_, std::vector<int>{0});
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    tap({320, 500});
    EXPECT_EQ(pressed_, std::vector<int>{0});
}

TEST_F(MenuTest, ATouchCutShortByLeavingTheSceneSelectsNothingAfterwards) {
    Menu* menu = twoButtons();
    auto* top = static_cast<MenuItem*>(menu->getChildByTag(1));
    // Removal drops the scene's reference; this one keeps the menu and its items alive for the
    // rest of the test.
    RefPtr<Menu> keep(menu);
    touchDown({320, 560});
    menu->removeFromParent();
    EXPECT_FALSE(top->isSelected());
    touchUp({320, 560});
    scene_->addChild(menu);
    tap({320, 560});
    // Exactly one entry: the interrupted touch left nothing behind that could add a second
    // activation or block the new one.
    EXPECT_EQ(pressed_, std::vector<int>{1});
}

TEST_F(MenuTest, ADyingMenuLeavesOtherListenersAlone) {
    RefPtr<Menu> menu = Menu::create();
    stepFrames(1);  // only the dispatcher holds the menu's listener now
    EventDispatcher& dispatcher = *director().getEventDispatcher();
    // This also drops the menu's listener while the menu still lives, so the menu is destroyed
    // later with its listener already gone.
    dispatcher.removeAllEventListeners();
    auto* other = EventListenerTouchOneByOne::create();
    other->onTouchBegan = [](Touch*, Event*) { return false; };
    dispatcher.addEventListenerWithFixedPriority(other, 1);
    // The new listener may occupy the memory of the freed one, so a menu that unregistered through
    // a stale pointer could hit it here.
    menu.reset();
    EXPECT_TRUE(other->isRegistered());
}

}  // namespace
}  // namespace engine
