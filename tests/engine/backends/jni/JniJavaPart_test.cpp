/*
 * Calls Java from C++ through JniJavaPart in a real JVM. Each test loads a jar holding a variant
 * of the helper class: "recording" notes the calls it gets, "missing" lacks the expected
 * signatures and "throwing" fails in every bridge method. The tests compare the answer, the calls
 * noted on the Java side and the error log. After a failure they call the recording part again,
 * because a Java exception left pending would spoil the next JNI call on that thread.
 */
#include "engine/backends/jni/JniJavaPart.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>

#include "engine/backends/jni/JniVm.h"
#include "engine/base/Log.h"
#include "tests/support/Sanitizers.h"
#include "tests/support/jvm/TestJvm.h"

namespace {

using engine::JavaValue;
using testing_support::loadJavaPart;
using testing_support::testJar;
using Texts = std::vector<std::string>;

// The same class name is used in all three jars, and some tests have two of them loaded at once,
// so each part has to find the class of its own jar.
constexpr const char* kClass = "com/tanglefox/words/JniTestHelper";
// JNI descriptors: (String[], int) returning String[], and below it (String) returning boolean.
constexpr const char* kArrayWithFlag = "([Ljava/lang/String;I)[Ljava/lang/String;";
constexpr const char* kStringToBoolean = "(Ljava/lang/String;)Z";

// The bridge's methods and their signatures.
const std::pair<const char*, const char*> kBridgeMethods[] = {
    {"getPayInfo", kArrayWithFlag},
    {"rate", "()Ljava/lang/String;"},
    {"submitScores", kArrayWithFlag},
    {"showLeaderBoard", kStringToBoolean},
    {"share", kArrayWithFlag},
    {"showInterstitialAds", kStringToBoolean},
    {"bRewordAdsReady", kStringToBoolean},
    {"showReWardedVideo", kStringToBoolean},
};

// Fetches the calls the Java class has noted, each written as text such as "share([a, , c], 0)".
// Helper methods like setAnswer and echo do not appear in it.
Texts received(engine::JniJavaPart& part) {
    return part.callStatic(kClass, "takeReceived", "()[Ljava/lang/String;", {}).texts;
}

// Anonymous resident memory of the process, in kB (heap and JVM arenas, not mapped files).
long residentAnonymousKb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    // Each line of the file starts with a key ending in a colon. The loop reads that word and
    // skips the rest of the line until the key fits; without such a line, or without the file, the
    // result is 0.
    while (status >> key) {
        if (key == "RssAnon:") {
            status >> value;
            return value;
        }
        status.ignore(256, '\n');
    }
    return 0;
}

class JniJavaPartTest : public testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so the tests can use recording
    // without checking it. The JVM has to run before a jar can be loaded into it.
    void SetUp() override {
        ASSERT_TRUE(testing_support::startTestJvm());
        recording = loadJavaPart(testJar("recording"));
        ASSERT_TRUE(recording);
    }

    std::unique_ptr<engine::JniJavaPart> recording;
    engine::LogCapture log;
};

TEST_F(JniJavaPartTest, FindsEachMethodByNameAndExactSignatureAndPassesItsArguments) {
    for (const auto& [method, signature] : kBridgeMethods)
        EXPECT_TRUE(recording->hasStaticMethod(kClass, method, signature)) << method;

    const JavaValue paid = recording->callStatic(kClass, "getPayInfo", kArrayWithFlag,
                                                 {Texts{"com.tanglefox.words.pack1", "6", "0.99"}, 1});
    EXPECT_TRUE(paid.found);
    EXPECT_EQ(paid.texts, Texts{"paid"});
    EXPECT_EQ(recording->callStatic(kClass, "rate", "()Ljava/lang/String;", {}).text, "rated");
    // This Java method returns null. That is still an answer, so found stays true, unlike for a
    // method that is missing or throws.
    const JavaValue shared = recording->callStatic(kClass, "share", kArrayWithFlag, {Texts{"a", "", "c"}, 0});
    EXPECT_TRUE(shared.found) << "a null array answers as an empty one";
    EXPECT_TRUE(shared.texts.empty());
    EXPECT_TRUE(
        recording->callStatic(kClass, "showLeaderBoard", kStringToBoolean, {std::string("board")}).boolean);
    // Makes the boolean methods answer false from here on, to show that found and the returned
    // value are separate: a false answer is not a failed call.
    recording->callStatic(kClass, "setAnswer", kStringToBoolean, {std::string("0")});
    const JavaValue no =
        recording->callStatic(kClass, "bRewordAdsReady", kStringToBoolean, {std::string("1")});
    EXPECT_TRUE(no.found);
    EXPECT_FALSE(no.boolean);

    EXPECT_EQ(received(*recording),
              (Texts{"getPayInfo([com.tanglefox.words.pack1, 6, 0.99], 1)", "rate()", "share([a, , c], 0)",
                     "showLeaderBoard(board)", "bRewordAdsReady(1)"}));
    EXPECT_EQ(log.countPrefix("error!"), 0u);

    // Comes after the check for zero errors because this failed lookup logs one. Only the return
    // type differs from the real method, and that is enough for it not to be found.
    EXPECT_FALSE(recording->hasStaticMethod(kClass, "rate", "()Z")) << "the signature is part of the name";
    EXPECT_EQ(log.countPrefix("error! jni->rate: java.lang.NoSuchMethodError"), 1u);
}

