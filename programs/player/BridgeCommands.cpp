/*
 * Turns a script line that starts with bridge into a call on the running application object. A
 * static table pairs each wrapper's name with its argument names and a lambda that unpacks the
 * words. Work is split in two: the command's parser finds the entry and checks the arguments, and
 * the action it returns makes the call later, when the script reaches that step. The lambdas index
 * their arguments unchecked, so they rely on the parser having compared the count with the table
 * first.
 */
#include "programs/player/BridgeCommands.h"

#include <climits>
#include <cstdio>
#include <functional>
#include <optional>

#include "app/AppDelegate.h"

namespace player {

namespace {

using Args = std::vector<std::string>;
// Calls the wrapper; its answer as text, or nothing for a wrapper without one.
using Call = std::function<std::optional<std::string>(game::AppDelegate& app, const Args& args)>;

// argNames serves both as the usage text and as the required argument count, so its length must
// match the indexes that call reads.
struct Wrapper {
    const char* name;
    std::vector<const char*> argNames;
    Call call;
};

std::string yesNo(bool value) {
    return value ? "true" : "false";
}

// Built on the first call and left unchanged afterwards, so pointers to its entries stay valid for
// actions that run later.
const std::vector<Wrapper>& wrappers() {
    static const std::vector<Wrapper> table = {
        {"payForProductId",
         {"ID", "PRICE", "TITLE"},
         [](game::AppDelegate& app, const Args& a) -> std::optional<std::string> {
             app.payForProductId(a[0], a[1], a[2]);
             return std::nullopt;
         }},
        {"rateAndroid", {}, [](game::AppDelegate& app, const Args&) { return app.rateAndroid(); }},
        {"submitScores",
         {"BOARD", "SCORE"},
         [](game::AppDelegate& app, const Args& a) -> std::optional<std::string> {
             app.submitScores(a[0], std::stoi(a[1]));
             return std::nullopt;
         }},
        {"showLeaderBoard",
         {"BOARD"},
         [](game::AppDelegate& app, const Args& a) { return yesNo(app.showLeaderBoard(a[0])); }},
        {"share",
         {"A", "B", "C", "D"},
         [](game::AppDelegate& app, const Args& a) -> std::optional<std::string> {
             app.share(a[0], a[1], a[2], a[3]);
             return std::nullopt;
         }},
        {"showInterstitialAds",
         {},
         [](game::AppDelegate& app, const Args&) { return yesNo(app.showInterstitialAds()); }},
        {"bRewordAdsReady",
         {},
         [](game::AppDelegate& app, const Args&) { return yesNo(app.bRewordAdsReady()); }},
        {"showReWardedVideo",
         {},
         [](game::AppDelegate& app, const Args&) { return yesNo(app.showReWardedVideo()); }},
    };
    return table;
}

const Wrapper* findWrapper(const std::string& name) {
    for (const Wrapper& wrapper : wrappers())
        if (name == wrapper.name) return &wrapper;
    return nullptr;
}

// For submitScores this gives "submitScores BOARD SCORE".
std::string usageOf(const Wrapper& wrapper) {
    std::string usage = wrapper.name;
    for (const char* arg : wrapper.argNames)
        usage += std::string(" ") + arg;
    return usage;
}

}  // namespace

void addBridgeCommands(CommandTable& table) {
    table.add({"bridge", "bridge NAME ARGS...", [](const Args& args, std::string& error) -> ScriptAction {
                   // A missing name and an unknown one both end as null and get the same message,
                   // which lists the known names.
                   const Wrapper* wrapper = args.empty() ? nullptr : findWrapper(args[0]);
                   if (!wrapper) {
                       error = "expected the NAME of a wrapper:";
                       for (const Wrapper& known : wrappers())
                           error += std::string(" ") + known.name;
                       return {};
                   }
                   // Drops NAME. args has at least one word here, since an empty list left wrapper
                   // null above.
                   const Args rest(args.begin() + 1, args.end());
                   if (rest.size() != wrapper->argNames.size()) {
                       error = "expected bridge " + usageOf(*wrapper);
                       return {};
                   }
                   if (std::string(wrapper->name) == "submitScores") {
                       // Checked here so that the call's std::stoi cannot throw.
                       long long score = 0;
                       if (!parseInteger(rest[1], "SCORE", score, error)) return {};
                       // 2147483648 fits a long long but exceeds INT_MAX, so it is refused while
                       // parsing.
                       if (score < INT_MIN || score > INT_MAX) {
                           error = "SCORE is out of range";
                           return {};
                       }
                   }
                   return [wrapper, rest](Driver&, std::string& e) {
                       // Looked up when the step runs, because the application need not exist
                       // while the script is being parsed.
                       game::AppDelegate* app = game::AppDelegate::getInstance();
                       if (!app) {
                           e = "no application is running (the gallery has none)";
                           return false;
                       }
                       // An empty string still counts as an answer and is printed; nullopt prints
                       // nothing.
                       if (const std::optional<std::string> answer = wrapper->call(*app, rest)) {
                           std::printf("%s: %s\n", wrapper->name, answer->c_str());
                           std::fflush(stdout);
                       }
                       return true;
                   };
               }});
}

}  // namespace player
