#include "engine/platform/JavaNatives.h"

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
    WARN_COND_RETURN(it == handlers().end(), false, "warning! native %s.%s is not registered",
                     className.c_str(), method.c_str());
    // A copy, so a handler may re-register natives while it runs.
    Handler handler = it->second;
    handler(args);
    return true;
}

}  // namespace engine
