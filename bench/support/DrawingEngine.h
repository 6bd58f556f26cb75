#pragma once

#include <string>

#include "BenchDirectory.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/backends/sdl/OffscreenView.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"

namespace bench_support {

// The engine as the game's drawing benchmarks need it: a fresh director, the random source seeded, the game's
// resource folders, a writable directory of the process's own (kept for the whole run), and a 640 × 1136
// off-screen frame drawn by the software renderer.
inline void prepareDrawingEngine() {
    static const BenchDirectory data;
    engine::Director::getInstance()->reset();
    engine::Random::shared().seed(7);
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setSearchPaths({"res", "common", "buy", "music", "words"});
    files.setWritablePath(data.path());
    engine::UserDefault::getInstance()->reload();
    engine::HeadlessBackend::init(640, 1136);
    engine::OffscreenView::open();
}

}  // namespace bench_support
