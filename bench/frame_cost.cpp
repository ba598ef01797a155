// Cost of one frame with many behaviours that each do trivial work, next to a plain loop of
// virtual calls over the same behaviour objects (same memory layout, no engine around them).
// Reported as nanoseconds per behaviour per frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/core/world.h"

namespace {

class Counter : public Engine::ComponentOf<Counter> {
  public:
    long count = 0;
    void OnFrame() override { ++count; }
};

void Populate(Engine::World& world, int n) {
    world.Time().fixedDeltaTime = 1.0f;  // no physics stage inside the measured frames
    world.Build([&] {
        for (int i = 0; i < n; ++i)
            world.CreateObject("o").AddComponent<Counter>();
    });
    world.Step(0.0f);
}

void EngineFrame(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    Engine::World world;
    Populate(world, n);
    for (auto _ : state)
        world.Step(0.0f);
    state.counters["ns_per_behaviour"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void PlainLoop(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    Engine::World world;
    Populate(world, n);
    std::vector<Engine::Behaviour*> objects;
    for (Counter* c : world.FindAllOfType<Counter>())
        objects.push_back(c);
    for (auto _ : state) {
        for (Engine::Behaviour* o : objects)
            o->OnFrame();
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_behaviour"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(EngineFrame)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainLoop)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Prints, after the usual table, the engine's cost over the plain loop's at each size.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Single runs, or the median when repetitions are asked for.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
                continue;
            std::string name = run.run_name.str();
            const double perBehaviour = run.GetAdjustedRealTime() / run.iterations;
            auto slash = name.find('/');
            if (slash == std::string::npos)
                continue;
            (name.rfind("EngineFrame", 0) == 0 ? engine_ : plain_)[name.substr(slash + 1)] =
                perBehaviour;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [size, engineTime] : engine_) {
            auto plain = plain_.find(size);
            if (plain == plain_.end() || plain->second <= 0)
                continue;
            std::printf("ratio engine/plain at %s behaviours: %.2f\n", size.c_str(),
                        engineTime / plain->second);
        }
    }

  private:
    std::map<std::string, double> engine_, plain_;
};

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
