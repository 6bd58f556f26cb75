#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "programs/host/driver/Script.h"

namespace player {

// Runs a script against the headless backend: virtual time in frames of 1/60 s, one finger (touch id 0) at
// design points, dumps and screenshots. The script's commands call the operations below; each returns false
// with a message when it cannot do what the line asks.
class Driver {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    // The longest duration a script line may ask for: a day of virtual time.
    static constexpr double kMaxSeconds = 24 * 60 * 60;

    // Whole frames for a duration of at most kMaxSeconds, rounded to the nearest.
    static int framesFor(double seconds);
    // Writes contents to `file`, or to standard output when the name is empty, checked through the close;
    // false with "cannot write the WHAT to FILE: REASON" in `error`.
    static bool writeOutput(const std::string& file, const std::string& contents, const char* what,
                            std::string& error);

    // The longest a script may wait for real work with `settle`.
    static constexpr double kMaxSettleSeconds = 600;

    // Main loop steps of one frame each.
    void runFrames(int frames);
    // Runs frames at the pace of the wall clock (one every 1/60 s) while anything is in flight outside the
    // main loop: HTTP requests without their completion, answers of the Java part or other threads queued to
    // the main loop and not run yet. At least one frame runs, so work a screen starts on its first frame is
    // seen. Returns an empty text once nothing is in flight, else, after `seconds` of real time, what still
    // was ("1 HTTP request, 2 queued main-loop tasks").
    std::string settle(double seconds);
    // One finger: down when none is, move and up while it is.
    bool down(engine::Point p, std::string& error);
    bool move(engine::Point p, std::string& error);
    bool up(engine::Point p, std::string& error);
    // Down, one frame, up.
    bool tap(engine::Point p, std::string& error);
    // Down at the first point, then one move per frame along the points at an even speed so that the last
    // point is reached after `frames` frames, then up there. With 0 frames the moves come without time.
    bool drag(const std::vector<engine::Point>& points, int frames, std::string& error);
    // The scene as JSON (SceneDump) to `file`, or to standard output when the name is empty.
    bool dump(const std::string& file, std::string& error);
    // A frame rendered now, written as PNG.
    bool shot(const std::string& file, std::string& error);
    // Runs frames, each a main loop step of one frame and a drawing by the screenshot renderer (SDL's
    // software renderer), timed by the wall clock; prints "frames: N at WxH, median M ms, 95th percentile P
    // ms".
    void timeFrames(int frames);
    // Posts a custom event with the integer as its user data.
    void postEvent(const std::string& name, int value);
    void quit() { quitting_ = true; }

    // Runs the steps in order until the end, `quit`, the scene runner ending, or a failing line; a failure is
    // reported on standard error as "NAME:LINE: TEXT: MESSAGE". Returns the exit code: 0, or 2 on failure.
    int run(const std::vector<ScriptStep>& steps, const std::string& scriptName);

private:
    // False, with the error, while no finger is down.
    bool fingerIsDown(std::string& error) const;

    bool fingerDown_ = false;
    bool quitting_ = false;
};

}  // namespace player
