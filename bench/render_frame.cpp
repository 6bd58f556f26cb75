// One frame of a busy game screen (bench/support/BusyFrame.h), drawn by SDL's software renderer at
// 640 × 1136: the whole frame (update and draw) as the engine draws it (pictures baked to their on-screen
// pixels, with the bake cache's hit rate), the same frame drawn through SDL's own colour-modulated, scaled
// and blended copies (the baseline), and the update alone.
#include <benchmark/benchmark.h>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "support/BusyFrame.h"

namespace {

using namespace engine;
using bench_support::busy_frame::kFrame;

void BM_FrameUpdateAndDraw(benchmark::State& state) {
    bench_support::runBusyFrames(state);
}
BENCHMARK(BM_FrameUpdateAndDraw)->Unit(benchmark::kMillisecond);

void BM_FrameThroughSdlBakedCopies(benchmark::State& state) {
    bench_support::runBusyFramesDrawn(state, SdlRenderer::Drawing::BakedSdlCopies);
}
BENCHMARK(BM_FrameThroughSdlBakedCopies)->Unit(benchmark::kMillisecond);

void BM_FrameThroughSdlSlowPaths(benchmark::State& state) {
    bench_support::runBusyFramesDrawn(state, SdlRenderer::Drawing::SdlCopies);
}
BENCHMARK(BM_FrameThroughSdlSlowPaths)->Unit(benchmark::kMillisecond);

void BM_FrameUpdateOnly(benchmark::State& state) {
    bench_support::busy_frame::buildScene();
    for (auto _ : state)
        HeadlessBackend::step(kFrame);
}
BENCHMARK(BM_FrameUpdateOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
