#include "engine/backends/jni/embedded/JniEmbeddedVm.h"

#include <gtest/gtest.h>

#include <csignal>

#include "tests/support/jvm/TestJvm.h"

namespace {

// The VM would otherwise answer these by System.exit on a thread of its own, under the program's main thread.
TEST(JniEmbeddedVm, TheProgramKeepsItsSignals) {
    ASSERT_TRUE(testing_support::startTestJvm());
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction action {};
        ASSERT_EQ(sigaction(signal, nullptr, &action), 0);
        EXPECT_EQ(action.sa_handler, SIG_DFL) << "signal " << signal;
    }
}

}  // namespace
