// One call across the Java bridge: bRewordAdsReady("1") (a string in, a boolean out) through JNI into the
// desktop Java part (java/) in an embedded JVM, against the baseline of the same call answered by the C++
// stand-in of the Java part, a direct virtual call. Both sides record the call, as each does in the game. A
// purchase request (a string array and an int in, an array out) through JNI shows the cost of arrays.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/backends/headless/StandInJavaPart.h"
#include "engine/backends/jni/JniJavaPart.h"
#include "engine/backends/jni/embedded/JniEmbeddedVm.h"

namespace {

constexpr const char* kClass = "com/tanglefox/words/JniTestHelper";
constexpr const char* kStringToBoolean = "(Ljava/lang/String;)Z";

engine::JniJavaPart* javaPart() {
    static engine::JniJavaPart* part = [] {
        if (!engine::JniEmbeddedVm::create({"-Djava.class.path=" BENCH_JAVA_PART_JAR})) std::abort();
        return new engine::JniJavaPart;
    }();
    return part;
}

void BM_StandInCall_Baseline(benchmark::State& state) {
    engine::StandInJavaPart standIn(kClass);
    const std::vector<engine::JavaArg> args{std::string("1")};
    for (auto _ : state) {
        benchmark::DoNotOptimize(standIn.callStatic(kClass, "bRewordAdsReady", kStringToBoolean, args));
        if (standIn.calls().size() > 1000) standIn.clearCalls();
    }
}
BENCHMARK(BM_StandInCall_Baseline);

void BM_JniCall(benchmark::State& state) {
    engine::JniJavaPart* part = javaPart();
    const std::vector<engine::JavaArg> args{std::string("1")};
    if (!part->hasStaticMethod(kClass, "bRewordAdsReady", kStringToBoolean)) std::abort();
    for (auto _ : state)
        benchmark::DoNotOptimize(part->callStatic(kClass, "bRewordAdsReady", kStringToBoolean, args));
}
BENCHMARK(BM_JniCall);

void BM_JniShare(benchmark::State& state) {
    engine::JniJavaPart* part = javaPart();
    // share: the same array-and-int signature as getPayInfo, without the purchase's answer.
    const char* signature = "([Ljava/lang/String;I)[Ljava/lang/String;";
    const std::vector<engine::JavaArg> args{std::vector<std::string>{"成语", "高手", "1200", "分"}, 0};
    for (auto _ : state)
        benchmark::DoNotOptimize(part->callStatic(kClass, "share", signature, args));
}
BENCHMARK(BM_JniShare);

}  // namespace
