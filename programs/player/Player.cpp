#include "programs/player/Player.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "app/ProgramState.h"
#include "data/KillPoints.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backends/curl/CurlTransport.h"
#include "engine/backends/headless/HeadlessAudioEngine.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/backends/sdl/OffscreenView.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/Language.h"
#include "engine/platform/MessageBox.h"
#include "engine/storage/DataDirectoryLock.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/KillPoint.h"
#include "programs/host/driver/DeviceAudio.h"
#include "programs/host/driver/Driver.h"
#include "programs/host/driver/GameCommands.h"
#include "programs/host/overlays/PlayerOverlays.h"
#include "programs/player/Gallery.h"
#include "programs/player/GameSession.h"
#include "store/ServiceSettings.h"

namespace player {

namespace {

// False, with a message on standard error, when the log file cannot be opened or the kill point setting
// names no point.
bool prepareEngine(const PlayerOptions& options) {
    // The terminal shows what needs attention; --verbose and the log file show the game's whole trace.
    engine::setLogThreshold(options.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
    if (!options.logFile.empty() && !engine::setLogFile(options.logFile)) {
        std::fprintf(stderr, "player: --log: cannot write \"%s\"\n", options.logFile.c_str());
        return false;
    }
    std::string killPointError;
    if (!engine::checkKillPointSetting({std::begin(game::KillPoints::kAll), std::end(game::KillPoints::kAll)},
                                       killPointError)) {
        std::fprintf(stderr, "player: IDIOM_WORDS_KILL_AT: %s\n", killPointError.c_str());
        return false;
    }
    if (options.seed) engine::Random::shared().seed(*options.seed);
    if (!options.language.empty()) engine::setLocaleOverride(engine::localeFromCode(options.language));
    engine::FileUtils& files = engine::FileUtils::getInstance();
    if (!options.dataDir.empty()) files.setWritablePath(options.dataDir);
    game::ServiceSettings::setVersionServiceHostOverride(options.serviceHost);
    return true;
}

// Why the data directory cannot take the game's saves, or "" when it can.
std::string unwritableReason(const std::string& dir) {
    if (::access(dir.c_str(), W_OK | X_OK) == 0) return "";
    return "the data directory " + dir + " cannot be written: " + std::strerror(errno);
}

// The first file of the data directory the game would read but may not, with the reason; "" when none. Such a
// file is not damaged and must not be replaced by defaults, so the player does not start on it.
std::string unreadableFile(const std::string& dir) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        const std::string name = entry.path().filename().string();
        if (name.front() == '.' || name.find(".corrupt-") != std::string::npos) continue;
        if (::access(entry.path().c_str(), R_OK) != 0 && errno == EACCES)
            return entry.path().string() + ": no permission to read it (" + std::strerror(errno) + ")";
    }
    return "";
}

// The game's data directory for this process alone: 0 when the player may go on, otherwise its exit code,
// with a message on standard error. A directory that cannot be written stops the headless player; the window
// plays on and says once that nothing will be kept (unsaved is set to the reason).
int lockDataDirectory(const PlayerOptions& options, std::unique_ptr<engine::DataDirectoryLock>& lock,
                      std::string& unsaved) {
    if (options.gallery) return 0;
    const std::string dir = engine::FileUtils::getInstance().getWritablePath();
    unsaved = unwritableReason(dir);
    if (!unsaved.empty()) {
        if (!options.headless) return 0;
        std::fprintf(stderr, "player: progress cannot be saved: %s\n", unsaved.c_str());
        return kDataDirectoryUnwritable;
    }
    std::string error;
    lock = engine::DataDirectoryLock::acquire(dir, error);
    if (lock) {
        const std::string unreadable = unreadableFile(dir);
        if (unreadable.empty()) return 0;
        std::fprintf(stderr, "player: cannot read %s; the file is left as it is\n", unreadable.c_str());
        lock.reset();
        return kDataDirectoryInUse;
    }
    if (error.rfind("in use", 0) == 0)
        std::fprintf(stderr, "player: the data directory %s is %s; one player at a time can use it\n",
                     dir.c_str(), error.c_str());
    else
        std::fprintf(stderr, "player: the data directory %s cannot be locked: %s\n", dir.c_str(),
                     error.c_str());
    return kDataDirectoryInUse;
}

// Before the program state goes: what the game keeps only in its journal is written into its files.
void closeSession(std::unique_ptr<GameSession>& session) {
    if (session) session->app().applicationWillTerminate();
    game::resetProgramState();
    session.reset();
}

// The gallery (--gallery, which finds its pictures through the resource folders) or the game, whose
// application object sets up the view, the search paths and its own first scene. 0 when it started, else the
// exit code: 1 when neither starts, 2 when --level names no level of the catalogue.
int startFirstScreen(const PlayerOptions& options, std::unique_ptr<GameSession>& session) {
    if (options.gallery) {
        if (!engine::Application::createView(game::AppDelegate::kWindowTitle, engine::ContextAttributes()))
            return 1;
        for (const char* folder : {"res", "common", "buy", "music"})
            engine::FileUtils::getInstance().addSearchPath(folder);
        engine::Director::getInstance()->runWithScene(Gallery::scene());
        return 0;
    }
    session = std::make_unique<GameSession>(options.java);
    if (!session->launch()) return 1;
    if (options.levelId.empty()) return 0;
    std::string error;
    if (openLevelScene(options.levelId, error)) return 0;
    std::fprintf(stderr, "player: --level: %s\n", error.c_str());
    return 2;
}

// Scripts are typed or generated command lists; anything bigger is a wrong file, not a script.
constexpr size_t kMaxScriptBytes = 1 << 20;

// The script from a regular file, or from standard input for "-"; false with the reason in `error`.
bool readScript(const std::string& file, std::string& text, std::string& error) {
    std::FILE* in = stdin;
    if (file != "-") {
        struct stat info {};
        if (stat(file.c_str(), &info) != 0) {
            error = std::strerror(errno);
            return false;
        }
        if (!S_ISREG(info.st_mode)) {
            error = "not a regular file (use --script - to read standard input)";
            return false;
        }
        in = std::fopen(file.c_str(), "rb");
        if (!in) {
            error = std::strerror(errno);
            return false;
        }
    }
    // One byte more than the limit tells a script of exactly the limit from a longer one.
    text.resize(kMaxScriptBytes + 1);
    const size_t read = std::fread(text.data(), 1, text.size(), in);
    const bool failed = std::ferror(in);
    if (in != stdin) std::fclose(in);
    text.resize(read);
    if (failed) {
        error = "the read failed";
        return false;
    }
    if (read > kMaxScriptBytes) {
        error = "longer than " + std::to_string(kMaxScriptBytes >> 20) + " MB";
        return false;
    }
    return true;
}

int runHeadless(const PlayerOptions& options, const CommandTable& commands) {
    if (options.scriptFile.empty()) {
        std::fprintf(stderr,
                     "player: --headless needs --script FILE (or - for standard input); --help lists "
                     "the commands\n");
        return 2;
    }
    std::string text, reason;
    if (!readScript(options.scriptFile, text, reason)) {
        std::fprintf(stderr, "player: cannot read the script \"%s\": %s\n", options.scriptFile.c_str(),
                     reason.c_str());
        return 2;
    }
    // The whole script is checked before anything runs.
    ScriptError error;
    const std::optional<std::vector<ScriptStep>> steps = parseScript(text, commands, error);
    if (!steps) {
        std::fprintf(stderr, "%s:%d: %s\n", options.scriptFile.c_str(), error.line, error.message.c_str());
        return 2;
    }
    const int width = options.screenWidth ? options.screenWidth : 640;
    const int height = options.screenHeight ? options.screenHeight : 1136;
    std::unique_ptr<engine::DataDirectoryLock> lock;
    std::string unsaved;
    if (const int refused = lockDataDirectory(options, lock, unsaved)) return refused;
    if (!engine::HeadlessBackend::init(width, height) || !engine::OffscreenView::open()) return 1;
    engine::HeadlessAudioEngine::install();
    std::unique_ptr<PlayerOverlays> overlays;
    if (options.overlays) overlays = std::make_unique<PlayerOverlays>();
    std::unique_ptr<GameSession> session;
    int code = startFirstScreen(options, session);
    if (code == 0) {
        if (overlays && session) overlays->serve(session->javaPart());
        Driver driver;
        code = driver.run(*steps, options.scriptFile);
    }
    overlays.reset();
    closeSession(session);
    engine::OffscreenView::close();
    return code;
}

int runWindow(const PlayerOptions& options) {
    std::unique_ptr<engine::DataDirectoryLock> lock;
    std::string unsaved;
    if (const int refused = lockDataDirectory(options, lock, unsaved)) return refused;
    const int width = options.screenWidth ? options.screenWidth : engine::SdlWindow::kDefaultWidth;
    const int height = options.screenHeight ? options.screenHeight : engine::SdlWindow::kDefaultHeight;
    // The window opens when the application asks for its view.
    std::unique_ptr<engine::SdlWindow> window;
    engine::Application::setViewFactory(
        [&window, width, height](const std::string& title, const engine::ContextAttributes&) {
            window = engine::SdlWindow::open(title, width, height);
            return window != nullptr;
        });
    engine::AudioEngine::setInstance(openDeviceAudioOrHeadless());
    auto overlays = std::make_unique<PlayerOverlays>();
    std::unique_ptr<GameSession> session;
    const int start = startFirstScreen(options, session);
    const bool started = start == 0 && window;
    if (session) overlays->serve(session->javaPart());
    if (started && !unsaved.empty()) engine::MessageBox::show("Progress cannot be saved: " + unsaved, "");
    if (started) window->run();
    overlays.reset();
    closeSession(session);
    return started ? 0 : start != 0 ? start : 1;
}

}  // namespace

std::string usageText(const FlagTable& flags, const CommandTable& commands) {
    std::string text = flags.usage();
    text += "\nscript commands (one a line; '#' starts a comment; X Y in design units, 640 wide):\n";
    for (const std::string& usage : commands.usages())
        text += "  " + usage + "\n";
    return text;
}

int runPlayer(int argc, const char* const argv[], const FlagTable& flags, const CommandTable& commands) {
    PlayerOptions options;
    std::string error;
    if (!flags.parse(argc, argv, options, error)) {
        std::fprintf(stderr, "player: %s\n\n%s", error.c_str(), usageText(flags, commands).c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", usageText(flags, commands).c_str());
        return 0;
    }
    if (!prepareEngine(options)) return 2;
    engine::CurlTransport::install();
    return options.headless ? runHeadless(options, commands) : runWindow(options);
}

}  // namespace player