TEST_F(JniJavaPartTest, AMethodWithAnotherSignatureIsMissingAndItsErrorIsCleared) {
    auto missing = loadJavaPart(testJar("missing"));
    ASSERT_TRUE(missing);
    for (const auto& [method, signature] : kBridgeMethods) {
        SCOPED_TRACE(method);
        // Emptied for each method, so the count of one belongs to this lookup alone.
        log.clear();
        EXPECT_FALSE(missing->hasStaticMethod(kClass, method, signature));
        EXPECT_EQ(log.countPrefix(std::string("error! jni->") + method + ": java.lang.NoSuchMethodError"),
                  1u);
        EXPECT_FALSE(missing->callStatic(kClass, method, signature, {}).found);
    }
    // Nothing is left pending: the next calls into Java work.
    EXPECT_EQ(recording->callStatic(kClass, "rate", "()Ljava/lang/String;", {}).text, "rated");
    // A class that cannot be found is reported with a message of its own, not as a missing method.
    EXPECT_FALSE(missing->hasStaticMethod("com/tanglefox/words/NoSuchClass", "rate", "()Ljava/lang/String;"));
    EXPECT_TRUE(log.contains("error! jni: class com/tanglefox/words/NoSuchClass not found"));
    EXPECT_EQ(recording->callStatic(kClass, "rate", "()Ljava/lang/String;", {}).text, "rated");
}

TEST_F(JniJavaPartTest, AMethodThatThrowsAnswersMissingWithTheExceptionClearedAndLogged) {
    auto throwing = loadJavaPart(testJar("throwing"));
    ASSERT_TRUE(throwing);
    // Matched with kBridgeMethods by position: entry 2, {"b"} and 5, belongs to submitScores, and
    // the empty entry 1 to rate. A change to the order of one table must be made in the other too.
    const std::vector<engine::JavaArg> argsFor[] = {{Texts{"id"}, 1},   {},
                                                    {Texts{"b"}, 5},    {std::string("b")},
                                                    {Texts{"a"}, 0},    {std::string("1")},
                                                    {std::string("1")}, {std::string("1")}};
    for (size_t i = 0; i < std::size(kBridgeMethods); ++i) {
        const auto& [method, signature] = kBridgeMethods[i];
        SCOPED_TRACE(method);
        log.clear();
        // The method exists with the right signature, so the lookup succeeds and logs nothing; the
        // single log line expected below comes from the call.
        EXPECT_TRUE(throwing->hasStaticMethod(kClass, method, signature));
        EXPECT_FALSE(throwing->callStatic(kClass, method, signature, argsFor[i]).found);
        EXPECT_EQ(log.lines(), Texts{std::string("error! jni->") + method +
                                     ": java.lang.IllegalStateException: " + method + " failed"});
        EXPECT_EQ(recording->callStatic(kClass, "rate", "()Ljava/lang/String;", {}).text, "rated");
    }
}

TEST_F(JniJavaPartTest, ArgumentsThatDoNotFitTheSignatureAreRefusedBeforeJava) {
    // The signature asks for an array and an int, but only the array is given. The next call asks
    // for an Object back, which none of the bridge methods return. The empty list at the end shows
    // that Java saw neither.
    EXPECT_FALSE(recording->callStatic(kClass, "getPayInfo", kArrayWithFlag, {Texts{"id"}}).found);
    EXPECT_FALSE(recording->callStatic(kClass, "rate", "()Ljava/lang/Object;", {}).found);
    EXPECT_TRUE(received(*recording).empty());
}

