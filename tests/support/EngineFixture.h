#pragma once

#include <gtest/gtest.h>

#include "engine/base/Geometry.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"

namespace testing_support {

// A fresh program for a test (game::resetProgramState before and after it), a 640 × 1136 frame (visible size
// 640 × 1136), and a running empty scene to add nodes to. Time moves only through step; touches are injected
// at design points.
class EngineFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override;
    void TearDown() override;

    engine::Director& director() { return *engine::Director::getInstance(); }
    engine::Scene* scene() { return director().getRunningScene(); }

    // Runs main loop steps of 1/60 s covering `seconds` (rounded to whole frames).
    void step(double seconds);
    void stepFrames(int frames);

    void touchDown(engine::Point p, int id = 0);
    void touchMove(engine::Point p, int id = 0);
    void touchUp(engine::Point p, int id = 0);
    // Down and up at one point.
    void tap(engine::Point p, int id = 0);
    // Down at `from`, `moves` evenly spaced moves ending at `to`, up at `to`.
    void drag(engine::Point from, engine::Point to, int moves = 4, int id = 0);
};

}  // namespace testing_support
