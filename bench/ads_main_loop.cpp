// What the ads SDK adds to the frame loop. EmptyFrame* compare a frame of an empty world with
// and without the local network installed (idle: nothing loading, nothing queued).
// HandoffThroughExecutor queues N functions and runs them as the frame loop does; DirectCalls
// keeps the same functions in a plain vector and calls them. Both on one thread, so the figure is
// the executor's own cost (its lock is uncontended, as it is in a frame); per function.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/ads_sdk/ads_sdk.h"
#include "platform/ads_sdk/local/local_ad_network.h"
#include "platform/ads_sdk/main_loop_executor.h"
#include "platform/core/world.h"

namespace {

void EmptyFrameWithoutAds(benchmark::State& state) {
    Engine::World world;
    for (auto _ : state)
        world.Step(0.0f);
}

void EmptyFrameWithAds(benchmark::State& state) {
    Engine::World world;
    Engine::Ads::AdsSdk::Install(world, std::make_shared<Engine::Ads::LocalAdNetwork>());
    for (auto _ : state)
        world.Step(0.0f);
    Engine::Ads::AdsSdk::Shutdown();
}

void PerFunction(benchmark::State& state) {
    state.counters["ns_per_function"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * state.range(0),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void HandoffThroughExecutor(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    long sum = 0;
    for (auto _ : state) {
        for (int i = 0; i < n; ++i)
            Engine::Ads::MainLoopExecutor::ExecuteInUpdate([&sum, i] { sum += i; });
        Engine::Ads::MainLoopExecutor::RunQueued();
    }
    benchmark::DoNotOptimize(sum);
    PerFunction(state);
}

void DirectCalls(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    long sum = 0;
    for (auto _ : state) {
        std::vector<std::function<void()>> calls;
        for (int i = 0; i < n; ++i)
            calls.emplace_back([&sum, i] { sum += i; });
        for (auto& call : calls)
            call();
    }
    benchmark::DoNotOptimize(sum);
    PerFunction(state);
}

}  // namespace

BENCHMARK(EmptyFrameWithoutAds)->Unit(benchmark::kNanosecond);
BENCHMARK(EmptyFrameWithAds)->Unit(benchmark::kNanosecond);
BENCHMARK(HandoffThroughExecutor)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(DirectCalls)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
