#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// The native methods of the Java part's bridge classes: the Java part calls them (through JNI, or the desktop
// stand-in directly) and the application registers what they do. Every native takes Java strings. Calls
// happen on the main thread.
class JavaNatives {
public:
    using Handler = std::function<void(const std::vector<std::string>& args)>;

    // Replaces any handler already registered for the method.
    static void registerNative(const std::string& className, const std::string& method, Handler handler);
    // Forgets the handlers; calls still waiting (see call) stay for the next registration.
    static void unregisterAll();
    static bool isRegistered(const std::string& className, const std::string& method);
    // Runs the handler. A call that comes before its handler is registered (a purchase that completes
    // while the game is starting) waits, with one "warning!" log line, until runWaitingCalls(); false then.
    static bool call(const std::string& className, const std::string& method,
                     const std::vector<std::string>& args);
    // Runs, in the order they came, the waiting calls whose handlers are now registered; the application
    // calls it once it runs. Returns how many ran.
    static int runWaitingCalls();
    // Forgets the handlers and the waiting calls (program reset).
    static void reset();
    // How many calls can wait; later ones are refused with one "error!" line.
    static constexpr size_t kMaxWaitingCalls = 256;
};

}  // namespace engine
