/*
 * Checks how JNI method signatures are parsed, how argument lists are matched against them, and
 * what calls between C++ and Java give when nobody answers. A text is first parsed into a
 * JavaSignature, and argumentsMatch then compares a list of arguments with its parameters. The
 * current bridge and the registered handlers are shared by the process, so the tests set or clear
 * them explicitly.
 */
#include "engine/platform/JavaBridge.h"

#include <gtest/gtest.h>

#include "engine/platform/JavaNatives.h"

namespace {

using engine::JavaArg;
using engine::JavaSignature;
using engine::JavaType;

TEST(JavaSignature, ParsesTheKindsTheBridgePasses) {
    struct Case {
        const char* text;
        bool valid;
        std::vector<JavaType> parameters;
        JavaType result;
    };
    // The first text reads as a string array ("[Ljava/lang/String;") and an int ("I") in the
    // parentheses, followed by a string array as the result.
    const Case cases[] = {
        {"([Ljava/lang/String;I)[Ljava/lang/String;",
         true,
         {JavaType::StringArray, JavaType::Int},
         JavaType::StringArray},
        {"()Ljava/lang/String;", true, {}, JavaType::String},
        {"(Ljava/lang/String;)Z", true, {JavaType::String}, JavaType::Boolean},
        {"(I)V", true, {JavaType::Int}, JavaType::Void},
        {"(J)V", false, {}, JavaType::Void},                   // long: not passed
        {"(Ljava/lang/Object;)Z", false, {}, JavaType::Void},  // other classes: not passed
        {"(Ljava/lang/String;", false, {}, JavaType::Void},    // unterminated
        {"Ljava/lang/String;)Z", false, {}, JavaType::Void},   // no opening parenthesis
        {"()Zjunk", false, {}, JavaType::Void},                // trailing text
        {"(V)Z", false, {}, JavaType::Void},                   // void parameter
        {"", false, {}, JavaType::Void},
    };
    for (const Case& c : cases) {
        const JavaSignature signature = JavaSignature::parse(c.text);
        EXPECT_EQ(signature.valid, c.valid) << c.text;
        // For a rejected text only the valid flag counts; the parameters and result in those rows
        // are not compared.
        if (!c.valid) continue;
        EXPECT_EQ(signature.parameters, c.parameters) << c.text;
        EXPECT_EQ(signature.result, c.result) << c.text;
    }
}

TEST(JavaSignature, ArgumentsMustFitOneForOne) {
    const JavaSignature pay = JavaSignature::parse("([Ljava/lang/String;I)[Ljava/lang/String;");
    const std::vector<std::string> texts{"a", "b"};
    EXPECT_TRUE(engine::argumentsMatch(pay, {texts, 1}));
    // The three refusals are a missing argument, the right kinds in the wrong order, and a single
    // string where an array is expected.
    EXPECT_FALSE(engine::argumentsMatch(pay, {texts}));
    EXPECT_FALSE(engine::argumentsMatch(pay, {1, texts}));
    EXPECT_FALSE(engine::argumentsMatch(pay, {std::string("a"), 1}));
    EXPECT_TRUE(engine::argumentsMatch(JavaSignature::parse("()Ljava/lang/String;"), {}));
}

TEST(JavaBridge, WithoutAJavaPartEveryMethodIsMissing) {
    // After null is set, current() still yields a usable bridge. It reports methods as not found,
    // so callers need no null check.
    engine::JavaBridge::setCurrent(nullptr);
    engine::JavaBridge& bridge = engine::JavaBridge::current();
    EXPECT_FALSE(bridge.hasStaticMethod("a/B", "rate", "()Ljava/lang/String;"));
    EXPECT_FALSE(bridge.callStatic("a/B", "rate", "()Ljava/lang/String;", {}).found);
}

TEST(JavaNatives, CallsTheRegisteredHandlerAndReportsUnknownOnes) {
    std::vector<std::string> received;
    // The handler writes to a local by reference, so it has to be unregistered before the test
    // returns.
    engine::JavaNatives::registerNative("a/B", "SendInfo", [&](const auto& args) { received = args; });
    EXPECT_TRUE(engine::JavaNatives::call("a/B", "SendInfo", {"x"}));
    EXPECT_EQ(received, std::vector<std::string>{"x"});
    // The method name is the same but the class differs: a handler is found by both together.
    EXPECT_FALSE(engine::JavaNatives::call("a/C", "SendInfo", {"y"}));
    engine::JavaNatives::unregisterAll();
    EXPECT_FALSE(engine::JavaNatives::isRegistered("a/B", "SendInfo"));
}

}  // namespace
