#pragma once

#include <string>
#include <vector>

namespace engine {

// A JVM inside a desktop program (the player, tests, benchmarks), made with JNI_CreateJavaVM from the JDK's
// libjvm, which is loaded only when the first VM is made, so a program that may embed one pays nothing for
// it otherwise; a phone's JVM loads the native library instead and hands over its VM in JNI_OnLoad.
class JniEmbeddedVm {
public:
    // Creates the VM with these options ("-Djava.class.path=...", "-Xcheck:jni", ...), plus -Xrs so that
    // the program's signals stay the program's, and adopts it
    // (JniVm); the calling thread stays attached. A process can hold one VM only, ever: a second call
    // returns false (logged), as does a VM that does not start.
    static bool create(const std::vector<std::string>& options);
};

}  // namespace engine
