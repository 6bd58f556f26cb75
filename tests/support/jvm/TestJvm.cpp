/*
 * Supplies JVM tests with one shared virtual machine, Java parts loaded from jars, and a way to
 * read what native or Java code prints. Capturing swaps the process's output descriptors for a
 * temporary file until finish puts them back.
 */
#include "tests/support/jvm/TestJvm.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/backends/jni/JniVm.h"
#include "engine/backends/jni/embedded/JniEmbeddedVm.h"

namespace testing_support {

bool startTestJvm() {
    // The static runs this once per process and keeps the result, failure included. A JVM that
    // already exists is used as it is, without these options.
    static const bool started =
        engine::JniVm::get() || engine::JniEmbeddedVm::create({"-Xcheck:jni", "-Xms64m", "-Xmx64m",
                                                               "-XX:+AlwaysPreTouch", "-XX:+UseSerialGC"});
    return started;
}

std::string javaPartJar() {
    return TEST_JAVA_PART_JAR;
}

std::string testJar(const std::string& variant) {
    return std::string(TEST_JAVA_DIR) + "/" + variant + ".jar";
}

std::unique_ptr<engine::JniJavaPart> loadJavaPart(const std::string& jar) {
    if (!startTestJvm()) return nullptr;
    return engine::JniJavaPart::forClassPath(jar);
}

CapturedOutput::CapturedOutput() {
    char name[] = "/tmp/captured-output-XXXXXX";
    const int file = mkstemp(name);
    if (file < 0) return;
    path_ = name;
    // Text still buffered from before must leave now, or it would land in the capture.
    std::fflush(stdout);
    std::fflush(stderr);
    savedOut_ = dup(1);
    savedErr_ = dup(2);
    dup2(file, 1);
    dup2(file, 2);
    close(file);
}

CapturedOutput::~CapturedOutput() {
    finish();
}

std::string CapturedOutput::finish() {
    // An empty path means the capture never began or has already finished, so the destructor may
    // follow an explicit call.
    if (path_.empty()) return {};
    // Buffered text has to reach the file before the descriptors are switched back.
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(savedOut_, 1);
    dup2(savedErr_, 2);
    close(savedOut_);
    close(savedErr_);
    std::ifstream in(path_);
    std::ostringstream text;
    text << in.rdbuf();
    std::remove(path_.c_str());
    path_.clear();
    return text.str();
}

}  // namespace testing_support
