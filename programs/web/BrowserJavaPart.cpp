#include "programs/web/BrowserJavaPart.h"

#include <emscripten.h>

#include <variant>

namespace web {

namespace {

// The share call's first argument: the lines of the text (the last one the game's address).
std::string sharedText(const std::vector<engine::JavaArg>& args) {
    std::string text;
    if (args.empty()) return text;
    if (const auto* lines = std::get_if<std::vector<std::string>>(&args.front())) {
        for (const std::string& line : *lines) {
            if (!text.empty()) text += '\n';
            text += line;
        }
    }
    return text;
}

}  // namespace

bool BrowserJavaPart::hasStaticMethod(const std::string& className, const std::string& method,
                                      const std::string& signature) {
    return standIn_.hasStaticMethod(className, method, signature);
}

engine::JavaValue BrowserJavaPart::callStatic(const std::string& className, const std::string& method,
                                              const std::string& signature,
                                              const std::vector<engine::JavaArg>& args) {
    // Calls the page does not answer itself, or that do not fit, go to the stand-in, which records them
    // and refuses what the Java part would refuse.
    if (!hasStaticMethod(className, method, signature) ||
        !engine::argumentsMatch(engine::JavaSignature::parse(signature), args))
        return standIn_.callStatic(className, method, signature, args);
    if (method == "share") {
        const std::string text = sharedText(args);
        EM_ASM({ Module.webShare(UTF8ToString($0)); }, text.c_str());
        return engine::JavaValue::ofStringArray({});
    }
    if (method == "rate") {
        EM_ASM({ Module.webRate(); });
        return engine::JavaValue::ofString("");
    }
    return standIn_.callStatic(className, method, signature, args);
}

}  // namespace web
