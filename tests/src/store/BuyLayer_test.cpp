// The shop overlay opened the way the main menu opens it, on the shipped pack list and on small lists of its
// own, with the desktop stand-in of the Java part receiving the purchases.

#include "store/BuyLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/backends/headless/StandInJavaPart.h"
#include "engine/backends/sdl/OffscreenView.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/platform/JavaBridge.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "store/BuybgLayer.h"
#include "tests/src/game/GameFixture.h"
#include "tests/support/TempDir.h"
#include "ui/CustomTableCell.h"
#include "util/CustomEvents.h"
#include "util/PlatformBridge.h"

namespace game {
namespace {

using Texts = std::vector<std::string>;

class BuyLayerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::JavaBridge::setCurrent(&javaPart_);
    }
    void TearDown() override {
        engine::JavaBridge::setCurrent(nullptr);
        GameFixture::TearDown();
    }

    // As the main menu opens it: cell mode 1, opacity 100, at the visible origin, buy mode 0, z-order 2; then
    // the slide.
    BuybgLayer* openShop() {
        BuybgLayer* shop = BuybgLayer::create(BuyLayer::BuyCellModeCoins);
        shop->setOpacity(100);
        shop->setPosition(director().getVisibleOrigin());
        shop->setBuyMode(BuyLayer::BuyModeDefault);
        scene()->addChild(shop, 2);
        step(0.6);
        return shop;
    }

    static CustomTableCell* cell(BuybgLayer* shop, ssize_t index) {
        return dynamic_cast<CustomTableCell*>(shop->getBuyLayer()->getTableView()->cellAtIndex(index));
    }

    std::vector<Texts> purchases() const {
        std::vector<Texts> made;
        for (const auto& call : javaPart_.calls())
            if (call.method == "getPayInfo") {
                Texts request = std::get<Texts>(call.args.at(0));
                request.push_back(std::to_string(std::get<int>(call.args.at(1))));
                made.push_back(request);
            }
        return made;
    }

    // Puts a folder first in the search paths holding the shop's pictures and, unless records is null, a
    // "buyItems.plist" with these records.
    void useOwnPackList(const std::vector<Texts>* records) {
        const std::filesystem::path shipped = std::filesystem::path(TEST_SOURCE_DIR) / "resources" / "buy";
        for (const auto& entry : std::filesystem::directory_iterator(shipped))
            if (entry.path().extension() == ".png")
                std::filesystem::copy_file(entry.path(), own_.path() / entry.path().filename());
        if (records) {
            std::ofstream out(own_.file("buyItems.plist"));
            out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
                   "version=\"1.0\"><dict><key>item</key><array>";
            for (const Texts& r : *records)
                out << "<dict><key>id</key><string>" << r[0] << "</string><key>coins</key><string>" << r[1]
                    << "</string><key>money</key><string>" << r[2] << "</string><key>title</key><string>"
                    << r[3] << "</string><key>money_btn</key><string>"
                    << (r.size() > 4 ? r[4] : "coins_1.png") << "</string></dict>";
            out << "</array></dict></plist>\n";
        }
        engine::FileUtils::getInstance().setSearchPaths({own_.str(), "res", "common", "music", "words"});
    }

    engine::StandInJavaPart javaPart_{kJavaBridgeClass};
    testing_support::TempDir own_;
};

TEST_F(BuyLayerTest, SlidesDownOverTheScreenAndSwallowsTouches) {
    int touchesBelow = 0;
    auto* below = engine::EventListenerTouchOneByOne::create();
    below->onTouchBegan = [&touchesBelow](engine::Touch*, engine::Event*) {
        ++touchesBelow;
        return true;
    };
    scene()->getEventDispatcher()->addEventListenerWithFixedPriority(below, 1);

    engine::LogCapture log;
    BuybgLayer* shop = BuybgLayer::create(BuyLayer::BuyCellModeCoins);
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(log.contains("123"));
    scene()->addChild(shop, 2);
    BuyLayer* panel = shop->getBuyLayer();
    const float visibleHeight = director().getVisibleSize().height;
    EXPECT_EQ(panel->getPosition(), engine::Point(0, visibleHeight));
    EXPECT_EQ(panel->getOpacity(), 0);
    step(0.25);
    EXPECT_NEAR(panel->getPositionY(), visibleHeight / 2, 20);
    step(0.35);
    EXPECT_EQ(panel->getPosition(), engine::Point(0, 0));

    // Panel, table and button as laid out on a 640 × 1136 screen with the 560 × 780 panel picture.
    EXPECT_EQ(panel->getBgSprite()->getPosition(), engine::Point(320, 568));
    engine::TableView* table = panel->getTableView();
    // The table from 60 below the panel's head to 12 above its lower edge, every row inside the panel.
    EXPECT_EQ(table->getViewSize(), engine::Size(540, 873 - 190));
    EXPECT_EQ(table->getPosition(), engine::Point(50, 190));
    ASSERT_LE(table->getContainerSize().height, table->getViewSize().height);
    for (engine::TableViewCell* row : table->visibleCells()) {
        const engine::Node* picture = static_cast<CustomTableCell*>(row)->getBgSprite();
        const engine::Point low = row->convertToWorldSpace(
            {picture->getPositionX(), picture->getPositionY() - picture->getContentSize().height / 2});
        EXPECT_GE(low.y, 568 - 390) << "row " << row->getIdx() << " hangs below the panel";
    }
    EXPECT_EQ(panel->getCloseMenu()->getPosition(), engine::Point(320 + 280 - 30 - 16, 568 + 390 - 36));
    EXPECT_FLOAT_EQ(panel->getCloseMenu()->getChildren().at(0)->getScale(), 1.2f);

    tap({30, 30});     // the veil outside the panel
    tap({320, 1000});  // the panel above the table
    EXPECT_EQ(touchesBelow, 0);
    scene()->getEventDispatcher()->removeEventListener(below);
}

