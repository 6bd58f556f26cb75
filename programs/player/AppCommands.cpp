/*
 * Adds the script commands that act on the application rather than on the window. Each command
 * works in two stages: its parser checks the words and returns an action, or an empty action with
 * error set, and the action runs later with the driver and reports failure through its own error
 * string. Whatever depends on the running program, such as the application object or the audio
 * engine, is therefore looked up inside the action.
 */
#include "programs/player/AppCommands.h"

#include "engine/audio/AudioEngine.h"
#include "engine/backends/headless/HeadlessAudioEngine.h"
#include "engine/platform/Application.h"
#include "engine/platform/JavaNatives.h"
#include "programs/host/driver/Driver.h"
#include "util/PlatformBridge.h"

namespace player {

namespace {

bool expectNone(const std::vector<std::string>& args, std::string& error) {
    if (args.empty()) return true;
    error = "expected no arguments";
    return false;
}

// Fills in error whenever it returns null, so a caller needs one test of the pointer for both its
// call and its result.
engine::Application* application(std::string& error) {
    engine::Application* app = engine::Application::getInstance();
    if (!app) error = "no application is running (the gallery has none)";
    return app;
}

// One line per call: "OPERATION", then the file and "loop" when the call has them.
std::string audioLines(const engine::HeadlessAudioEngine& audio) {
    std::string text;
    for (const engine::AudioCall& call : audio.calls()) {
        text += call.operation;
        if (!call.file.empty()) text += " " + call.file;
        if (call.loop) text += " loop";
        text += "\n";
    }
    return text;
}

}  // namespace

void addAppCommands(CommandTable& table) {
    table.add({"java", "java NAME ARGS...",
               [](const std::vector<std::string>& args, std::string& error) -> ScriptAction {
                   if (args.empty()) {
                       error = "expected the NAME of a native callback";
                       return {};
                   }
                   // Name and arguments are copied, because the action can outlive the word list
                   // it was parsed from. For java NAME a b, rest holds a and b; with NAME alone it
                   // is empty.
                   const std::string name = args[0];
                   const std::vector<std::string> rest(args.begin() + 1, args.end());
                   return [name, rest](Driver&, std::string& e) {
                       // The callback is looked up when the action runs, so a name the application
                       // does not register fails then, not during parsing.
                       if (engine::JavaNatives::call(game::kJavaBridgeClass, name, rest)) return true;
                       e = "the application registers no native callback " + name;
                       return false;
                   };
               }});
    table.add({"background", "background",
               [](const std::vector<std::string>& args, std::string& error) -> ScriptAction {
                   // Extra words are refused here, so a mistyped line fails before an action
                   // exists.
                   if (!expectNone(args, error)) return {};
                   return [](Driver&, std::string& e) {
                       engine::Application* app = application(e);
                       if (app) app->applicationDidEnterBackground();
                       return app != nullptr;
                   };
               }});
    table.add({"foreground", "foreground",
               [](const std::vector<std::string>& args, std::string& error) -> ScriptAction {
                   if (!expectNone(args, error)) return {};
                   return [](Driver&, std::string& e) {
                       engine::Application* app = application(e);
                       if (app) app->applicationWillEnterForeground();
                       return app != nullptr;
                   };
               }});
    table.add({"audio", "audio [FILE]",
               [](const std::vector<std::string>& args, std::string& error) -> ScriptAction {
                   if (args.size() > 1) {
                       error = "expected at most one FILE";
                       return {};
                   }
                   const std::string file = args.empty() ? "" : args[0];
                   return [file](Driver&, std::string& e) {
                       // The call list belongs to the headless engine, so the cast doubles as the
                       // check: another engine, or none, gives null and the command fails with a
                       // message.
                       auto* audio =
                           dynamic_cast<engine::HeadlessAudioEngine*>(engine::AudioEngine::getInstance());
                       if (!audio) {
                           e = "the audio engine in use records no calls";
                           return false;
                       }
                       return Driver::writeOutput(file, audioLines(*audio), "audio calls", e);
                   };
               }});
}

}  // namespace player
