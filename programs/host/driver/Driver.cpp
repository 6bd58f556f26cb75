/*
 * Carries out script steps on the game by advancing the main loop in fixed frames of virtual time.
 * run calls each step's action with this driver, and the action calls back into the operations
 * here, which inject touches, run frames or write output. The gestures tap and drag are built from
 * down, move and up, which share fingerDown_ so that a touch has one beginning and one end. An
 * operation that fails fills the error text and returns false, which makes run stop.
 */
#include "programs/host/driver/Driver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>
#include <vector>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/backends/sdl/OffscreenView.h"
#include "engine/core/Director.h"
#include "engine/core/TaskQueue.h"
#include "engine/events/EventCustom.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/StreamFile.h"
#include "programs/host/SceneDump.h"

namespace player {

namespace {

engine::Director* director() {
    return engine::Director::getInstance();
}

// What is in flight outside the main loop, as "1 HTTP request, 2 queued main-loop tasks"; empty when nothing
// is. The Java part's answers (the stand-in's and a JVM's alike) reach the game as queued tasks; file writes
// finish inside the main loop step that makes them, so none is ever in flight between frames.
std::string inFlight() {
    std::string text;
    // A count of zero adds nothing, so the text is empty exactly when both counts are zero; settle
    // relies on that as its sign of being idle.
    const auto add = [&text](size_t count, const char* one, const char* many) {
        if (count == 0) return;
        if (!text.empty()) text += ", ";
        text += std::to_string(count) + " " + (count == 1 ? one : many);
    };
    add(engine::HttpClient::getInstance()->outstandingCount(), "HTTP request", "HTTP requests");
    add(engine::TaskQueue::main().pendingCount(), "queued main-loop task", "queued main-loop tasks");
    return text;
}

}  // namespace

bool Driver::writeOutput(const std::string& file, const std::string& contents, const char* what,
                         std::string& error) {
    std::string reason;
    if (file.empty() ? engine::writeToStream(stdout, contents, reason)
                     : engine::writeFileInPlace(file, contents, reason))
        return true;
    error = std::string("cannot write the ") + what + " to " +
            (file.empty() ? std::string("standard output") : "\"" + file + "\"") + ": " + reason;
    return false;
}

int Driver::framesFor(double seconds) {
    // Rounds to the nearest frame: 0.02 s is 1.2 frames and gives 1, while 0.008 s is 0.48 frames
    // and gives 0. The longest allowed duration, a day, is 5,184,000 frames and fits an int.
    return static_cast<int>(std::lround(seconds / kFrameSeconds));
}

void Driver::runFrames(int frames) {
    for (int i = 0; i < frames && !director()->isEnded(); ++i)
        engine::HeadlessBackend::step(kFrameSeconds);
}

std::string Driver::settle(double seconds) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto limit =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    const auto frame =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
    auto next = start;
    for (int frames = 0; !director()->isEnded(); ++frames) {
        const std::string pending = inFlight();
        // Idleness is tested before the deadline, so work that finishes in the last frame before
        // the limit still counts as settled.
        if (frames > 0 && pending.empty()) return {};
        if (Clock::now() >= limit) return pending;
        engine::HeadlessBackend::step(kFrameSeconds);
        // The due time advances from the previous due time and not from now, so after a slow step
        // the next sleeps are shorter or return at once until the pace is regained. Capping the
        // sleep at limit keeps it from running past the deadline.
        next += frame;
        std::this_thread::sleep_until(std::min(next, limit));
    }
    return {};
}

bool Driver::down(engine::Point p, std::string& error) {
    if (fingerDown_) {
        error = "the finger is already down; lift it with up first";
        return false;
    }
    fingerDown_ = true;
    director()->injectTouch(engine::TouchPhase::Began, 0, p);
    return true;
}

bool Driver::fingerIsDown(std::string& error) const {
    if (!fingerDown_) error = "no finger is down; put it down with down first";
    return fingerDown_;
}

bool Driver::move(engine::Point p, std::string& error) {
    if (!fingerIsDown(error)) return false;
    director()->injectTouch(engine::TouchPhase::Moved, 0, p);
    return true;
}