TEST_F(BuyLayerTest, ShowsEveryPackButTheLastInItsStyle) {
    BuybgLayer* shop = openShop();
    BuyLayer* panel = shop->getBuyLayer();
    // The shipped list has seven records.
    ASSERT_EQ(panel->getPacks().size(), 7u);
    EXPECT_EQ(panel->getTableView()->numberOfCells(), 6);
    // "%s %s" of the coins and the localised "Coins", whose own leading blank is not doubled.
    const std::string coins = " Coins";

    // Record 0 is the free cell: its picture, coins and caption.
    CustomTableCell* free = cell(shop, 0);
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->getBgSprite()->getFileName().substr(free->getBgSprite()->getFileName().rfind('/') + 1),
              "buy_cell_bg_free@2x.png");
    EXPECT_EQ(free->getIconSprite(), nullptr);
    EXPECT_EQ(free->getCoinLabel()->getString(), "60" + coins);
    EXPECT_EQ(free->getPriceLabel()->getString(), localized("View Videos for Free Coins"));
    EXPECT_EQ(free->getCoinLabel()->getSystemFontSize(), 30);
    EXPECT_EQ(free->getPriceLabel()->getSystemFontSize(), 24);
    const float freeMiddle = free->getBgSprite()->getContentSize().height / 2;
    // The caption above the coins, so that the offer reads in order.
    EXPECT_EQ(free->getPriceLabel()->getPosition(),
              engine::Point(270, freeMiddle + free->getPriceLabel()->getContentSize().height / 2 + 17));
    EXPECT_EQ(free->getCoinLabel()->getPosition(),
              engine::Point(270, freeMiddle - free->getCoinLabel()->getContentSize().height / 2 + 5));
    EXPECT_EQ(free->getData().get("id").asString(), "0");

    // Record 1 is a pack: picture at the left, coins after it, the price at the right.
    CustomTableCell* pack = cell(shop, 1);
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->getCoinLabel()->getString(), "100" + coins);
    EXPECT_EQ(pack->getPriceLabel()->getString(), "$0.99");
    EXPECT_EQ(pack->getCoinLabel()->getSystemFontSize(), 36);
    const engine::Sprite* bg = pack->getBgSprite();
    EXPECT_EQ(bg->getPosition(), engine::Point(270, BuyLayer::kCellHeight / 2));
    const engine::Sprite* icon = pack->getIconSprite();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getPosition(), engine::Point(270 - 260 + 60, bg->getContentSize().height / 2 + 14));
    EXPECT_EQ(pack->getCoinLabel()->getAnchorPoint(), engine::Point(0, 0.5f));
    EXPECT_EQ(pack->getCoinLabel()->getPosition(),
              engine::Point(icon->getPositionX() + icon->getContentSize().width / 2 + 12,
                            bg->getContentSize().height / 2 + 11));
    EXPECT_EQ(pack->getPriceLabel()->getPosition(),
              engine::Point(270 + 260 - 60, pack->getCoinLabel()->getPositionY()));
    EXPECT_EQ(pack->getData().get("id").asString(), ".pack1");
    EXPECT_EQ(cell(shop, 5)->getCoinLabel()->getString(),
              panel->getPacks()[5].asMap().get("coins").asString() + coins);
    EXPECT_EQ(cell(shop, 5)->getPriceLabel()->getString(),
              "$" + panel->getPacks()[5].asMap().get("title").asString());
}

