/*
 * Carries requests to static Java methods of kJavaBridgeClass. Calls with richer arguments go
 * through callJava, which reports a lacking method so that the caller can choose its fallback;
 * yes-or-no calls go through callBooleanJni, which folds everything into a bool. Methods are
 * looked up by name and signature, so both must match the Java side exactly.
 */
#include "util/PlatformBridge.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Language.h"
#include "engine/platform/MessageBox.h"
#include "engine/storage/UserDefault.h"
#include "util/DailyVideos.h"
#include "util/RatedKey.h"

namespace game {

namespace {

using engine::JavaArg;
using engine::JavaBridge;
using engine::JavaValue;

// JNI notation for a method that takes a String array and an int and returns a String array.
constexpr const char* kStringArrayWithFlag = "([Ljava/lang/String;I)[Ljava/lang/String;";
// Takes one String; Z is JNI's letter for boolean.
constexpr const char* kStringToBoolean = "(Ljava/lang/String;)Z";

JavaValue callJava(const char* method, const char* signature, const std::vector<JavaArg>& args) {
    JavaBridge& bridge = JavaBridge::current();
    if (!bridge.hasStaticMethod(kJavaBridgeClass, method, signature)) return JavaValue::missing();
    return bridge.callStatic(kJavaBridgeClass, method, signature, args);
}

// The wrappers whose Java method takes one string and answers a boolean; they log whether it was found.
bool callBooleanJni(const char* method, const std::string& arg) {
    JavaBridge& bridge = JavaBridge::current();
    if (bridge.hasStaticMethod(kJavaBridgeClass, method, kStringToBoolean)) {
        engine::log(engine::LogLevel::Info, "jni->%s/callJni:此函数存在", method);
        const JavaValue answer = bridge.callStatic(kJavaBridgeClass, method, kStringToBoolean, {arg});
        // False therefore covers a lacking method, a call that was not found and Java's own false;
        // callers cannot tell them apart.
        return answer.found && answer.boolean;
    }
    engine::log(engine::LogLevel::Info, "jni->%s/callJni:此函数不存在", method);
    engine::log(engine::LogLevel::Info, "jni-java函数执行完毕");
    return false;
}

}  // namespace

int PlatformBridge::languageFlag() {
    // The script is not consulted, so Traditional and Simplified Chinese both give 0.
    return engine::deviceLanguage() == engine::Language::Chinese ? 0 : 1;
}

void PlatformBridge::payForProductId(const std::string& id, const std::string& price,
                                     const std::string& title) {
    // The strings travel by position, so their order is part of the contract with Java.
    const std::vector<std::string> request{id, price, title};
    // Only the found flag is examined; the returned array is ignored.
    if (!callJava("getPayInfo", kStringArrayWithFlag, {request, languageFlag()}).found)
        engine::MessageBox::show("error!", "123");
}

std::string PlatformBridge::rateAndroid() {
    // Stored before the call, so the key stays true even when Java lacks the method and "111" is
    // returned.
    engine::UserDefault::getInstance()->setBoolForKey(ratedKey(), true);
    const JavaValue answer = callJava("rate", "()Ljava/lang/String;", {});
    return answer.found ? answer.text : "111";
}

void PlatformBridge::submitScores(const std::string& board, int score) {
    // The int slot carries the score here, where purchases and shares pass the language flag.
    if (!callJava("submitScores", kStringArrayWithFlag, {std::vector<std::string>{board}, score}).found)
        engine::MessageBox::show("error!", "123");
}

bool PlatformBridge::showLeaderBoard(const std::string& board) {
    return callBooleanJni("showLeaderBoard", board);
}

void PlatformBridge::share(const std::string& a, const std::string& b, const std::string& c,
                           const std::string& d) {
    const std::vector<std::string> parts{a, b, c, d};
    if (!callJava("share", kStringArrayWithFlag, {parts, languageFlag()}).found)
        engine::MessageBox::show("error!", "");
}

bool PlatformBridge::showInterstitialAds() {
    return callBooleanJni("showInterstitialAds", "1");
}

bool PlatformBridge::bRewordAdsReady() {
    // Once five videos are counted for today, this returns before Java is asked.
    if (!rewardedVideosLeftToday()) return false;
    return callBooleanJni("bRewordAdsReady", "1");
}

bool PlatformBridge::showReWardedVideo() {
    // Neither reads nor raises the day's count kept by DailyVideos.
    return callBooleanJni("showReWardedVideo", "1");
}

}  // namespace game
