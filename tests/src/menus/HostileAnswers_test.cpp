// The main menu's version check against answers a stranger on the network could send, from a raw TCP server
// on 127.0.0.1: none crashes or grows the program past a bound, none is taken as an acceptance, the log
// shows at most 200 characters of any of them, and the menu answers a tap a second after each.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <zlib.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "app/AppDelegate.h"
#include "app/MenuScene.h"
#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "menus/MenuLayer.h"
#include "menus/ModesLayer.h"
#include "store/ServiceSettings.h"
#include "tests/src/game/GameFixture.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/RawTcpServer.h"
#include "tests/support/Sanitizers.h"
#include "ui/MenuItemImageTitle.h"
#include "util/RatedKey.h"

namespace game {

namespace {

using testing_support::RawTcpServer;
using namespace std::chrono_literals;

constexpr const char* kFailed = "获取服务器的数据没有成功!";
constexpr const char* kMalformed = "服务器返回的数据异常，或出错了！";

std::string head(const std::string& fields) {
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n" + fields + "\r\n";
}

std::string sized(const std::string& body) {
    return head("Content-Length: " + std::to_string(body.size()) + "\r\n") + body;
}

void writeForever(RawTcpServer::Connection& connection, const std::string& piece) {
    while (connection.write(piece)) {
    }
}

// gzip of `size` zero bytes: about a thousandth of it.
std::string gzipOfZeros(size_t size) {
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    const std::string zeros(1 << 20, '\0');
    std::string packed;
    char out[1 << 16];
    for (size_t left = size; left > 0 || stream.avail_in > 0;) {
        if (stream.avail_in == 0 && left > 0) {
            const size_t piece = std::min(left, zeros.size());
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
            stream.avail_in = static_cast<uInt>(piece);
            left -= piece;
        }
        stream.next_out = reinterpret_cast<Bytef*>(out);
        stream.avail_out = sizeof(out);
        deflate(&stream, Z_NO_FLUSH);
        packed.append(out, sizeof(out) - stream.avail_out);
    }
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        stream.next_out = reinterpret_cast<Bytef*>(out);
        stream.avail_out = sizeof(out);
        status = deflate(&stream, Z_FINISH);
        packed.append(out, sizeof(out) - stream.avail_out);
    }
    deflateEnd(&stream);
    return packed;
}

std::string garbage(size_t size) {
    std::mt19937 random(1234);
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random() & 0xff);
    return bytes;
}

// Characters (UTF-8 sequences) in a log line.
size_t characters(const std::string& line) {
    size_t count = 0;
    for (unsigned char byte : line)
        if ((byte & 0xC0) != 0x80) ++count;
    return count;
}

long peakRssKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

class HostileAnswersTest : public GameFixture {
protected:
    void TearDown() override {
        engine::HttpClient::getInstance()->shutdown();
        ServiceSettings::setVersionServiceHostOverride("");
        GameFixture::TearDown();
    }

    // Opens the main menu, which sends the check, and runs frames in real time until the check has ended.
    bool openMenuAndWait() {
        AppDelegate::registerSceneRoutes();
        director().replaceScene(MenuScene::create());
        stepFrames(1);
        const auto limit = std::chrono::steady_clock::now() + 10s;
        while (engine::HttpClient::getInstance()->outstandingCount() > 0) {
            if (std::chrono::steady_clock::now() > limit) return false;
            std::this_thread::sleep_for(1ms);
            stepFrames(1);
        }
        return true;
    }

    MenuLayer* menu() { return dynamic_cast<MenuScene*>(director().getRunningScene())->getMenuLayer(); }
};