TEST_F(BuyLayerTest, PricesFollowTheLanguage) {
    struct Case {
        engine::Language language;
        const char* money;
        const char* title;
        const char* shown;
    };
    const Case cases[] = {
        {engine::Language::Chinese, "6", "0.99", "￥6"},
        {engine::Language::Chinese, "12", "$1.99", "￥12"},
        {engine::Language::English, "6", "0.99", "$0.99"},
        {engine::Language::English, "6", "$0.99", "$0.99"},
        {engine::Language::English, "6", "$1$.9$9", "$1.99"},
    };
    for (const Case& c : cases) {
        engine::setLanguageOverride(c.language);
        LocalizeUtils::destroyInstance();
        const engine::VariantMap pack = {{"money", c.money}, {"title", c.title}};
        EXPECT_EQ(BuyLayer::priceText(pack), c.shown) << c.title;
    }
}

TEST_F(BuyLayerTest, TappingACellBuysItsPack) {
    BuybgLayer* shop = openShop();
    const size_t soundsBefore = soundsPlayed(Audio::kButtonSound);
    const engine::Point packCell = worldPosition(cell(shop, 1)->getBgSprite());
    tap(packCell);
    tap(packCell);
    tapNode(cell(shop, 0)->getBgSprite());
    // Product id, price as the row shows it, title ("%s %s" of the coins and the localised "Coins"), and the
    // language flag (1: not Chinese). The free cell buys nothing: it starts a rewarded video.
    const std::string coins = " Coins";
    const std::vector<Texts> expected = {
        {"com.tanglefox.words.pack1", "$0.99", "100" + coins, "1"},
        {"com.tanglefox.words.pack1", "$0.99", "100" + coins, "1"},
    };
    EXPECT_EQ(purchases(), expected);
    size_t videos = 0;
    for (const auto& call : javaPart_.calls())
        if (call.method == "showReWardedVideo") ++videos;
    EXPECT_EQ(videos, 1u);
    EXPECT_EQ(soundsPlayed(Audio::kButtonSound), soundsBefore + 3);
    // A purchase does not close the shop.
    EXPECT_EQ(shop->getParent(), scene());
}

TEST_F(BuyLayerTest, APressedCellIsHighlightedUntilTheFingerLifts) {
    BuybgLayer* shop = openShop();
    CustomTableCell* pack = cell(shop, 2);
    touchDown(worldPosition(pack->getBgSprite()));
    auto* highlight = dynamic_cast<engine::Sprite*>(pack->getChildByTag(BuyLayer::kHighlightTag));
    ASSERT_NE(highlight, nullptr);
    EXPECT_EQ(highlight->getOpacity(), 125);
    EXPECT_EQ(highlight->getPosition(), pack->getBgSprite()->getPosition());
    EXPECT_EQ(highlight->getLocalZOrder(), 3);
    touchUp(worldPosition(pack->getBgSprite()));
    EXPECT_EQ(pack->getChildByTag(BuyLayer::kHighlightTag), nullptr);
}

TEST_F(BuyLayerTest, CloseRemovesTheShopAndPostsTheBuyMode) {
    std::vector<int> closed;
    auto* listener = scene()->getEventDispatcher()->addCustomEventListener(
        kBuyLayerClosedBackEvent,
        [&closed](engine::EventCustom* event) { closed.push_back(event->getUserDataInt()); });
    BuybgLayer* shop = openShop();
    engine::RefPtr<BuybgLayer> keep(shop);
    const size_t soundsBefore = soundsPlayed(Audio::kButtonSound);
    tapNode(shop->getBuyLayer()->getCloseMenu()->getChildren().at(0));
    EXPECT_EQ(shop->getParent(), nullptr);
    EXPECT_EQ(closed, std::vector<int>{0});
    EXPECT_EQ(soundsPlayed(Audio::kButtonSound), soundsBefore + 1);
    EXPECT_TRUE(purchases().empty());
    scene()->getEventDispatcher()->removeEventListener(listener);
}