TEST_F(JniJavaPartTest, ChineseTextAndCharactersOutsideTheBmpRoundTripByteForByte) {
    const std::string title = "成语大师 🀄😀 coins";
    // The length is needed: without it the string would end at the zero byte and hold only "a".
    const std::string withNul("a\0b", 3);
    // For each text, echo returns the text and then its code points in hex, so three texts give
    // six entries. The tile and the emoji must each show as one code point, 1F004 and 1F600, which
    // proves that Java received proper surrogate pairs and not stray characters.
    const JavaValue echoed =
        recording->callStatic(kClass, "echo", kArrayWithFlag, {Texts{title, withNul, ""}, 0});
    ASSERT_EQ(echoed.texts.size(), 6u);
    EXPECT_EQ(echoed.texts[0], title);
    EXPECT_EQ(echoed.texts[1], "6210 8BED 5927 5E08 20 1F004 1F600 20 63 6F 69 6E 73")
        << "Java's code points";
    EXPECT_EQ(echoed.texts[2], withNul);
    EXPECT_EQ(echoed.texts[3], "61 0 62");
    EXPECT_EQ(echoed.texts[4], "");

    // The same text once more as a single String argument, since the calls above passed it inside
    // an array.
    recording->callStatic(kClass, "showLeaderBoard", kStringToBoolean, {title});
    EXPECT_EQ(received(*recording), Texts{"showLeaderBoard(" + title + ")"});
}

TEST_F(JniJavaPartTest, AThreadTheVmDoesNotKnowAttachesForTheCallAndDetachesAfter) {
    std::string threadName;
    // Starts as JNI_OK, so the JNI_EDETACHED expected below can only have come from GetEnv.
    jint stateAfter = JNI_OK;
    std::thread worker([&] {
        threadName = recording->callStatic(kClass, "threadName", "()Ljava/lang/String;", {}).text;
        void* env = nullptr;
        // GetEnv only reports whether this thread is attached and does not attach it, so it shows
        // the state that callStatic left behind.
        stateAfter = engine::JniVm::get()->GetEnv(&env, JNI_VERSION_1_6);
    });
    // The worker writes both variables, so they may be read only after the join.
    worker.join();
    EXPECT_EQ(threadName, "native bridge call");
    EXPECT_EQ(stateAfter, JNI_EDETACHED);
}

TEST_F(JniJavaPartTest, AHundredThousandCallsRunCleanUnderCheckJniAndKeepMemoryFlat) {
    const std::vector<engine::JavaArg> args{Texts{"com.tanglefox.words.pack1", "成语 😀"}, 1};
    // One round makes two calls, so 200,000 rounds make 400,000. echo gives two entries for each
    // of the two texts, hence 4.
    auto callBoth = [&] {
        const JavaValue echoed = recording->callStatic(kClass, "echo", kArrayWithFlag, args);
        const JavaValue ready = recording->callStatic(kClass, "threadName", "()Ljava/lang/String;", {});
        return echoed.texts.size() == 4 && !ready.text.empty();
    };
    // The warm-up lets the JIT compile the loop's methods; its code cache and the collector's own growth are
    // most of what resident memory does after that.
    for (int i = 0; i < 20000; ++i)
        ASSERT_TRUE(callBoth());
    auto heap = [&] {
        return std::stol(recording->callStatic(kClass, "heapInUse", "()Ljava/lang/String;", {}).text);
    };
    const long heapBefore = heap();
    const long residentBefore = residentAnonymousKb();

    // Started after the warm-up and the first measurements, and finished before the checks, so it
    // holds only what was printed during the measured rounds.
    testing_support::CapturedOutput output;
    int good = 0;
    constexpr int kCalls = 200000;
    for (int i = 0; i < kCalls; ++i)
        good += callBoth();
    const std::string written = output.finish();

    EXPECT_EQ(good, kCalls);
    EXPECT_EQ(written, "") << "-Xcheck:jni reports nothing";
    // 1 MiB over 200,000 rounds is about 5 bytes a round, less than any Java object takes, so even
    // one object kept per round would fail this.
    EXPECT_LT(heap() - heapBefore, 1L << 20) << "no Java object is kept by a leaked reference";
    // 8 MB over 400,000 calls: a native leak of 20 bytes a call would show; the JVM's own variation does not.
    if (!testing_support::memoryIsInstrumented()) {  // shadow memory and held-back frees are no measure
        EXPECT_LT(residentAnonymousKb() - residentBefore, 8192L) << "resident memory stays flat";
    }
    EXPECT_EQ(log.countPrefix("error!"), 0u);
}

}  // namespace
