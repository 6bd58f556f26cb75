#pragma once

#include <string>
#include <vector>

#include "engine/backends/headless/StandInJavaPart.h"

namespace web {

// The Java part as the page runs it: the desktop stand-in, except for what the browser itself can do.
// "share" hands the text to the page (the Web Share API where the browser has it, else the clipboard and a
// toast); "rate" has no store to open in a page, so the page says so in a toast.
class BrowserJavaPart : public engine::JavaBridge {
public:
    explicit BrowserJavaPart(std::string className) : standIn_(std::move(className)) {}

    bool hasStaticMethod(const std::string& className, const std::string& method,
                         const std::string& signature) override;
    engine::JavaValue callStatic(const std::string& className, const std::string& method,
                                 const std::string& signature,
                                 const std::vector<engine::JavaArg>& args) override;

    engine::StandInJavaPart& standIn() { return standIn_; }

private:
    engine::StandInJavaPart standIn_;
};

}  // namespace web