bool Driver::up(engine::Point p, std::string& error) {
    if (!fingerIsDown(error)) return false;
    fingerDown_ = false;
    director()->injectTouch(engine::TouchPhase::Ended, 0, p);
    return true;
}

bool Driver::tap(engine::Point p, std::string& error) {
    if (!down(p, error)) return false;
    // The frame in between lets the main loop run once while the finger is down.
    runFrames(1);
    return up(p, error);
}

bool Driver::drag(const std::vector<engine::Point>& points, int frames, std::string& error) {
    if (!down(points.front(), error)) return false;
    std::vector<float> along{0};  // distance from the first point to each point
    for (size_t i = 1; i < points.size(); ++i)
        along.push_back(along.back() + points[i].distance(points[i - 1]));
    const float total = along.back();
    // The point reached after `fraction` of the way.
    auto at = [&](float fraction) {
        // For points (0,0), (30,0), (30,10) the distances are 0, 30 and 40. With 4 frames, frame 1
        // is 10 along and gives (10,0), and frame 3 is 30 along and gives the corner (30,0). With
        // only 2 frames the moves go to (20,0) and (30,10), so the corner gets no touch of its
        // own.
        const float distance = fraction * total;
        size_t i = 1;
        while (i + 1 < points.size() && along[i] < distance)
            ++i;
        const float span = along[i] - along[i - 1];
        // Two equal neighbouring points make a span of zero; taking 1 avoids dividing by it.
        const float t = span > 0 ? (distance - along[i - 1]) / span : 1;
        return points[i - 1] + (points[i] - points[i - 1]) * std::clamp(t, 0.0f, 1.0f);
    };
    if (frames == 0) {
        for (size_t i = 1; i < points.size(); ++i)
            move(points[i], error);
    }
    for (int frame = 1; frame <= frames; ++frame) {
        runFrames(1);
        // The last frame takes the end point itself, so float rounding cannot leave the finger
        // short of it.
        move(frame == frames ? points.back() : at(static_cast<float>(frame) / static_cast<float>(frames)),
             error);
    }
    return up(points.back(), error);
}

bool Driver::dump(const std::string& file, std::string& error) {
    return writeOutput(file, native::SceneDump::shared().dumpRunningScene(), "dump", error);
}

bool Driver::shot(const std::string& file, std::string& error) {
    std::string png;
    if (!engine::OffscreenView::screenshotPng(png)) {
        error = "cannot render the screenshot";
        return false;
    }
    return writeOutput(file, png, "screenshot", error);
}

void Driver::timeFrames(int frames) {
    std::vector<double> times;
    times.reserve(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        engine::HeadlessBackend::step(kFrameSeconds);
        engine::OffscreenView::render();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    // Picks an entry of the sorted times by rounding the index down: with 100 frames, 0.5 gives
    // index 49 and 0.95 gives index 94. The empty check comes first because size() - 1 would wrap
    // around on no entries.
    auto at = [&](double share) {
        return times.empty() ? 0.0 : times[static_cast<size_t>(share * (times.size() - 1))];
    };
    const engine::Size frame = director()->getFrameSize();
    std::printf("frames: %d at %dx%d, median %.3f ms, 95th percentile %.3f ms\n", frames,
                static_cast<int>(frame.width), static_cast<int>(frame.height), at(0.5), at(0.95));
    std::fflush(stdout);
}

void Driver::postEvent(const std::string& name, int value) {
    director()->getEventDispatcher()->dispatchCustomEvent(name, engine::userDataFromInt(value));
}

int Driver::run(const std::vector<ScriptStep>& steps, const std::string& scriptName) {
    for (const ScriptStep& step : steps) {
        // Tested before each step, so a quit or an ended director skips the remaining steps and
        // still returns 0.
        if (quitting_ || director()->isEnded()) break;
        std::string error;
        if (!step.action(*this, error)) {
            std::fprintf(stderr, "%s:%d: %s: %s\n", scriptName.c_str(), step.line, step.text.c_str(),
                         error.c_str());
            return 2;
        }
    }
    return 0;
}

}  // namespace player