TEST_F(HostileAnswersTest, NoAnswerCrashesGrowsThePlayerOrBlocksTheMenu) {
    struct Case {
        const char* name;
        RawTcpServer::Handler answer;
        const char* ending;  // the check's last line
        bool overLimit;      // refused for its size, with one warning
    };
    const std::string nested = std::string(30000, '[') + std::string(30000, ']');
    const std::string bomb = gzipOfZeros(40u << 20);
    const std::string accepted = R"({"content":"3"})";
    const Case cases[] = {
        {"nesting of a million levels",
         [](auto& c) { c.write(head("Connection: close\r\n")) && c.write(std::string(1000000, '[')); },
         kFailed, true},
        {"nesting of 30000 levels within the limit", [&](auto& c) { c.write(sized(nested)); }, kMalformed,
         false},
        {"endless body",
         [](auto& c) {
             if (c.write(head("Connection: close\r\n"))) writeForever(c, std::string(16384, ' '));
         },
         kFailed, true},
        {"endless chunked body",
         [](auto& c) {
             if (c.write(head("Transfer-Encoding: chunked\r\n")))
                 writeForever(c, "4000\r\n" + std::string(16384, '[') + "\r\n");
         },
         kFailed, true},
        {"gzip bomb",
         [&](auto& c) {
             c.write(
                 head("Content-Encoding: gzip\r\nContent-Length: " + std::to_string(bomb.size()) + "\r\n")) &&
                 c.write(bomb);
         },
         kFailed, true},
        {"10 MB of JSON",
         [](auto& c) {
             const size_t size = 10u << 20;
             const std::string start = R"({"content":"3","pad":")";
             if (!c.write(head("Content-Length: " + std::to_string(size) + "\r\n")) || !c.write(start))
                 return;
             const std::string piece(65536, 'x');
             for (size_t sent = start.size(); sent + piece.size() + 2 <= size; sent += piece.size())
                 if (!c.write(piece)) return;
             c.write("\"}");
         },
         kFailed, true},
        {"Content-Length above the body",
         [&](auto& c) { c.write(head("Content-Length: 1000\r\n") + accepted); }, kFailed, false},
        {"Content-Length below the body", [&](auto& c) { c.write(head("Content-Length: 5\r\n") + accepted); },
         kMalformed, false},
        {"binary garbage for the whole answer", [](auto& c) { c.write(garbage(4096)); }, kFailed, false},
        {"binary garbage for the body", [](auto& c) { c.write(sized(garbage(4096))); }, kMalformed, false},
        {"a byte a second",
         [](auto& c) {
             if (!c.write(head("Content-Length: 1000\r\n"))) return;
             while (c.write("[") && c.pause(1s)) {
             }
         },
         kFailed, false},
    };
    // The menu's pictures are loaded once, before the measure: what grows afterwards is the answers' cost.
    ServiceSettings::setVersionServiceHostOverride(
        "127.0.0.1:" + std::to_string(testing_support::LocalHttpServer::unusedPort()));
    ASSERT_TRUE(openMenuAndWait());
    const long peakBefore = peakRssKiB();
    // Long enough for every answer above but the dripping one.
    engine::HttpClient::getInstance()->setTotalTimeout(500ms);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawTcpServer server(c.answer);
        ServiceSettings::setVersionServiceHostOverride(server.host());
        engine::LogCapture log;
        ASSERT_TRUE(openMenuAndWait());

        EXPECT_TRUE(log.contains(c.ending));
        EXPECT_EQ(log.countPrefix("warning! HTTP: the answer of"), c.overLimit ? 1u : 0u);
        EXPECT_FALSE(isAllowExpand());
        for (const std::string& line : log.lines())
            EXPECT_LE(characters(line), 260u) << line.substr(0, 300);
        // A second of the game's time after the check, the menu takes a tap.
        step(1.0);
        ASSERT_NE(menu(), nullptr);
        tapNode(menu()->getButton(MenuLayer::kPlayTag));
        EXPECT_NE(dynamic_cast<ModesLayer*>(director().getRunningScene()->getChildren().front()), nullptr);
    }
    const long growth = peakRssKiB() - peakBefore;
    RecordProperty("peak_rss_before_kib", std::to_string(peakBefore));
    RecordProperty("peak_rss_growth_kib", std::to_string(growth));
    // The bytes of the 10 MB answer alone, held once, would not fit; the check used to hold several copies.
    if (!testing_support::memoryIsInstrumented()) {
        EXPECT_LT(growth, 8 * 1024);
    }
}

}  // namespace
}  // namespace game
