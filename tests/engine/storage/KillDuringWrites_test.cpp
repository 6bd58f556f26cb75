// A child process rewrites the settings file and a catalogue file without pause; the parent kills it with
// SIGKILL at random (seeded) moments. After every kill both files must parse and hold one complete
// generation: never a torn or empty file, never an older generation than one seen before.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/PropertyList.h"
#include "engine/storage/UserDefault.h"
#include "tests/support/TempDir.h"

using engine::Variant;
using engine::VariantMap;
using engine::VariantVector;

namespace {

constexpr int kKills = 200;
constexpr uint32_t kLongestWaitMicros = 6000;

// Text that only generation g produces, long enough that a write takes a while.
std::string stateText(int g) {
    return "generation " + std::to_string(g) + ":" + std::string(2000 + g % 97, 'a' + g % 26);
}

// A catalogue-like document whose every part depends on g.
VariantMap catalogue(int g) {
    VariantVector levels;
    for (int i = 0; i < 300; ++i)
        levels.push_back(
            VariantMap{{"id", std::to_string(i)}, {"words", "一模一样,四面八方"}, {"try_times", g + i}});
    return VariantMap{{"generation", g}, {"levels", std::move(levels)}};
}

// Tells the parent through ready once it has read the files and starts writing.
[[noreturn]] void rewriteForever(int firstGeneration, int ready) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    engine::LogCapture quiet;
    auto* settings = engine::UserDefault::getInstance();
    settings->reload();  // a restarted program reads what the killed one left
    if (::write(ready, "r", 1) != 1) _exit(1);
    const std::string catalogueFile = engine::FileUtils::getInstance().getWritablePath() + "WordsItems.plist";
    for (int g = firstGeneration; g < firstGeneration + 100000; ++g) {
        settings->setIntegerForKey("generation", g);
        settings->setStringForKey("state", stateText(g));
        engine::plist::writeFile(catalogueFile, catalogue(g));
    }
    _exit(0);
}

TEST(KillDuringWrites, BothFilesAlwaysHoldOneCompleteGeneration) {
    testing_support::TempDir dir;
    engine::FileUtils::getInstance().setWritablePath(dir.str());
    auto* settings = engine::UserDefault::getInstance();
    settings->reload();
    settings->setIntegerForKey("generation", 0);
    settings->setStringForKey("state", stateText(0));
    const std::string catalogueFile = dir.file("WordsItems.plist");
    ASSERT_TRUE(engine::plist::writeFile(catalogueFile, catalogue(0)));

    engine::Random& random = engine::Random::shared();
    const uint64_t savedSeed = random.getSeed();
    random.seed(20240501);
    int settingsGeneration = 0;
    int catalogueGeneration = 0;
    std::string settingsState = stateText(0);
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE(kill);
        const int first = settingsGeneration + 1;
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) rewriteForever(first, ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        ::close(ready[1]);
        usleep(random.below(kLongestWaitMicros));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        engine::LogCapture log;
        const VariantMap stored = engine::plist::readFile(settings->getFilePath()).asMap();
        const int g = stored.get("generation").asInt();
        ASSERT_GE(g, settingsGeneration);
        // The two keys are two writes and the kill may fall between them, leaving the state of the generation
        // before (or, in a child's first generation, the state found before it started).
        const std::string state = stored.get("state").asString();
        ASSERT_TRUE(state == stateText(g) || state == stateText(g - 1) || state == settingsState)
            << state.substr(0, 20);
        settingsGeneration = g;
        settingsState = state;

        const Variant document = engine::plist::readFile(catalogueFile);
        const int c = document.asMap().get("generation").asInt();
        ASSERT_GE(c, catalogueGeneration);
        ASSERT_EQ(document, Variant(catalogue(c)));
        catalogueGeneration = c;
        ASSERT_TRUE(log.lines().empty()) << log.lines().front();
    }
    random.seed(savedSeed);
    // The children did write, so the kills fell among writes (how often depends on the disk's speed).
    EXPECT_GT(settingsGeneration, kKills / 4);
    settings->reload();
    EXPECT_EQ(settings->getIntegerForKey("generation"), settingsGeneration);
    engine::FileUtils::getInstance().reset();
    settings->reload();
}

}  // namespace
