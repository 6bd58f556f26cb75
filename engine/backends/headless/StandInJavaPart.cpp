/*
 * Answers calls to the bridge class's static methods from a table that ties each name and
 * signature to a member function. callStatic records the call, checks class, signature and
 * arguments, and only then runs the answer, which works through the presenter, the leaderboard
 * file or a stored flag. The outcome of a purchase or rewarded video is not in the returned value:
 * it travels back later through a JavaNatives call made by the callback given to the presenter.
 */
#include "engine/backends/headless/StandInJavaPart.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/base/Fail.h"
#include "engine/base/Log.h"
#include "engine/platform/JavaNatives.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {

constexpr const char* kStringArrayWithFlag = "([Ljava/lang/String;I)[Ljava/lang/String;";
constexpr const char* kStringToBoolean = "(Ljava/lang/String;)Z";

// The reference points into args, so it must not outlive them. std::get throws on another argument
// type, which the check in callStatic rules out beforehand.
const std::vector<std::string>& textsAt(const std::vector<JavaArg>& args, size_t index) {
    return std::get<std::vector<std::string>>(args.at(index));
}

// A short array reads as empty texts, so a request of one element still gives payInfo its product
// id and two empty strings.
std::string textAt(const std::vector<std::string>& texts, size_t index) {
    return index < texts.size() ? texts[index] : std::string();
}

// The separator depends on the text gathered so far, not on the index: {"a", "", "b"} gives
// "a\n\nb", while {"", "a"} gives just "a".
std::string joinLines(const std::vector<std::string>& texts) {
    std::string joined;
    for (const std::string& text : texts) {
        if (!joined.empty()) joined += "\n";
        joined += text;
    }
    return joined;
}

}  // namespace

// One row of the method table. The signature must agree with the types its answer reads from args,
// since the arguments are checked against the signature alone.
struct StandInJavaPart::Method {
    const char* name;
    const char* signature;
    JavaValue (StandInJavaPart::*answer)(const std::vector<JavaArg>& args);
};

// Looks up by name only, so the table can hold no overloads; comparing the signature is left to
// hasStaticMethod. The table is static, which keeps the returned pointer valid after the call.
const StandInJavaPart::Method* StandInJavaPart::findMethod(const std::string& name) {
    // The static methods the bridge class offers.
    static constexpr Method kMethods[] = {
        {"getPayInfo", kStringArrayWithFlag, &StandInJavaPart::payInfo},
        {"rate", "()Ljava/lang/String;", &StandInJavaPart::rate},
        {"submitScores", kStringArrayWithFlag, &StandInJavaPart::submitScores},
        {"showLeaderBoard", kStringToBoolean, &StandInJavaPart::showLeaderBoard},
        {"share", kStringArrayWithFlag, &StandInJavaPart::share},
        {"showInterstitialAds", kStringToBoolean, &StandInJavaPart::showInterstitialAds},
        {"bRewordAdsReady", kStringToBoolean, &StandInJavaPart::rewardedAdsReady},
        {"showReWardedVideo", kStringToBoolean, &StandInJavaPart::showRewardedVideo},
    };
    for (const Method& method : kMethods)
        if (name == method.name) return &method;
    return nullptr;
}

StandInJavaPart::StandInJavaPart(std::string className) : className_(std::move(className)) {}

bool StandInJavaPart::hasStaticMethod(const std::string& className, const std::string& method,
                                      const std::string& signature) {
    // Methods declared missing are refused here, and callStatic asks this method too, so lookup
    // and call agree.
    if (className != className_ || missing_.count(method)) return false;
    const Method* known = findMethod(method);
    return known && signature == known->signature;
}

JavaValue StandInJavaPart::callStatic(const std::string& className, const std::string& method,
                                      const std::string& signature, const std::vector<JavaArg>& args) {
    // Dropping half at once makes the costly shift at the front of the vector rare: the call that
    // finds 1024 entries erases 512 and leaves 513 after its own is added.
    if (calls_.size() >= kMaxRecordedCalls)
        calls_.erase(calls_.begin(), calls_.begin() + static_cast<std::ptrdiff_t>(kMaxRecordedCalls / 2));
    // Recorded before the checks, so calls answered with missing also appear in calls().
    calls_.push_back({className, method, signature, args});
    if (!hasStaticMethod(className, method, signature)) return JavaValue::missing();
    FAIL_COND_RETURN(!argumentsMatch(JavaSignature::parse(signature), args), JavaValue::missing(),
                     "error! %s called with arguments that do not fit %s", method.c_str(), signature.c_str());
    // findMethod cannot give null here, because hasStaticMethod has just found the same name.
    return (this->*findMethod(method)->answer)(args);
}

