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
    static void unregisterAll();
    static bool isRegistered(const std::string& className, const std::string& method);
    // Runs the handler; false, with one "warning!" log line, when none is registered.
    static bool call(const std::string& className, const std::string& method,
                     const std::vector<std::string>& args);
};

}  // namespace engine
