#pragma once

#include <memory>
#include <string>

#include "engine/backends/jni/JniJavaPart.h"

namespace testing_support {

// The test process's JVM, made on first use with -Xcheck:jni, so that the VM reports every misuse of JNI, and
// with its whole heap committed and touched from the start, so that resident memory shows native growth only.
// Its class path is empty: each Java part comes from a class loader of its own (JniJavaPart::forClassPath),
// so tests can load bridge classes of the same name side by side. False when the JVM does not start.
bool startTestJvm();

// The jars: the desktop Java part (java/), and the bridge classes of the JVM tests (tests/java/VARIANT):
// "recording" (exact signatures, records what it receives), "missing" (other signatures) and "throwing".
std::string javaPartJar();
std::string testJar(const std::string& variant);

// A Java part from the jar in the test JVM; null when either is unusable.
std::unique_ptr<engine::JniJavaPart> loadJavaPart(const std::string& jar);

// Output written to standard output and standard error (file descriptors 1 and 2, where the JVM writes its
// -Xcheck:jni warnings) while it lives.
class CapturedOutput {
public:
    CapturedOutput();
    ~CapturedOutput();
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;

    // Stops capturing and returns what was written.
    std::string finish();

private:
    int savedOut_ = -1;
    int savedErr_ = -1;
    std::string path_;
};

}  // namespace testing_support