TEST_F(BuyLayerTest, ShortMissingAndEmptyListsShowNoCellAndStillClose) {
    const std::vector<Texts> one = {{".pack1", "100", "6", "0.99"}};
    const std::vector<Texts> none;
    const std::vector<Texts> two = {{".pack1", "100", "6", "0.99"}, {".pack2", "220", "12", "1.99"}};
    struct Case {
        const char* name;
        const std::vector<Texts>* records;
        ssize_t cells;
        bool missingLine;
    };
    const Case cases[] = {
        {"missing", nullptr, 0, true},
        {"empty", &none, 0, false},
        {"one record", &one, 0, false},
        {"two records", &two, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(own_.path());
        std::filesystem::create_directories(own_.path());
        useOwnPackList(c.records);
        engine::LogCapture log;
        BuybgLayer* shop = openShop();
        EXPECT_EQ(log.contains("error! file is not exist!"), c.missingLine);
        EXPECT_EQ(shop->getBuyLayer()->getTableView()->numberOfCells(), c.cells);
        // Held here, so that it can still be asked for its parent after the close has let it go.
        shop->retain();
        tapNode(shop->getBuyLayer()->getCloseMenu()->getChildren().at(0));
        EXPECT_EQ(shop->getParent(), nullptr);
        shop->release();
    }
}

TEST_F(BuyLayerTest, ScrolledCellsShowTheirOwnRecord) {
    // Fourteen records, free ones among them, each pack with its own picture.
    std::vector<Texts> records;
    for (int i = 0; i < 14; ++i) {
        const bool free = i % 5 == 2;
        records.push_back({free ? "0" : ".pack" + std::to_string(i), std::to_string(100 + i),
                           std::to_string(i), free ? "View Videos for Free Coins" : std::to_string(i) + ".99",
                           "coins_" + std::to_string(i % 6 + 1) + ".png"});
    }
    useOwnPackList(&records);
    BuybgLayer* shop = openShop();
    engine::TableView* table = shop->getBuyLayer()->getTableView();
    ASSERT_EQ(table->numberOfCells(), 13);
    auto fileOf = [](const engine::Sprite* sprite) {
        const std::string& path = sprite->getFileName();
        return path.substr(path.rfind('/') + 1);
    };
    // The rows each cell has shown. Each cell seen is held, so that a cell made anew cannot take the address
    // of one freed before it (a cell of the other style is dropped and made anew, by design).
    std::map<engine::TableViewCell*, std::set<ssize_t>> rowsOf;
    std::vector<engine::RefPtr<engine::TableViewCell>> held;
    for (const float offset : {-200.f, -500.f, -810.f, 0.f, -360.f}) {
        table->setContentOffset({0, table->minContainerOffset().y - offset});
        stepFrames(1);
        ASSERT_FALSE(table->visibleCells().empty());
        for (engine::TableViewCell* shown : table->visibleCells()) {
            if (!rowsOf.count(shown)) held.emplace_back(shown);
            auto* c = dynamic_cast<CustomTableCell*>(shown);
            ASSERT_NE(c, nullptr);
            rowsOf[shown].insert(c->getIdx());
            const Texts& r = records[static_cast<size_t>(c->getIdx())];
            SCOPED_TRACE("offset " + std::to_string(offset) + " cell " + std::to_string(c->getIdx()));
            EXPECT_EQ(c->getData().get("id").asString(), r[0]);
            EXPECT_EQ(c->getCoinLabel()->getString(), r[1] + " Coins");
            if (r[0] == "0") {
                EXPECT_EQ(fileOf(c->getBgSprite()), "buy_cell_bg_free@2x.png");
                EXPECT_EQ(c->getPriceLabel()->getString(), localized(r[3]));
            } else {
                EXPECT_EQ(fileOf(c->getBgSprite()), "buy_cell_bg@2x.png");
                EXPECT_EQ(c->getPriceLabel()->getString(), "$" + r[3]);
                ASSERT_NE(c->getIconSprite(), nullptr);
                EXPECT_EQ(fileOf(c->getIconSprite()), r[4]);
            }
        }
    }
    // Cells were reused on the way: some cell showed more than one row.
    EXPECT_TRUE(
        std::any_of(rowsOf.begin(), rowsOf.end(), [](const auto& cell) { return cell.second.size() > 1; }));
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The shop over the white main menu, drawn; the pictures land where the layout puts them. The frames are
// kept as build/screens/shop_en.png and shop_zh.png to look at.
TEST_F(BuyLayerTest, DrawnOverTheMenu) {
    std::filesystem::create_directories(TEST_BINARY_DIR "/screens");
    for (engine::Language language : {engine::Language::English, engine::Language::Chinese}) {
        engine::setLanguageOverride(language);
        LocalizeUtils::destroyInstance();
        scene()->removeAllChildren();
        scene()->addChild(engine::LayerColor::create(engine::Color8::white()));
        BuybgLayer* shop = openShop();
        const std::string name = language == engine::Language::English ? "shop_en.png" : "shop_zh.png";
        EXPECT_TRUE(engine::OffscreenView::saveScreenshot(TEST_BINARY_DIR "/screens/" + name));
        // The veil: black at 100 of 255 over white.
        EXPECT_TRUE(testing_support::colourNear(pixelAt({20, 20}), engine::Color8(155, 155, 155, 255), 3));
        BuyLayer* panel = shop->getBuyLayer();
        EXPECT_GT(inkInside(panel->getBgSprite(), engine::Color8(155, 155, 155, 255)), 0);
        EXPECT_GT(inkInside(panel->getCloseMenu()->getChildren().at(0), pixelAt({320, 568})), 0);
        for (ssize_t i = 0; i < 6; ++i)
            EXPECT_GT(inkInside(cell(shop, i)->getCoinLabel(),
                                pixelAt(worldPosition(cell(shop, i)->getBgSprite()))),
                      0)
                << i;
    }
}

}  // namespace
}  // namespace game
