/*
 * Exercises macros that return early from a function and the assertion macro, using small
 * functions built on them. halve, named and count leave through a macro when its condition holds;
 * the tests compare what they return or change with the lines a LogCapture collected. For
 * assertions, record stands in as the handler and stores what it hears in lastFailure, while the
 * death test runs the default handler. The log threshold and the assert handler outlive a single
 * test, so a test that changes one sets it again before its final checks.
 */
#include "engine/base/Fail.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Assert.h"

namespace {

int halve(int n) {
    FAIL_COND_RETURN(n % 2 != 0, -1, "error! halve: %d is odd", n);
    return n / 2;
}

std::string named(const char* name) {
    WARN_COND_RETURN(name == nullptr, "nobody", "warning! named: no name");
    return name;
}

void count(int* counter, bool stop) {
    FAIL_COND_RETURN_VOID(stop, "error! count: stopped at %d", *counter);
    ++*counter;
}

TEST(Fail, ReturnsTheValueAndLogsTheLineOnlyWhenTheConditionHolds) {
    engine::LogCapture capture;
    EXPECT_EQ(halve(8), 4);
    EXPECT_EQ(halve(7), -1);
    EXPECT_EQ(named("ann"), "ann");
    EXPECT_EQ(named(nullptr), "nobody");
    int counter = 0;
    count(&counter, false);
    // Stops before the increment, so counter stays at 1, and that 1 is also the number in the
    // logged line.
    count(&counter, true);
    EXPECT_EQ(counter, 1);
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"error! halve: 7 is odd", "warning! named: no name",
                                                         "error! count: stopped at 1"}));
}

// The level is the macro's, whatever the text says: at the Error threshold only failures reach standard
// error.
TEST(Fail, FailuresLogErrorsAndWarningsLogWarnings) {
    engine::LogCapture capture(false);
    engine::setLogThreshold(engine::LogLevel::Error);
    testing::internal::CaptureStderr();
    named(nullptr);
    halve(3);
    const std::string terminal = testing::internal::GetCapturedStderr();
    engine::setLogThreshold(engine::LogLevel::Info);
    EXPECT_EQ(terminal, "error! halve: 3 is odd\n");
}

struct Failure {
    std::string condition;
    std::string file;
    int line = 0;
};
Failure lastFailure;

// Returning false lets execution go on after the failed ENGINE_ASSERT, so the test can inspect
// lastFailure.
bool record(const char* condition, const char* file, int line) {
    lastFailure = {condition, file, line};
    return false;
}

TEST(Assert, AReplacedHandlerHearsTheConditionAndWhereItFailed) {
    engine::setAssertHandler(record);
    lastFailure = {};
    ENGINE_ASSERT(1 + 1 == 2);
    EXPECT_EQ(lastFailure.line, 0);
    // Names the line of the assertion directly below; the two statements must stay adjacent or the
    // line check fails.
    const int line = __LINE__ + 1;
    ENGINE_ASSERT(1 + 1 == 3);
    engine::setAssertHandler(nullptr);
    EXPECT_EQ(lastFailure.condition, "1 + 1 == 3");
    EXPECT_NE(lastFailure.file.find("Fail_test.cpp"), std::string::npos);
    EXPECT_EQ(lastFailure.line, line);
}

TEST(AssertDeathTest, TheDefaultHandlerLogsAndAborts) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(ENGINE_ASSERT(2 < 1), "error! assertion failed: 2 < 1 at .*Fail_test.cpp:[0-9]+");
}

}  // namespace
