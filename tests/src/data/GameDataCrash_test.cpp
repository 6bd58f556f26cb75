// A child process passes levels in a loop and is killed at random moments; whatever it had saved must be
// there.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <thread>

#include "GameDataFixture.h"
#include "engine/base/Random.h"
#include "engine/storage/PropertyList.h"
#include "engine/storage/UserDefault.h"

namespace {

using engine::Variant;
using engine::VariantMap;

// Sends one line with a single write(). POSIX makes pipe writes this short atomic, so a kill
// cannot leave half a line for the parent to parse. A failed write ends the child through _exit,
// which skips the exit handlers and static destructors inherited from the parent.
void report(int fd, char kind, const std::string& id, int stars) {
    char line[64];
    const int length = std::snprintf(line, sizeof line, "%c %s %d\n", kind, id.c_str(), stars);
    if (write(fd, line, static_cast<size_t>(length)) != length) _exit(3);
}

// The child: one run of the game that passes one level after another as the board does (flag, save the
// catalogue copy, pay a coin), announcing each pass before it starts ("B") and after it was saved ("E").
[[noreturn]] void passLevels(int fd) {
    // After fork() the child still has the parent's GameData and settings in memory. Dropping the
    // one and reloading the other makes it start from what is on disk, as a new run would.
    game::GameData::destroyInstance();
    engine::UserDefault::getInstance()->reload();
    game::GameData& data = *game::GameData::getInstance();
    data.preLoadLocalData();
    for (;;) {
        VariantMap level = data.getNextLevelMap(0);
        if (level.empty()) {
            // The parent reads three fields per line, so a dash fills the place of the id.
            report(fd, 'D', "-", data.stars);
            _exit(0);
        }
        const std::string id = level.get("id").asString();
        // Announces the balance this pass will lead to, so the parent can recognise it if the kill
        // falls after setStars() but before the "E" line.
        report(fd, 'B', id, data.stars + 1);
        data.updatebFinished(level, "bFinished", true);
        // The catalogue is saved before the coin is paid, so a kill between the two leaves the
        // level finished and the balance old. The parent accepts that state.
        data.saveItems(game::kWordsItemsFile, data.getModeList());
        data.setStars(data.stars + 1);
        report(fd, 'E', id, data.stars);
    }
}

std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t n;
    // Ends when every write end of the pipe is closed, so the parent must close its own before
    // calling this. A read error ends it too.
    while ((n = read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<size_t>(n));
    return text;
}

std::set<std::string> finishedIn(const Variant& root) {
    std::set<std::string> ids;
    for (const Variant& mode : root.asMap().get("modes").asVector())
        for (const Variant& level : mode.asMap().get("levels").asVector())
            if (level.asMap().get("bFinished").asString() == "1")
                ids.insert(level.asMap().get("id").asString());
    return ids;
}

TEST_F(GameDataTest, KilledAtRandomMomentsTheSavedPassesAndCoinsAreAllThere) {
    const std::string copyPath = dir.file(game::kWordsItemsFile);
    const std::string settingsPath = dir.file("settings.plist");
    data().preLoadLocalData();
    engine::Random& random = engine::Random::shared();
    // A fixed seed repeats the same series of delays, though what the child is doing when the kill
    // arrives still depends on scheduling.
    random.seed(7340101);

    std::set<std::string> saved;  // passes the child reported as saved, and the copy held afterwards
    int stars = 0;                // the coin balance last seen on disk
    int killedMidPass = 0;
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            // Does not return, so the child never runs the parent's half of the loop.
            passLevels(fds[1]);
        }
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(random.below(20000)));
        // SIGKILL cannot be caught, so the child gets no chance to finish a write or clean up. The
        // waitpid() below makes sure it is gone before its files are read; lines already in the
        // pipe stay readable.
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        std::istringstream lines(readAll(fds[0]));
        close(fds[0]);

        // Starts from the passes found on disk in earlier rounds, since none of those may
        // disappear later.
        std::set<std::string> confirmed = saved;
        std::string inflightId;
        int inflightStars = -1;
        int lastStars = stars;
        bool done = false;
        char kind;
        std::string id;
        int value;
        while (lines >> kind >> id >> value) {
            if (kind == 'B') {
                inflightId = id;
                inflightStars = value;
            } else if (kind == 'E') {
                confirmed.insert(id);
                lastStars = value;
                // An "E" closes the pass opened by the last "B". What remains set after the loop
                // is the pass that the kill interrupted.
                inflightId.clear();
                inflightStars = -1;
            } else {
                done = true;
            }
        }

        const Variant copy = engine::plist::readFile(copyPath);
        ASSERT_TRUE(copy.asMap().get("modes").isVector()) << "the copy always parses";
        ASSERT_EQ(copy.asMap().get("modes").asVector().size(), 6u);
        std::set<std::string> finished = finishedIn(copy);
        for (const std::string& pass : confirmed)
            ASSERT_TRUE(finished.count(pass)) << "lost pass " << pass;
        // The interrupted pass may or may not have reached the disk; no other unconfirmed one may
        // be there.
        for (const std::string& pass : finished)
            ASSERT_TRUE(confirmed.count(pass) || pass == inflightId) << "pass from nowhere " << pass;

        const int storedStars = engine::plist::readFile(settingsPath).asMap().get("stars").asInt();
        // With 41 coins confirmed and a pass under way that announced 42, the disk may hold 41 or
        // 42. With no pass under way inflightStars is -1, so a differing balance fails.
        if (storedStars != lastStars) {
            ASSERT_EQ(storedStars, inflightStars) << "coins neither old nor new";
        }
        if (!inflightId.empty()) ++killedMidPass;

        // The next round builds on what the disk holds, so an interrupted pass that did get saved
        // counts as saved from now on.
        saved = finished;
        stars = storedStars;
        if (done) {  // every level passed: start the catalogue over, with a fresh copy before the next child
            // Only the catalogue starts over. The coins are in the settings file, so the balance
            // carries on while the set of passes is emptied.
            std::filesystem::remove(copyPath);
            restart().preLoadLocalData();
            saved.clear();
        }
    }
    std::printf("passes saved: %zu, coins: %d, kills in the middle of a pass: %d\n", saved.size(), stars,
                killedMidPass);
    EXPECT_GT(killedMidPass, 0) << "the kills should land while a pass is being saved";
}

}  // namespace
