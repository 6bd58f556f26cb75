#include "store/HttpModel.h"

#include <gtest/gtest.h>

#include <mutex>
#include <regex>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/AppVersion.h"
#include "engine/storage/UserDefault.h"
#include "store/ServiceSettings.h"
#include "tests/src/store/StoreNetFixture.h"
#include "tests/support/LocalHttpServer.h"

namespace game {
namespace {

// What one delivery to the receiver held.
struct Delivery {
    // Tells a failed answer from no answer at all, since success is false in both cases.
    bool called = false;
    bool success = false;
    engine::VariantMap result;
};

// A target receiver that writes down its delivery and tells when it is gone.
class Receiver : public engine::Ref {
public:
    // Both pointers are borrowed and must outlive the receiver: the destructor still writes
    // through destroyed_.
    Receiver(Delivery* delivery, bool* destroyed) : delivery_(delivery), destroyed_(destroyed) {}
    ~Receiver() override { *destroyed_ = true; }
    void answer(bool success, engine::VariantMap& result) {
        delivery_->called = true;
        delivery_->success = success;
        delivery_->result = result;
    }

private:
    Delivery* delivery_;
    bool* destroyed_;
};

class HttpModelTest : public StoreNetFixture {
protected:
    void SetUp() override {
        StoreNetFixture::SetUp();
        // Fixes the version that goes into the query, so the expected "ver" and "cd" values can be
        // written out in full.
        engine::setAppVersionOverride("1.2.3");
        server_.server().Post("/service",
                              [this](const httplib::Request& request, httplib::Response& response) {
                                  // Handlers run on the server's own threads, not on the test's,
                                  // so the list is filled under the lock.
                                  std::lock_guard<std::mutex> lock(mutex_);
                                  seen_.push_back(request);
                                  response.set_content("hello", "text/plain");
                              });
        // Answers 500 with a body, so the failure has to come from the status and not from an
        // empty answer.
        server_.server().Post("/broken", [](const httplib::Request&, httplib::Response& response) {
            response.status = 500;
            response.set_content("oops", "text/plain");
        });
        server_.start();
    }
    void TearDown() override {
        engine::setAppVersionOverride("");
        StoreNetFixture::TearDown();
    }

    // A model for url with a callback that writes down its delivery.
    HttpModel* model(const std::string& url, Delivery& delivery) {
        HttpModel* m = HttpModel::create();
        m->url = url;
        m->tag = "json";
        // The model gets the address of the fixture's map and the callback keeps a reference to
        // delivery, so both must live until the answer has come.
        m->params = &params_;
        m->setCallback([&delivery](bool success, engine::VariantMap& result) {
            delivery.called = true;
            delivery.success = success;
            delivery.result = result;
        });
        return m;
    }

    testing_support::LocalHttpServer server_;
    std::mutex mutex_;
    std::vector<httplib::Request> seen_;
    engine::VariantMap params_ = {{"mobileAppKey", "4093715562"}, {"mobileAppVer", "1.23"}};
};

TEST_F(HttpModelTest, QueryHoldsTheBaseParametersThenTheCallers) {
    HttpModel* m = HttpModel::create();
    // "cd" is the app key followed directly by the version: 4093715562 and 1.2.3 give
    // 40937155621.2.3. The digits that end the device id are not known beforehand, so both
    // spellings are captured and compared with each other.
    const std::regex base(
        "aid=4093715562&ver=1\\.2\\.3&cd=40937155621\\.2\\.3&sync=1&companyId=k7wm2pq9zt4xc6vb8nr3hd5"
        "&deviceId=(com\\.tanglefox\\.words\\.4093715562\\.[0-9]+)&device_id=(com\\.tanglefox\\.words\\."
        "4093715562\\.[0-9]+)");
    std::smatch match;
    const std::string text = m->stringFromBaseParams();
    ASSERT_TRUE(std::regex_match(text, match, base)) << text;
    EXPECT_EQ(match[1], match[2]);

    const std::string withCallers = m->stringFromParams(&params_);
    // The text is split at the first caller parameter: what stands before it must match the base
    // pattern as a whole, what follows is compared exactly.
    ASSERT_TRUE(std::regex_match(withCallers.substr(0, withCallers.find("&mobileAppKey")), base))
        << withCallers;
    EXPECT_EQ(withCallers.substr(withCallers.find("&mobileAppKey")),
              "&mobileAppKey=4093715562&mobileAppVer=1.23");

    m->includeBase = false;
    // Without the base part the query starts with the first key, with no leading "&".
    EXPECT_EQ(m->stringFromParams(&params_), "mobileAppKey=4093715562&mobileAppVer=1.23");
    engine::VariantMap none;
    EXPECT_EQ(m->stringFromParams(&none), "");
    engine::LogCapture log;
    // A null map gives the same empty text as an empty one, but is also logged.
    EXPECT_EQ(m->stringFromParams(nullptr), "");
    EXPECT_TRUE(log.contains("params 没有设置!"));

    // The company key is a setting.
    engine::UserDefault::getInstance()->setStringForKey(ServiceSettings::kCompanyIdKey, "abc123");
    EXPECT_NE(HttpModel::create()->stringFromBaseParams().find("&companyId=abc123&"), std::string::npos);
}

TEST_F(HttpModelTest, PostsTheQueryInTheAddressAndLogsOnlyTheUrl) {
    engine::LogCapture log;
    Delivery delivery;
    const std::string url = server_.url("/service");
    model(url, delivery)->loadGetRequest();
    testing::internal::CaptureStdout();
    ASSERT_TRUE(runUntilAnswered());
    const std::string printed = testing::internal::GetCapturedStdout();

    ASSERT_EQ(seen_.size(), 1u);
    const httplib::Request& request = seen_.front();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.body, "");
    EXPECT_EQ(request.get_param_value("companyId"), "k7wm2pq9zt4xc6vb8nr3hd5");
    EXPECT_EQ(request.get_param_value("mobileAppVer"), "1.23");
    EXPECT_EQ(request.get_param_value("deviceId"), request.get_param_value("device_id"));

