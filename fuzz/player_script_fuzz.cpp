// The headless driver's script reader on arbitrary text: it must bind the script or name one bad line, never
// crash or hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "programs/host/driver/Script.h"
#include "programs/player/Commands.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const player::CommandTable commands = player::standardCommands();
    const std::string text(reinterpret_cast<const char*>(data), size);
    player::ScriptError error;
    const auto steps = player::parseScript(text, commands, error);
    if (!steps && (error.line < 1 || error.message.empty())) std::abort();
    if (steps) {
        int previous = 0;
        for (const player::ScriptStep& step : *steps) {
            if (step.line <= previous || !step.action) std::abort();
            previous = step.line;
        }
    }
    return 0;
}
