#pragma once

#include <string>
#include <thread>
#include <vector>

namespace engine {

class JniJavaPart;

// The native methods of a Java class, bound to the handlers registered with JavaNatives under the same class
// and method names. Each takes one to three Java strings and returns nothing. A call converts its strings
// (a null string becomes empty text) and runs the handler on the main loop thread: at once when it arrives
// there, queued to the main loop's task queue (run in the next main loop step) when it arrives on any other
// thread, so that a Java thread never touches the game's state.
class JniNativeMethods {
public:
    struct Method {
        std::string name;
        int stringCount;  // 1 to 3
    };

    static constexpr size_t kMaxMethods = 16;

    // Registers the methods on className, found through javaPart (RegisterNatives). Binding a class's method
    // again replaces the earlier binding. False, logged, when the class cannot be found, a method is not
    // declared native with that many strings, or more than kMaxMethods are bound in all.
    static bool bind(JniJavaPart& javaPart, const std::string& className, const std::vector<Method>& methods);

    // The thread that runs the main loop: the one that called bind last, until set here.
    static void setMainLoopThread(std::thread::id thread = std::this_thread::get_id());
    static bool onMainLoopThread();
};

}  // namespace engine