    EXPECT_TRUE(log.contains("last url get:" + url));
    for (const std::string& line : log.lines())
        EXPECT_EQ(line.find("k7wm2pq9zt4xc6vb8nr3hd5"), std::string::npos) << line;
    EXPECT_TRUE(delivery.called);
    EXPECT_TRUE(delivery.success);
    EXPECT_EQ(delivery.result, (engine::VariantMap{{"results", "hello"}}));
    const std::vector<std::string> lines = {
        "json completed", "statusString:HTTP Status Code: 200, tag = json", "response code: 200"};
    for (const std::string& line : lines)
        EXPECT_TRUE(log.contains(line)) << line;
    EXPECT_TRUE(log.contains("Http Test, dump data: hello"));
    EXPECT_EQ(printed, "");
}

TEST_F(HttpModelTest, FailuresReachTheReceiverWithTheirMessage) {
    struct Case {
        std::string url;
        long status;
    };
    // One server answers with an error, the other port refuses the connection. The receiver gets
    // the same message for both; only the logged code, 500 or 0, tells them apart.
    const Case cases[] = {
        {server_.url("/broken"), 500},
        {"http://127.0.0.1:" + std::to_string(testing_support::LocalHttpServer::unusedPort()) + "/service",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        engine::LogCapture log;
        Delivery delivery;
        model(c.url, delivery)->loadGetRequest();
        ASSERT_TRUE(runUntilAnswered());
        EXPECT_TRUE(delivery.called);
        EXPECT_FALSE(delivery.success);
        EXPECT_EQ(delivery.result, (engine::VariantMap{{"msg", "请求成功！返回的数据出错!"}}));
        EXPECT_TRUE(log.contains("response code: " + std::to_string(c.status)));
        EXPECT_TRUE(log.contains("response failed"));
        EXPECT_EQ(log.countPrefix("error buffer: "), 1u);
        for (const std::string& line : log.lines())
            EXPECT_EQ(line.find("k7wm2pq9zt4xc6vb8nr3hd5"), std::string::npos) << line;
    }
}

TEST_F(HttpModelTest, NoResponseAndLongTagsAndMissingReceivers) {
    engine::LogCapture log;
    Delivery delivery;
    HttpModel* m = model(server_.url("/service"), delivery);
    // Calls the completion directly with a null response, so nothing is sent.
    m->onHttpRequestCompleted(nullptr, nullptr);
    EXPECT_TRUE(log.contains("返回为空!"));
    // success starts out false, so it is the message below that proves the callback ran.
    EXPECT_FALSE(delivery.success);
    EXPECT_EQ(delivery.result, (engine::VariantMap{{"msg", "返回为空"}}));

    // The status text is cut to 63 characters.
    HttpModel* longTag = model(server_.url("/service"), delivery);
    longTag->tag = std::string(80, 't');
    longTag->loadGetRequest();
    ASSERT_TRUE(runUntilAnswered());
    // The text before the tag takes 29 characters, so 34 of the 80 t's remain in the 63.
    const std::string full = "HTTP Status Code: 200, tag = " + std::string(80, 't');
    EXPECT_TRUE(log.contains("statusString:" + full.substr(0, 63)));

    // With neither callback nor target the outcome is only logged, as "true" for an answer and
    // "false" for the null response further down.
    HttpModel* silent = HttpModel::create();
    silent->url = server_.url("/service");
    silent->params = &params_;
    silent->loadGetRequest();
    ASSERT_TRUE(runUntilAnswered());
    EXPECT_TRUE(log.contains("warning! return true! 没有返回代理!"));
    HttpModel::create()->onHttpRequestCompleted(nullptr, nullptr);
    EXPECT_TRUE(log.contains("warning! return false! 没有返回代理!"));
}

TEST_F(HttpModelTest, KeepsATargetAliveUntilItsAnswer) {
    Delivery delivery;
    bool destroyed = false;
    // The test owns the first reference and setTarget() adds the model's. After the release below,
    // the receiver lives only as long as the model holds it.
    auto* receiver = new Receiver(&delivery, &destroyed);
    HttpModel* m = HttpModel::create();
    m->url = server_.url("/service");
    m->params = &params_;
    m->setTarget(receiver, &Receiver::answer);
    m->loadGetRequest();
    receiver->release();  // only the model holds it now; completions run only in a main loop step
    EXPECT_FALSE(destroyed);
    ASSERT_TRUE(runUntilAnswered());
    EXPECT_TRUE(delivery.called);
    EXPECT_TRUE(delivery.success);
    // The model lets go of its target once the answer is delivered; otherwise the receiver would
    // leak.
    EXPECT_TRUE(destroyed);
}

}  // namespace
}  // namespace game
