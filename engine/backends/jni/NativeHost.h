#pragma once

#include <string>

#include "engine/events/EventTouch.h"

namespace engine {

class JniJavaPart;

// What a Java part calls to run the native library when it hosts it (a phone's activity and its frame loop,
// the desktop Java runner): the library's whole contract with its host, bound to the static native methods
// of one Java class by bindNativeHost. Every call comes from the thread that runs the frame loop.
class NativeHost {
public:
    virtual ~NativeHost() = default;

    // Starts the application: dataDir is the writable directory (settings, progress), language "zh" or "en"
    // (empty: the device's), width × height the screen in pixels. False when it cannot start, or runs
    // already.
    virtual bool start(const std::string& dataDir, const std::string& language, int width, int height) = 0;
    // One frame of the game's time (its frame interval, 1/60 s). False when there is nothing to step: not
    // started, or the game has ended (it asked to, or quit was called).
    virtual bool step() = 0;
    // A finger at screen pixels, origin at the top left.
    virtual void touch(TouchPhase phase, int finger, float x, float y) = 0;
    // The application goes to the background and comes back.
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
    // Ends the application and releases what start made; start may follow again.
    virtual void quit() = 0;
    // The running scene as JSON text, for a host that checks what the screen shows (tests, tools); empty
    // when nothing runs.
    virtual std::string dump() = 0;
};

// Registers the host's methods as the static native methods of className, found through javaPart:
//   boolean start(String dataDir, String language, int width, int height)
//   boolean step()
//   void touch(int phase, int finger, float x, float y)   phase: 0 down, 1 move, 2 up, 3 cancel
//   void enterBackground(), void enterForeground(), void quit()
//   String dump()
//   boolean setLogging(boolean verbose, String logFile)   the log's sink: standard error gets every line when
//                                                        verbose, else warnings and errors; logFile (null or
//                                                        empty: none) every line; false when it cannot be
//                                                        opened
// start also makes its thread the main loop thread (JniNativeMethods). The host is not owned and must
// outlive the class's use. False, logged, when the class lacks one of them.
bool bindNativeHost(JniJavaPart& javaPart, const std::string& className, NativeHost& host);

}  // namespace engine
