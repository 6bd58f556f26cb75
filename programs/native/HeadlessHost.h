#pragma once

#include <memory>

#include "app/AppDelegate.h"
#include "engine/backends/jni/NativeHost.h"

namespace native {

// The game run headless for a Java host: no window, the recording audio engine, frames stepped by the host,
// message boxes shown by Java (JavaMessageBox), the Java part reached through the current Java bridge.
class HeadlessHost : public engine::NativeHost {
public:
    ~HeadlessHost() override;

    bool start(const std::string& dataDir, const std::string& language, int width, int height) override;
    bool step() override;
    void touch(engine::TouchPhase phase, int finger, float x, float y) override;
    void enterBackground() override;
    void enterForeground() override;
    void quit() override;
    std::string dump() override;

private:
    std::unique_ptr<game::AppDelegate> app_;
};

}  // namespace native
