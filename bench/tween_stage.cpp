// Cost of the tween stage per playing tween and frame, next to a plain loop that eases and
// writes the same scale values directly (one ease evaluation per object, as the tweens do).
// Reported as nanoseconds per tween per frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/world.h"
#include "platform/tween/ease.h"
#include "platform/tween/transform_tweens.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::vector<Engine::SceneObject*> Populate(Engine::World& world, int n, bool withTweens) {
    world.Time().fixedDeltaTime = 1.0f;  // no physics stage inside the measured frames
    std::vector<Engine::SceneObject*> objects;
    for (int i = 0; i < n; ++i) {
        Engine::SceneObject& object = world.CreateObject("o");
        objects.push_back(&object);
        if (!withTweens)
            continue;
        Engine::TweenSettings settings;
        settings.duration = 1e6f;  // keeps playing for the whole run
        settings.ease = Engine::Ease::OutQuint;
        Engine::Tween::ScaleXTo(object, 2.0f, settings);
    }
    world.Step(kFrame);
    return objects;
}

void PerTween(benchmark::State& state, int n) {
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void TweenStage(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    Engine::World world;
    Populate(world, n, true);
    for (auto _ : state)
        world.Step(kFrame);
    PerTween(state, n);
}

void PlainEaseLoop(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    Engine::World world;
    auto objects = Populate(world, n, false);
    double elapsed = 0;
    for (auto _ : state) {
        world.Step(kFrame);
        elapsed += kFrame;
        for (Engine::SceneObject* o : objects) {
            const float share = Engine::EaseValue(Engine::Ease::OutQuint, float(elapsed / 1e6));
            Engine::Vec3 scale = o->transform.LocalScale();
            scale.x = 1.0f + share;
            o->transform.SetLocalScale(scale);
        }
        benchmark::ClobberMemory();
    }
    PerTween(state, n);
}

}  // namespace

BENCHMARK(TweenStage)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainEaseLoop)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
