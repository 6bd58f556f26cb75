#pragma once

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/backends/sdl/OffscreenView.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "tests/support/EngineFixture.h"

namespace testing_support {

// An engine fixture whose frame can be photographed, so it needs the SDL backend: the headless backend at
// 640 × 1136 pixels (design units 1:1) drawn by SDL's off-screen view, real pictures and text, the game's
// resource folders as search paths.
class PixelFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Renders the running scene and returns the pixel at a design point.
    engine::Color8 pixelAt(engine::Point design);
    // Pixels of the rendered frame inside a node's box (world axis-aligned bounds) that differ from
    // `background`.
    int inkInside(const engine::Node* node, engine::Color8 background);
    // The same outside the box, within `margin` design units around it.
    int inkAround(const engine::Node* node, engine::Color8 background, float margin);
    // Renders and returns the frame-pixel bounds of everything that differs from `background`.
    engine::Rect inkBounds(engine::Color8 background = engine::Color8::black());
};

// Channels within `tolerance` of each other.
::testing::AssertionResult colourNear(engine::Color8 actual, engine::Color8 expected, int tolerance);

}  // namespace testing_support
