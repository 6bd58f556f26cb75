/*
 * Routes calls from the Java part to handlers found by class and method name, and holds back the
 * calls that come too early. Two tables carry the state: the handlers and a queue of waiting
 * calls. A call without a handler joins the queue, and runWaitingCalls later looks each one up
 * again, running it or putting it back.
 */
#include "engine/platform/JavaNatives.h"

#include <deque>
#include <map>
#include <utility>

#include "engine/base/Fail.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
using Key = std::pair<std::string, std::string>;
std::map<Key, JavaNatives::Handler>& handlers() {
    static std::map<Key, JavaNatives::Handler> table;
    return table;
}
struct WaitingCall {
    Key method;
    std::vector<std::string> args;
};
std::deque<WaitingCall>& waitingCalls() {
    static std::deque<WaitingCall> calls;
    return calls;
}
}  // namespace

void JavaNatives::registerNative(const std::string& className, const std::string& method, Handler handler) {
    handlers()[{className, method}] = std::move(handler);
}

void JavaNatives::unregisterAll() {
    handlers().clear();
}

bool JavaNatives::isRegistered(const std::string& className, const std::string& method) {
    return handlers().count({className, method}) > 0;
}

bool JavaNatives::call(const std::string& className, const std::string& method,
                       const std::vector<std::string>& args) {
    auto it = handlers().find({className, method});
    if (it == handlers().end()) {
        // With 255 calls waiting, one more is accepted as the 256th; the next is dropped. The
        // result is false both for a dropped call and for a waiting one.
        FAIL_COND_RETURN(
            waitingCalls().size() >= kMaxWaitingCalls, false,
            "error! native %s.%s is not registered and %zu calls wait already; this one is dropped",
            className.c_str(), method.c_str(), waitingCalls().size());
        log(LogLevel::Warning,
            "warning! native %s.%s is not registered yet; the call waits until the application runs",
            className.c_str(), method.c_str());
        waitingCalls().push_back({{className, method}, args});
        return false;
    }
    // A copy, so a handler may re-register natives while it runs.
    Handler handler = it->second;
    handler(args);
    return true;
}

int JavaNatives::runWaitingCalls() {
    std::deque<WaitingCall> calls;
    // Emptying the shared queue first lets handlers make calls that wait in turn: those land in
    // the fresh queue and cannot disturb this loop or prolong it.
    calls.swap(waitingCalls());
    int ran = 0;
    for (WaitingCall& waiting : calls) {
        // Looked up per call, so a native registered by an earlier handler in this loop already
        // serves the later calls.
        auto it = handlers().find(waiting.method);
        if (it == handlers().end()) {
            waitingCalls().push_back(std::move(waiting));
            continue;
        }
        Handler handler = it->second;
        handler(waiting.args);
        ++ran;
    }
    return ran;
}

void JavaNatives::reset() {
    handlers().clear();
    waitingCalls().clear();
}

}  // namespace engine
