/*
 * Sets a design resolution and frame size on the shared director, then drives its main loop one
 * step per call, with the caller supplying the time.
 */
#include "engine/backends/headless/HeadlessBackend.h"

#include "engine/base/Fail.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace engine {

bool HeadlessBackend::init(int frameWidth, int frameHeight) {
    // Checked before the director is touched, so a refused size leaves its earlier settings alone.
    FAIL_COND_RETURN(frameWidth <= 0 || frameHeight <= 0, false,
                     "error! headless frame size %dx%d is not positive", frameWidth, frameHeight);
    Director* director = Director::getInstance();
    director->setDesignResolutionSize(640, 1136, ResolutionPolicy::FixedWidth);
    director->setFrameSize(static_cast<float>(frameWidth), static_cast<float>(frameHeight));
    return true;
}

void HeadlessBackend::step(double dt) {
    Director::getInstance()->mainLoop(dt);
}

}  // namespace engine
