// One physics step of a world the size of a town: about 500 static boxes (buildings and kerbs),
// 300 trigger volumes (route points and stop volumes, some on the bus's way), and one bus with
// its body collider and its "Back" and "Front" markers, driving a circle through them.
// Reported: microseconds per frame with one physics step (the median over the repetitions is
// the figure to read), and the share of the step spent finding and reporting trigger contacts.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/vehicle/vehicle_builder.h"

namespace {

constexpr float kStep = 0.02f;
constexpr float kCircleRadius = 12.5f;

class Counter : public Engine::ComponentOf<Counter> {
  public:
    long contacts = 0;
    void OnTriggerEnter(Engine::Collider&) override { ++contacts; }
    void OnTriggerStay(Engine::Collider&) override { ++contacts; }
    void OnTriggerLeave(Engine::Collider&) override { ++contacts; }
};

void AddBox(Engine::World& world, Engine::Vec3 position, Engine::Vec3 size, bool trigger) {
    auto& object = world.CreateObject(trigger ? "Volume" : "Building");
    object.transform.SetPosition(position);
    auto& box = object.AddComponent<Engine::BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    if (trigger)
        object.AddComponent<Counter>();
}

struct Town {
    Engine::World world;
    Engine::PhysicsWorld& physics = world.AddModule<Engine::PhysicsWorld>(world);
    Engine::Vehicle::VehicleController* bus = nullptr;

    Town() {
        world.Time().fixedDeltaTime = kStep;
        world.Build([&] {
            for (int x = -1; x <= 1; ++x) {
                for (int z = -1; z <= 1; ++z)
                    AddBox(world, {x * 400.0f, -0.5f, z * 400.0f}, {400, 1, 400}, false);
            }
            // 491 buildings and kerbs on a grid, leaving the middle clear for the bus.
            int boxes = 9;
            for (int i = 0; boxes < 500; ++i) {
                float x = static_cast<float>(i % 25 - 12) * 24.0f;
                float z = static_cast<float>(i / 25 - 12) * 24.0f;
                if (std::hypot(x, z) < 40.0f)
                    continue;
                bool kerb = i % 3 == 0;
                AddBox(world, {x, kerb ? 0.075f : 6.0f, z},
                       kerb ? Engine::Vec3{20, 0.15f, 0.3f} : Engine::Vec3{14, 12, 14}, false);
                ++boxes;
            }
            // 300 volumes: 24 around the bus's circle, the rest over the town.
            for (int i = 0; i < 300; ++i) {
                if (i < 24) {
                    float a = static_cast<float>(i) * 2.0f * Engine::kPi / 24.0f;
                    AddBox(world, {kCircleRadius * std::cos(a), 1.0f, kCircleRadius * std::sin(a)},
                           {4, 2, 4}, true);
                } else {
                    float x = static_cast<float>(i % 20 - 10) * 28.0f + 12.0f;
                    float z = static_cast<float>(i / 20 - 10) * 28.0f + 12.0f;
                    AddBox(world, {x, 1.0f, z}, {4, 2, 4}, true);
                }
            }
        });
        Engine::SceneObject& root = Engine::Vehicle::CreateVehicle(world);
        root.transform.SetPosition({-kCircleRadius, 0, 0});
        bus = root.GetComponent<Engine::Vehicle::VehicleController>();
        bus->TurnEngineOnImmediate();
        bus->input.steer = 1.0f;
        // Onto the circle at a steady pace before measuring.
        for (int i = 0; i < 500; ++i)
            Drive();
    }

    void Drive() {
        bus->input.throttle = bus->SpeedKmh() < 15.0f ? 0.6f : 0.0f;
        world.Step(kStep);
    }
};

void PhysicsStepOfATown(benchmark::State& state) {
    Town town;
    std::chrono::nanoseconds total{}, triggers{};
    long pairs = 0;
    for (auto _ : state) {
        town.Drive();
        const auto& stats = town.physics.LastStepStats();
        total += stats.sync + stats.simulate + stats.triggers;
        triggers += stats.triggers;
        pairs += stats.triggerPairs;
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["trigger_share"] =
        total.count() > 0 ? static_cast<double>(triggers.count()) / total.count() : 0.0;
    state.counters["trigger_pairs"] = static_cast<double>(pairs) / steps;
    state.counters["physics_us"] = static_cast<double>(total.count()) / steps / 1000.0;
}

}  // namespace

BENCHMARK(PhysicsStepOfATown)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
