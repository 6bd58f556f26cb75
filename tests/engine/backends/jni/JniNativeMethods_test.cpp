/*
 * Follows calls from Java into native code. The fixture registers handlers with JavaNatives and
 * binds the native methods of a Java class; a test then calls a Java method that calls those
 * natives, and compares what the handlers received. On the main loop's thread the handler runs
 * during the call, while from another Java thread it waits in the main TaskQueue until
 * runPending().
 */
#include "engine/backends/jni/JniNativeMethods.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/backends/jni/JniJavaPart.h"
#include "engine/base/Log.h"
#include "engine/core/TaskQueue.h"
#include "engine/platform/JavaNatives.h"
#include "tests/support/jvm/TestJvm.h"

namespace {

using engine::JavaNatives;
using Texts = std::vector<std::string>;

constexpr const char* kClass = "com/tanglefox/words/JniTestHelper";
constexpr const char* kStringToBoolean = "(Ljava/lang/String;)Z";

// One native call as the handler saw it.
struct Received {
    std::string method;
    Texts args;
    std::thread::id thread;

    // Compares the thread as well, so every comparison of received also checks where the handler
    // ran.
    bool operator==(const Received&) const = default;
};

class JniNativeMethodsTest : public testing::Test {
protected:
    void SetUp() override {
        // Runs whatever is still queued from before, since the tests count the pending tasks.
        engine::TaskQueue::main().runPending();
        recording = testing_support::loadJavaPart(testing_support::testJar("recording"));
        ASSERT_TRUE(recording);
        for (const char* method : {"SendInfo", "viewAdsInfo", "rewardAdsLoadedCallback"})
            JavaNatives::registerNative(kClass, method, [this, method](const Texts& args) {
                received.push_back({method, args, std::this_thread::get_id()});
            });
        // The number beside each name is how many strings the method takes; it must agree with
        // what the Java class declares, or the binding fails.
        ASSERT_TRUE(engine::JniNativeMethods::bind(
            *recording, kClass, {{"SendInfo", 1}, {"viewAdsInfo", 2}, {"rewardAdsLoadedCallback", 1}}));
    }
    void TearDown() override {
        // The handlers point to this fixture, so they must be gone before it is. Tasks still
        // waiting are run after that, to leave an empty queue behind.
        JavaNatives::unregisterAll();
        engine::TaskQueue::main().runPending();
    }

    bool callJava(const char* method, const std::string& arg) {
        return recording->callStatic(kClass, method, kStringToBoolean, {arg}).boolean;
    }

    std::unique_ptr<engine::JniJavaPart> recording;
    std::vector<Received> received;
    // The test's own thread, which here plays the part of the main loop's thread.
    const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(JniNativeMethodsTest, ACallOnTheMainLoopThreadRunsAtOnce) {
    ASSERT_TRUE(callJava("sendInfoHere", "com.tanglefox.words.pack1"));
    EXPECT_EQ(received, (std::vector<Received>{{"SendInfo", {"com.tanglefox.words.pack1"}, mainThread}}));
    EXPECT_EQ(engine::TaskQueue::main().pendingCount(), 0u);
}

TEST_F(JniNativeMethodsTest, CallsFromAnotherJavaThreadAreQueuedToTheMainLoop) {
    const std::string id = "礼包 😀";
    ASSERT_TRUE(callJava("callbacksFromThread", id));
    EXPECT_TRUE(received.empty()) << "nothing runs on the Java thread";
    // One task for each of the three callbacks; runPending() then runs them on this thread in the
    // order Java made them.
    EXPECT_EQ(engine::TaskQueue::main().pendingCount(), 3u);

    engine::TaskQueue::main().runPending();
    EXPECT_EQ(received, (std::vector<Received>{{"SendInfo", {id}, mainThread},
                                               {"viewAdsInfo", {id, "1"}, mainThread},
                                               {"rewardAdsLoadedCallback", {id}, mainThread}}));
}

TEST_F(JniNativeMethodsTest, NullStringsArriveAsEmptyText) {
    // A null keeps its place: viewAdsInfo still gets two arguments, both empty.
    ASSERT_TRUE(callJava("callbacksWithNulls", ""));
    EXPECT_EQ(received, (std::vector<Received>{{"SendInfo", {""}, mainThread},
                                               {"viewAdsInfo", {"", ""}, mainThread},
                                               {"rewardAdsLoadedCallback", {""}, mainThread}}));
}

TEST_F(JniNativeMethodsTest, BindingAMethodTheClassDoesNotDeclareFailsCleanly) {
    engine::LogCapture log;
    // The class declares SendInfo with one string, so asking for two finds no such method.
    EXPECT_FALSE(engine::JniNativeMethods::bind(*recording, kClass, {{"SendInfo", 2}}));
    EXPECT_EQ(log.countPrefix("error! jni->RegisterNatives com/tanglefox/words/JniTestHelper: "
                              "java.lang.NoSuchMethodError"),
              1u);
    EXPECT_FALSE(
        engine::JniNativeMethods::bind(*recording, "com/tanglefox/words/Nothing", {{"SendInfo", 1}}));
    // The VM is usable after both.
    EXPECT_TRUE(callJava("sendInfoHere", "x"));
}

}  // namespace
