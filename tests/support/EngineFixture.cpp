/*
 * Drives the engine by hand for tests: SetUp puts an empty scene into a freshly reset program, and
 * the helpers run main loop frames or hand touches to the director.
 */
#include "tests/support/EngineFixture.h"

#include <cmath>

#include "app/ProgramState.h"
#include "engine/backends/curl/CurlTransport.h"

namespace testing_support {

using engine::Point;
using engine::TouchPhase;

void EngineFixture::SetUp() {
    game::resetProgramState();
    engine::CurlTransport::install();
    director().setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::FixedWidth);
    director().setFrameSize(640, 1136);
    director().runWithScene(engine::Scene::create());
}

void EngineFixture::TearDown() {
    game::resetProgramState();
}

void EngineFixture::step(double seconds) {
    // Rounds instead of truncating, so a quotient just under a whole number does not lose a frame:
    // 0.5 s gives 30.
    stepFrames(static_cast<int>(std::lround(seconds / kFrame)));
}

void EngineFixture::stepFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        director().mainLoop(kFrame);
}

void EngineFixture::touchDown(Point p, int id) {
    director().injectTouch(TouchPhase::Began, id, p);
}

void EngineFixture::touchMove(Point p, int id) {
    director().injectTouch(TouchPhase::Moved, id, p);
}

void EngineFixture::touchUp(Point p, int id) {
    director().injectTouch(TouchPhase::Ended, id, p);
}

void EngineFixture::tap(Point p, int id) {
    // No frame runs between down and up.
    touchDown(p, id);
    touchUp(p, id);
}

void EngineFixture::drag(Point from, Point to, int moves, int id) {
    touchDown(from, id);
    // Starts at 1 because touchDown covers `from`. Four moves land at 0.25, 0.5, 0.75 and 1 of the
    // way; zero moves leave just down and up.
    for (int i = 1; i <= moves; ++i)
        touchMove(from + (to - from) * (static_cast<float>(i) / moves), id);
    touchUp(to, id);
}

}  // namespace testing_support