JavaValue StandInJavaPart::payInfo(const std::vector<JavaArg>& args) {
    const auto& request = textsAt(args, 0);
    const std::string productId = textAt(request, 0);
    // The callback copies the class name and product id instead of capturing this, so it does not
    // depend on this object still existing when the presenter answers. A declined purchase makes
    // no native call.
    presenter().confirmPurchase(productId, textAt(request, 1), textAt(request, 2),
                                [className = className_, productId](bool confirmed) {
                                    if (confirmed) JavaNatives::call(className, "SendInfo", {productId});
                                });
    return JavaValue::ofStringArray({});
}

JavaValue StandInJavaPart::rate(const std::vector<JavaArg>&) {
    presenter().showNotice(text("Rate this game"), text("Rating page"));
    return JavaValue::ofString("");
}

JavaValue StandInJavaPart::submitScores(const std::vector<JavaArg>& args) {
    appendScore(textAt(textsAt(args, 0), 0), std::get<int>(args.at(1)));
    return JavaValue::ofStringArray({});
}

JavaValue StandInJavaPart::showLeaderBoard(const std::vector<JavaArg>& args) {
    const std::string& board = std::get<std::string>(args.at(0));
    presenter().showNotice(text("Leaderboard"), leaderboardText(board));
    return JavaValue::ofBoolean(true);
}

JavaValue StandInJavaPart::share(const std::vector<JavaArg>& args) {
    presenter().showNotice(text("Share"), joinLines(textsAt(args, 0)));
    return JavaValue::ofStringArray({});
}

JavaValue StandInJavaPart::showInterstitialAds(const std::vector<JavaArg>&) {
    presenter().showInterstitial();
    return JavaValue::ofBoolean(true);
}

JavaValue StandInJavaPart::rewardedAdsReady(const std::vector<JavaArg>&) {
    return JavaValue::ofBoolean(adsReady_);
}

JavaValue StandInJavaPart::showRewardedVideo(const std::vector<JavaArg>&) {
    // The coins are copied when the video starts, so a later setRewardCoins does not change this
    // reward. Both outcomes are reported: with 60 coins the arguments are "60" and "1" when
    // watched, "60" and "0" when not.
    presenter().playRewardedVideo([className = className_, coins = rewardCoins_](bool watched) {
        JavaNatives::call(className, "viewAdsInfo", {std::to_string(coins), watched ? "1" : "0"});
    });
    return JavaValue::ofBoolean(true);
}

std::string StandInJavaPart::text(const char* key) const {
    return texts_ ? texts_(key) : std::string(key);
}

void StandInJavaPart::start() {
    if (started_) return;
    // Set before the native call, so a start() made from within that callback returns at once.
    started_ = true;
    JavaNatives::call(className_, "rewardAdsLoadedCallback", {"1"});
}

void StandInJavaPart::setMissing(const std::string& method, bool missing) {
    if (missing)
        missing_.insert(method);
    else
        missing_.erase(method);
}

StandInPresenter& StandInJavaPart::presenter() {
    return presenter_ ? *presenter_ : immediate_;
}

std::string StandInJavaPart::leaderboardPath() const {
    if (!leaderboardPath_.empty()) return leaderboardPath_;
    // Joined without a separator, so the writable path has to end with its own.
    return FileUtils::getInstance().getWritablePath() + "leaderboard.txt";
}

// One line per submission, "board<TAB>score"; appending keeps earlier lines intact if the program dies
// midway.
void StandInJavaPart::appendScore(const std::string& board, int score) {
    std::ofstream file(leaderboardPath(), std::ios::app);
    file << board << '\t' << score << '\n';
    if (!file)
        log(LogLevel::Error, "error! the leaderboard file %s cannot be written", leaderboardPath().c_str());
}

std::vector<int> StandInJavaPart::leaderboard(const std::string& board) const {
    std::vector<int> scores;
    std::ifstream file(leaderboardPath());
    std::string line;
    while (std::getline(file, line)) {
        const size_t tab = line.find('\t');
        // The whole text before the tab must equal the board: for "main", the line "main\t120"
        // counts and "main2\t120" does not.
        if (tab == std::string::npos || line.compare(0, tab, board) != 0 || tab != board.size()) continue;
        try {
            scores.push_back(std::stoi(line.substr(tab + 1)));
        } catch (const std::exception&) {
            // A line cut short by a crash; the others still count.
        }
    }
    std::sort(scores.begin(), scores.end(), std::greater<int>());
    return scores;
}

std::string StandInJavaPart::leaderboardText(const std::string& board) const {
    const std::vector<int> scores = leaderboard(board);
    // The lookup has to come before the stream below, whose name hides the text() method.
    if (scores.empty()) return text("No scores yet");
    std::ostringstream text;
    // At most ten ranks, with the line break put before each but the first: scores 50 and 30 give
    // "1. 50\n2. 30".
    for (size_t i = 0; i < scores.size() && i < 10; ++i)
        text << (i ? "\n" : "") << (i + 1) << ". " << scores[i];
    return text.str();
}

}  // namespace engine
